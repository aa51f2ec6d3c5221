// Published properties of the SQL, XML, LaTeX and DBF exports: which are
// published, with which defaults, and that the registry sets them.

#include <gtest/gtest.h>

#include <optional>

#include "formats/LumarDBF.h"
#include "formats/LumarLaTeX.h"
#include "formats/LumarSQL.h"
#include "formats/LumarXML.h"
#include "platform/rtl/Properties.h"

using namespace lumar;

namespace {

struct Published {
    std::string Path;                  // "Options.Version" for sub-objects
    std::optional<std::string> Default;  // none: always stored
};

// Checks that every property is published with its default and holds it.
void ExpectPublished(TPersistent& obj, const std::vector<Published>& props) {
    for (const Published& p : props) {
        TPersistent* owner = &obj;
        std::string name = p.Path;
        // A dotted path is cut at its first dot: "Options.Version" makes the Options object the
        // owner and leaves "Version" as the name. Only one level is followed, so what stands after
        // the first dot must be a single property name.
        if (auto dot = name.find('.'); dot != std::string::npos) {
            owner = &GetPropObject(obj, name.substr(0, dot));
            name = name.substr(dot + 1);
        }
        const TPropInfo& info = GetPropInfo(*owner, name);
        EXPECT_EQ(info.Default, p.Default) << p.Path;
        // A property without a default has nothing to hold, so for it only the missing default
        // itself is compared.
        if (p.Default) {
            EXPECT_TRUE(info.IsDefault(*owner)) << p.Path;
        }
    }
}

// The lookup goes through Find, which answers a missing name with null, so absence can be checked
// as a plain result.
void ExpectUnpublished(const TPersistent& obj, const std::vector<std::string>& names) {
    for (const auto& n : names) EXPECT_EQ(obj.ClassInfo().Find(n), nullptr) << n;
}

}  // namespace

TEST(DataFormatProperties, SQL) {
    TLumarSQL e;
    ExpectPublished(e, {{"FileName", ""}, {"Header", ""}, {"Footer", ""}, {"TableName", ""}, {"CommitRecCount", "0"},
                        {"CommitAfterScript", "False"}, {"CommitStatement", "COMMIT WORK;"},
                        {"CreateTable", "False"}, {"StatementTerm", ";"}});
    ExpectUnpublished(e, {"Captions", "Formats", "AllowCaptions"});
    // This comes after the default checks, which need the object as constructed. The property
    // takes a text, while the getter returns a single character.
    SetPropText(e, "StatementTerm", "/");
    EXPECT_EQ(e.StatementTerm(), '/');
}

TEST(DataFormatProperties, XML) {
    TLumarXML e;
    ExpectPublished(e, {{"FileName", ""}, {"Captions", ""}, {"UserFormats", ""}, {"Options.Version", "1.0"},
                        {"Options.Encoding", ""}, {"Options.StandAlone", "True"}});
    // Formats is checked for its presence only; no default is compared.
    EXPECT_NE(e.ClassInfo().Find("Formats"), nullptr);
    ExpectUnpublished(e, {"AllowCaptions", "Header", "Footer", "ColumnsWidth", "ColumnsAlign"});
    SetPropText(e, "Options.Encoding", "windows-1252");
    EXPECT_EQ(e.Options().Encoding(), "windows-1252");

    // A new object has an empty Encoding, as checked above, so the value found in the copy can
    // only have come from AssignPublished, which must therefore reach into the Options sub-object.
    TLumarXML copy;
    AssignPublished(copy, e);
    EXPECT_EQ(copy.Options().Encoding(), "windows-1252");
}

TEST(DataFormatProperties, LaTeX) {
    TLumarLaTeX e;
    ExpectPublished(e, {{"Header", ""}, {"AllowCaptions", "True"}, {"Preambula", ""},
                        {"Options.LaTeXVersion", "LaTeX2e"}, {"Options.DocumentStyle", "dsArticle"},
                        {"Options.DocumentParams", "a4paper"}, {"Options.CodePage", std::nullopt},
                        {"Options.Languages", "english"}});
    // An enumeration is set by the name of its member, and the getter then returns the member
    // itself.
    SetPropText(e, "Options.LaTeXVersion", "LaTeX209");
    EXPECT_EQ(e.Options().LaTeXVersion(), LaTeX209);
}

TEST(DataFormatProperties, DBF) {
    TLumarDBF e;
    ExpectPublished(e, {{"FileName", ""}, {"ShowFile", "False"}, {"ColumnsLength", ""}});
    ExpectUnpublished(e, {"Header", "Footer", "Captions", "AllowCaptions", "Formats"});
}
