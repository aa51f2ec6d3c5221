// TCsvDataSet: RFC 4180 records (quotes, separators and line breaks inside
// quoted fields, CR LF or LF), the header row, UTF-8 conversion, errors
// with their line numbers, and going back.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/data/CsvDataSet.h"
#include "platform/rtl/Exceptions.h"

using namespace lumar;

namespace {

// Holds a file with exactly the given bytes for as long as the object lives. The dataset reads
// from the file on disk, so this object has to outlive the reading.
class TTempCsv {
public:
    explicit TTempCsv(const std::string& content) {
        // A writable array, because mkstemp puts the real name in place of the X characters; Path
        // is therefore copied after the call.
        char name[] = "/tmp/lumar-csv-XXXXXX";
        int fd = ::mkstemp(name);
        Path = name;
        EXPECT_EQ(::write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
        ::close(fd);
    }
    ~TTempCsv() { std::filesystem::remove(Path); }
    std::string Path;
};

// Returns the field names as row 0 and the records after it, so that one comparison covers both. A
// separator of '\0' has the dataset find it from the header. The file is declared before the
// dataset and so is removed after the dataset is gone.
std::vector<std::vector<std::string>> ReadAll(const std::string& content, char separator = ',') {
    TTempCsv file(content);
    TCsvDataSet ds;
    ds.SetFileName(file.Path);
    ds.SetSeparator(separator);
    ds.Open();
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> names;
    for (int i = 0; i < ds.FieldCount(); ++i) names.push_back(ds.Fields(i)->FieldName());
    rows.push_back(names);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        std::vector<std::string> row;
        for (int i = 0; i < ds.FieldCount(); ++i) row.push_back(ds.Fields(i)->AsString());
        rows.push_back(row);
    }
    return rows;
}

// Reads the file to its end, so an error counts whether it comes on opening or at a later record.
// The empty text for no error contains none of the expected messages, so a missing error fails the
// test.
std::string ErrorOf(const std::string& content) {
    try {
        ReadAll(content);
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
    return "";
}

using Rows = std::vector<std::vector<std::string>>;

}  // namespace

TEST(CsvDataSet, ReadsQuotedFieldsLineBreaksAndBothLineEnds) {
    // The byte order mark is no part of the first name, the empty line gives no record, and the
    // UTF-8 bytes C3 AB arrive as the single byte EB. The line break inside quotes keeps its CR LF
    // although that record itself ends with LF alone.
    EXPECT_EQ(ReadAll("\xEF\xBB\xBFId,Name,Note\r\n"
                      "1,\"Smith, John\",\"He said \"\"hi\"\"\"\r\n"
                      "\r\n"
                      "2,Zo\xC3\xAB,\"two\r\nlines\"\n"
                      "3,,\n"),
              (Rows{{"Id", "Name", "Note"},
                    {"1", "Smith, John", "He said \"hi\""},
                    {"2", "Zo\xEB", "two\r\nlines"},
                    {"3", "", ""}}));
    // No line end after the last record, and a header without data.
    EXPECT_EQ(ReadAll("a,b\n1,2"), (Rows{{"a", "b"}, {"1", "2"}}));
    // A column without a name gets one from its position, counted from 1.
    EXPECT_EQ(ReadAll("a,,c\n"), (Rows{{"a", "Column2", "c"}}));
}

TEST(CsvDataSet, TheSeparatorIsFoundFromTheHeaderOrGiven) {
    const Rows expected{{"Id", "Name", "Amount"}, {"1", "Smith, John", "12,5"}, {"2", "a;b", "3"}};
    struct TCase {
        const char* content;
        char separator;
    } cases[] = {
        // Detected: the header's commas, semicolons or tabs outside quotes
        // win over separators inside the data rows or inside quotes.
        {"Id;Name;Amount\r\n1;Smith, John;12,5\r\n2;\"a;b\";3\r\n", '\0'},
        {"\xEF\xBB\xBF\r\nId\tName\tAmount\n1\tSmith, John\t12,5\n2\ta;b\t3\n", '\0'},
        {"Id,Name,Amount\n1,\"Smith, John\",\"12,5\"\n2,a;b,3\n", '\0'},
        // Given.
        {"Id;Name;Amount\n1;Smith, John;12,5\n2;\"a;b\";3\n", ';'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadAll(c.content, c.separator), expected) << c.content;
    }
    // Two semicolons inside the quotes against one comma outside: the comma wins, since quoted
    // text is not counted.
    EXPECT_EQ(ReadAll("\"a;b;c\",d\n1,2\n", '\0'), (Rows{{"a;b;c", "d"}, {"1", "2"}}));
    // One column: no separator at all, and the data rows are not searched.
    EXPECT_EQ(ReadAll("Name\nSmith; John\n", '\0'), (Rows{{"Name"}, {"Smith; John"}}));
}

TEST(CsvDataSet, InferredTypesGiveTypedFieldsAndNulls) {
    // The second record leaves Amount, Day and Note empty. Amount and Day get their types from the
    // first record alone, and Code stays text because of its leading zeros.
    TTempCsv file("Id;Amount;Paid;Day;Code;Note\n1;2.5;true;2024-03-15;007;x\n2;;false;;012;\n");
    TCsvDataSet ds;
    ds.SetFileName(file.Path);
    ds.SetSeparator('\0');
    // Set before Open, as is the separator: the types checked below are those of the fields that
    // Open made.
    ds.SetInferTypes(true);
    ds.Open();
    std::vector<TFieldType> types;
    for (int i = 0; i < ds.FieldCount(); ++i) types.push_back(ds.Fields(i)->DataType());
    EXPECT_EQ(types, (std::vector<TFieldType>{ftLargeint, ftFloat, ftBoolean, ftDate, ftString, ftString}));
    ds.First();
    int64_t id = 0;
    double amount = 0;
    EXPECT_TRUE(ds.Fields(0)->TypedInteger(id));
    EXPECT_TRUE(ds.Fields(1)->TypedNumber(amount));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(amount, 2.5);
    EXPECT_EQ(ds.Fields(4)->AsString(), "007");
    ds.Next();
    // An empty value is null in a typed column and empty text otherwise.
    EXPECT_TRUE(ds.Fields(1)->IsNull());
    EXPECT_TRUE(ds.Fields(3)->IsNull());
    EXPECT_FALSE(ds.Fields(5)->IsNull());
    ds.Next();
    EXPECT_TRUE(ds.Eof());
}

TEST(CsvDataSet, MalformedFilesFailWithTheLineOfTheRecord) {
    struct Case {
        std::string content, expected;
    } cases[] = {
        {"", "line 1: the file is empty"},
        {"a,b\n1,2\n3\n", "line 3: the row has 1 fields, the header names 2"},
        {"a,b\n\"x\ny\",2\n4,5,6\n", "line 4: the row has 3 fields"},
        {"a,b\n1,\"open\n", "line 2: a quoted field is not closed"},
        {"a,b\n1,\"x\"y\n", "line 2: a quoted field is followed by text"},
    };
    for (const auto& c : cases) {
        std::string message = ErrorOf(c.content);
        EXPECT_NE(message.find(c.expected), std::string::npos) << "got: " << message;
    }
    TCsvDataSet ds;
    ds.SetFileName("/nonexistent/file.csv");
    try {
        ds.Open();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Cannot open CSV file \"/nonexistent/file.csv\": No such file or directory");
    }
}

TEST(CsvDataSet, BookmarksReadTheFileAgain) {
    TTempCsv file("n\n1\n2\n3\n4\n");
    TCsvDataSet ds;
    ds.SetFileName(file.Path);
    ds.Open();
    ds.Next();
    ds.Next();
    // Open leaves the dataset on the first record, so two steps lead to "3". The bookmark is used
    // from "4", which means going back in the file.
    TBookmark b = ds.GetBookmark();
    ds.Next();
    ds.GotoBookmark(b);
    EXPECT_EQ(ds.Fields(0)->AsString(), "3");
    ds.First();
    EXPECT_EQ(ds.Fields(0)->AsString(), "1");
}
