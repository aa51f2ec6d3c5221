// libpq loaded at run time: the real library gives every function; a file
// that is missing, or a library that is not libpq, fails with a message
// that names the file and says why, and leaves the table empty.

#include <gtest/gtest.h>

#include "platform/data/PgLibrary.h"

using namespace lumar;

namespace {

// Every entry of the table, in its order.
std::vector<bool> Resolved(const TPgLibrary& library) {
    std::vector<bool> r;
#define LUMAR_PG_IS_SET(name) r.push_back(library.name != nullptr);
    LUMAR_PG_FUNCTIONS(LUMAR_PG_IS_SET)
#undef LUMAR_PG_IS_SET
    return r;
}

}  // namespace

TEST(PgLibrary, TheRealLibraryGivesEveryFunction) {
    TPgLibrary library;
    std::string error = "stale";
    ASSERT_TRUE(LoadPgLibrary(kPgLibraryFile, library, error)) << error;
    EXPECT_EQ(error, "");
    for (bool set : Resolved(library)) EXPECT_TRUE(set);
    // Working calls, without a server: libpq refuses an option it does not know.
    const char* const keys[] = {"no_such_option", nullptr};
    const char* const values[] = {"1", nullptr};
    PGconn* c = library.PQconnectdbParams(keys, values, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(library.PQstatus(c), CONNECTION_BAD);
    EXPECT_NE(std::string(library.PQerrorMessage(c)).find("no_such_option"), std::string::npos);
    library.PQfinish(c);
}

TEST(PgLibrary, AFileThatIsNoUsableLibpqFailsWithItsNameAndTheReason) {
    struct Case {
        const char* file;
        const char* reason;
    } cases[] = {
        {"libpq-not-installed.so.5", "cannot open shared object file"},
        {"/nonexistent/libpq.so.5", "No such file or directory"},
        // A library, but not libpq: the first function it lacks is named.
        {"libz.so.1", "undefined symbol: PQcancel"},
    };
    for (const Case& c : cases) {
        TPgLibrary library;
        std::string error;
        EXPECT_FALSE(LoadPgLibrary(c.file, library, error)) << c.file;
        EXPECT_EQ(error.rfind(std::string("Cannot load the PostgreSQL client library \"") + c.file + "\": ", 0), 0u)
            << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        for (bool set : Resolved(library)) EXPECT_FALSE(set) << c.file;
    }
}
