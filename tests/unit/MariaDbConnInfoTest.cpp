// MariaDB connection settings from a URL or keyword settings: every part
// read (percent-decoded, quoted), mistakes named without the password, and
// the password found in every form so that messages and the process list
// never show it.

#include <gtest/gtest.h>

#include "platform/data/MariaDbConnInfo.h"
#include "platform/rtl/Exceptions.h"

using namespace lumar;

TEST(MariaDbConnInfo, ReadsUrlsKeywordSettingsAndBareNames) {
    struct Case {
        const char* text;
        TMariaDbSettings want;
    } cases[] = {
        {"mysql://me:p%40ss@db.example.com:3307/sales",
         {"db.example.com", "", "me", "p@ss", true, "sales", 3307}},
        {"mariadb://me@/sales?socket=%2Ftmp%2Fx%2Fmysqld.sock",
         {"", "/tmp/x/mysqld.sock", "me", "", false, "sales", 0}},
        {"mysql://me:@[::1]:3306/", {"::1", "", "me", "", true, "", 3306}},
        {"mysql://db", {"db", "", "", "", false, "", 0}},
        {"host=db port=3308 user=me password='se cr\\'et' dbname=sales",
         {"db", "", "me", "se cr'et", true, "sales", 3308}},
        // A host that is a path is the server's socket.
        {"host=/run/mysqld/mysqld.sock db=x", {"", "/run/mysqld/mysqld.sock", "", "", false, "x", 0}},
        {"socket = /tmp/s.sock database=a", {"", "/tmp/s.sock", "", "", false, "a", 0}},
        {" sales ", {"", "", "", "", false, "sales", 0}},
    };
    for (const Case& c : cases) {
        const TMariaDbSettings s = ParseMariaDbSettings(c.text);
        EXPECT_EQ(s.Host, c.want.Host) << c.text;
        EXPECT_EQ(s.Socket, c.want.Socket) << c.text;
        EXPECT_EQ(s.User, c.want.User) << c.text;
        EXPECT_EQ(s.Password, c.want.Password) << c.text;
        EXPECT_EQ(s.HasPassword, c.want.HasPassword) << c.text;
        EXPECT_EQ(s.Database, c.want.Database) << c.text;
        EXPECT_EQ(s.Port, c.want.Port) << c.text;
    }
}

TEST(MariaDbConnInfo, MistakesAreNamedWithoutThePassword) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"host=db sslmode=on password=Secret1", "unknown setting \"sslmode\" (known: host, port, user"},
        {"host=db port=33o6 password=Secret1", "the port must be a number from 1 to 65535, not \"33o6\""},
        {"mysql://me:Secret1@db:0/x", "the port must be a number from 1 to 65535, not \"0\""},
        {"mysql://me:Secret1@[::1/x", "lacks its closing ']'"},
        {"mysql://me:Secret1@db/x?charset=latin1", "unknown setting \"charset\""},
        // A password typed without its keyword is a stray word.
        {"host=db password= Secret1 Secret1", "\"********\" is no setting=value pair"},
    };
    for (const Case& c : cases) {
        try {
            ParseMariaDbSettings(c.text);
            ADD_FAILURE() << c.text;
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message().rfind("Bad MariaDB connection settings: ", 0), 0u) << e.Message();
            EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
            EXPECT_EQ(e.Message().find("Secret1"), std::string::npos) << e.Message();
        }
    }
}

TEST(MariaDbConnInfo, PasswordsLeaveMessagesAndArguments) {
    EXPECT_EQ(RedactMariaDbPasswords("denied for \"p@ss\" and \"p%40ss\"", "mysql://me:p%40ss@db/x"),
              "denied for \"********\" and \"********\"");
    EXPECT_EQ(RedactMariaDbPasswords("it's se cr'et", "user=me password='se cr\\'et'"), "it's ********");
    EXPECT_EQ(RedactMariaDbPasswords("nothing to hide", "mysql://me@db/x"), "nothing to hide");

    char url[] = "mysql://me:secret@db/sales?password=two";
    BlankMariaDbPasswords(url);
    EXPECT_STREQ(url, "mysql://me:******@db/sales?password=***");
    char keywords[] = "host=db password=secret user=me";
    BlankMariaDbPasswords(keywords);
    EXPECT_STREQ(keywords, "host=db password=****** user=me");
}
