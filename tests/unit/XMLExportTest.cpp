// The XML data packet: its exact layout, escaping of every value once,
// characters XML cannot carry, and attribute names from any column name.

#include <gtest/gtest.h>

#include "formats/LumarXML.h"
#include "formats/XmlText.h"
#include "platform/data/MemDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "support/RunExport.h"

using namespace lumar;
using namespace lumar::test;

namespace {

// String fields only, so that no picture is involved.
std::unique_ptr<TMemDataSet> Strings(const std::vector<std::string>& names, const std::vector<std::vector<TMemValue>>& rows) {
    // The definitions go in before the records, so that each value in a record lines up with the
    // name at the same position.
    auto ds = std::make_unique<TMemDataSet>();
    for (const auto& n : names) ds->AddFieldDef(n, ftString, 20);
    for (const auto& r : rows) ds->AppendRecord(r);
    ds->Open();
    return ds;
}

// The attribute text of the first ROW element.
std::string FirstRow(const std::string& xml) {
    // The 5 skips "<ROW " with its space, which also keeps the search from stopping at
    // "<ROWDATA>". The text then runs up to the first "/>"; a value cannot end it early, because
    // its > is written as &gt;.
    auto start = xml.find("<ROW ") + 5;
    return xml.substr(start, xml.find("/>", start) - start);
}

}  // namespace

TEST(XMLExport, PacketLayout) {
    // The nullptr is a null value. Its attribute is not left out of the second row but written
    // with the default null text, as NAME="null".
    auto ds = Strings({"CODE", "NAME"}, {{"7", "Smith"}, {"8", nullptr}});
    TLumarXML e;
    e.SetDataSet(ds.get());
    // A caption replaces only the DisplayLabel. FieldName and the row attributes stay NAME, and
    // CODE, which has no caption, falls back to its own name.
    e.Captions().Add("NAME=Full name");
    EXPECT_EQ(ExportToString(e),
              "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n"
              "<DATAPACKET Version=\"2.0\">\r\n"
              "<METADATA>\r\n"
              "<FIELDS>\r\n"
              "<FIELD FieldName=\"CODE\" DisplayLabel=\"CODE\" FieldType=\"String\" FieldClass=\"TField\"/>\r\n"
              "<FIELD FieldName=\"NAME\" DisplayLabel=\"Full name\" FieldType=\"String\" FieldClass=\"TField\"/>\r\n"
              "</FIELDS>\r\n"
              "</METADATA>\r\n"
              "<ROWDATA>\r\n"
              "<ROW CODE=\"7\" NAME=\"Smith\"/>\r\n"
              "<ROW CODE=\"8\" NAME=\"null\"/>\r\n"
              "</ROWDATA>\r\n"
              "</DATAPACKET>\r\n");
}

TEST(XMLExport, DeclarationFollowsTheOptions) {
    auto ds = Strings({"A"}, {{"x"}});
    TLumarXML e;
    e.SetDataSet(ds.get());
    e.Options().SetEncoding("windows-1251");
    EXPECT_TRUE(ExportToString(e).starts_with("<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\"?>\r\n"));
    e.Options().SetEncoding("");
    e.Options().SetVersion("1.1");
    e.Options().SetStandAlone(false);
    // The second run of the same exporter must follow the options as they stand now, with no
    // encoding attribute left over from the first run.
    EXPECT_TRUE(ExportToString(e).starts_with("<?xml version=\"1.1\" standalone=\"no\"?>\r\n"));
}

TEST(XMLExport, EveryValueAndCaptionIsEscapedOnce) {
    TMemDataSet ds;
    ds.AddFieldDef("S", ftString, 30).DisplayLabel = "a<b";
    ds.AddFieldDef("B", ftBoolean);
    ds.AddFieldDef("U", ftFixedChar, 10);   // an unknown type: no picture, no engine escaping
    ds.AddFieldDef("N", ftString, 10);
    // One value for each way into the row: a string, a Boolean, a type without a picture, and a
    // null that is replaced by the null string.
    ds.AppendRecord({"A&B \"x\"", true, "<&>", nullptr});
    ds.Open();
    TLumarXML e;
    e.SetDataSet(&ds);
    // The null text holds markup characters itself, so it has to be escaped like any stored value.
    e.Formats().SetNullString("<none>");
    std::string xml = ExportToString(e);
    EXPECT_NE(xml.find("DisplayLabel=\"a&lt;b\""), std::string::npos);
    // A second pass would show here, since it would turn A&amp;B into A&amp;amp;B.
    EXPECT_EQ(FirstRow(xml), "S=\"A&amp;B &quot;x&quot;\" B=\"True\" U=\"&lt;&amp;&gt;\" N=\"&lt;none&gt;\"");
}

TEST(XMLExport, LineEndsTabsAndEightBitCharactersSurviveParsing) {
    // A parser turns a literal tab, CR or LF inside an attribute value into a space, so these
    // three must be written as character references to survive.
    auto ds = Strings({"S"}, {{"a\tb\r\nc caf\xE9"}});
    TLumarXML e;
    e.SetDataSet(ds.get());
    // No declared encoding: the document is UTF-8.
    EXPECT_EQ(FirstRow(ExportToString(e)), "S=\"a&#9;b&#13;&#10;c caf\xC3\xA9\"");
    // A declared encoding gets the document in its own bytes; a character
    // it lacks goes in as a reference.
    e.Options().SetEncoding("windows-1252");
    EXPECT_EQ(FirstRow(ExportToString(e)), "S=\"a&#9;b&#13;&#10;c caf\xE9\"");
    e.Options().SetEncoding("ISO-8859-5");
    // ISO-8859-5 is a Cyrillic set without this letter, so byte E9 (233) becomes &#233;.
    EXPECT_EQ(FirstRow(ExportToString(e)), "S=\"a&#9;b&#13;&#10;c caf&#233;\"");
}

TEST(XMLExport, EncodingTheSystemDoesNotKnowFailsBeforeAnythingIsWritten) {
    auto ds = Strings({"S"}, {{"x"}});
    TLumarXML e;
    e.SetDataSet(ds.get());
    e.Options().SetEncoding("no-such-encoding");
    // The stream is declared outside the try block so that its size can still be checked after the
    // exception.
    TMemoryStream out;
    try {
        e.ExportToStream(out);
        FAIL() << "no error";
    } catch (const EConvertError& err) {
        EXPECT_STREQ(err.what(),
                     "The XML encoding \"no-such-encoding\" is not known to this system (Options.Encoding)");
    }
    // A size of 0 shows that the encoding is checked before even the XML declaration goes out.
    EXPECT_EQ(out.Size(), 0);
}

TEST(XMLExport, ControlCharacterEndsTheExportWithAClearError) {
    // The bad character sits in the second column, so the message must name NOTE and not simply
    // the first column. The escape \x01 ends at y, which is not a hex digit.
    auto ds = Strings({"OK", "NOTE"}, {{"a", "x\x01y"}});
    TLumarXML e;
    e.SetDataSet(ds.get());
    try {
        ExportToString(e);
        FAIL() << "no error";
    } catch (const EConvertError& err) {
        EXPECT_STREQ(err.what(), "Column NOTE holds the control character #1, which an XML document cannot carry");
    }
}

TEST(XMLExport, ColumnNamesBecomeWellFormedUniqueAttributeNames) {
    // The literal is split before "e" because e is a hex digit and would otherwise be read as part
    // of \xDF. The two ID columns force a clash of names.
    auto ds = Strings({"Customer name", "1st", "xmlns", "a:b", "ID", "ID", "Gr\xF6\xDF" "e", "x\"y"},
                      {{"1", "2", "3", "4", "5", "6", "7", "8"}});
    TLumarXML e;
    e.SetDataSet(ds.get());
    std::string xml = ExportToString(e);
    // Space, colon and quote become _, while a leading digit and the reserved xmlns get a _ in
    // front. Left alone, xmlns would declare a namespace and a:b would need a declared prefix. The
    // second ID gets the suffix _2.
    EXPECT_EQ(FirstRow(xml),
              "Customer_name=\"1\" _1st=\"2\" _xmlns=\"3\" a_b=\"4\" ID=\"5\" ID_2=\"6\" Gr\xC3\xB6\xC3\x9F" "e=\"7\" x_y=\"8\"");
    // The metadata names the same attributes and keeps the captions.
    EXPECT_NE(xml.find("FieldName=\"ID_2\" DisplayLabel=\"ID\""), std::string::npos);
    EXPECT_NE(xml.find("FieldName=\"x_y\" DisplayLabel=\"x&quot;y\""), std::string::npos);

    e.Options().SetEncoding("windows-1252");
    // The leading space makes the match start at the beginning of an attribute name.
    EXPECT_NE(FirstRow(ExportToString(e)).find(" Gr\xF6\xDF" "e=\"7\""), std::string::npos);
    // A name cannot carry a reference: letters the encoding lacks become _.
    e.Options().SetEncoding("ISO-8859-5");
    EXPECT_NE(FirstRow(ExportToString(e)).find(" Gr__e=\"7\""), std::string::npos);
}

TEST(XMLExport, EmptyColumnListGivesEmptyFieldsAndRows) {
    TMemDataSet ds;
    // The only field is hidden, so restricting the export to visible fields leaves no columns at
    // all.
    ds.AddFieldDef("HIDDEN", ftString, 5).Visible = false;
    ds.AppendRecord({"x"});
    ds.Open();
    TLumarXML e;
    e.SetDataSet(&ds);
    e.SetOnlyVisibleFields(true);
    std::string xml = ExportToString(e);
    EXPECT_NE(xml.find("<FIELDS>\r\n</FIELDS>\r\n"), std::string::npos);
    // The record still produces its element; only the attributes between "<ROW " and "/>" are
    // gone.
    EXPECT_NE(xml.find("<ROW />\r\n"), std::string::npos);
}

TEST(XMLExport, OptionsAssign) {
    TXMLOptions a, b;
    // All three values differ from what an untouched exporter writes (1.0, no encoding, standalone
    // yes), so a property that was not copied would show.
    a.SetVersion("1.1");
    a.SetEncoding("utf-8");
    a.SetStandAlone(false);
    b.Assign(a);
    EXPECT_EQ(b.Version(), "1.1");
    EXPECT_EQ(b.Encoding(), "utf-8");
    EXPECT_FALSE(b.StandAlone());
    TStringList other;
    // A source of another class has no options to copy and is refused with an exception.
    EXPECT_THROW(b.Assign(other), EConvertError);
}
