/*
 * Checks where format settings come from: the fixed US English values, the translation of strftime
 * formats into pictures, and the locale the environment names. FormatSettings() gives access to
 * shared settings that LoadLocaleFormatSettings replaces, while ReadLocaleFormatSettings returns
 * its result to the caller. Tests that change the shared settings hold a guard object that puts
 * the earlier ones back. The German tests compile a locale of their own first and are skipped when
 * that does not work.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "LocaleFixtures.h"
#include "platform/rtl/Locale.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace lumar;

namespace {

// Sets environment variables for one test and puts them and the current
// settings back afterwards.
class TEnvironmentGuard {
public:
    TEnvironmentGuard() : FSettings(FormatSettings()) {}
    ~TEnvironmentGuard() {
        for (auto& [name, value] : FSaved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        FormatSettings() = FSettings;
    }
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied before the change, because setenv may invalidate the pointer
        // getenv returned. An empty optional means the variable was not set, which differs from
        // being set to an empty text.
        FSaved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Only `lang` names a locale.
    void OnlyLang(const char* lang) {
        // These variables take precedence over LANG, so they have to go before LANG can decide.
        for (const char* v : {"LC_ALL", "LC_TIME", "LC_NUMERIC", "LC_MONETARY"}) Set(v, nullptr);
        Set("LANG", lang);
    }

private:
    TFormatSettings FSettings;
    std::vector<std::pair<std::string, std::optional<std::string>>> FSaved;
};

void ExpectUsEnglish(const TFormatSettings& fs) {
    const TFormatSettings us = TFormatSettings::UsEnglish();
    EXPECT_EQ(fs.ShortDateFormat, us.ShortDateFormat);
    EXPECT_EQ(fs.LongTimeFormat, us.LongTimeFormat);
    EXPECT_EQ(fs.DecimalSeparator, '.');
    EXPECT_EQ(fs.ThousandSeparator, ',');
    EXPECT_EQ(fs.CurrencyString, "$");
    EXPECT_EQ(fs.LongMonthNames[0], "January");
}

}  // namespace

TEST(Locale, UsEnglishDefaults) {
    const TFormatSettings us = TFormatSettings::UsEnglish();
    EXPECT_EQ(us.ShortDateFormat, "m/d/yyyy");
    EXPECT_EQ(us.LongDateFormat, "dddd, mmmm d, yyyy");
    EXPECT_EQ(us.ShortTimeFormat, "h:mm AMPM");
    EXPECT_EQ(us.LongTimeFormat, "h:mm:ss AMPM");
    EXPECT_EQ(std::string({us.DecimalSeparator, us.ThousandSeparator, us.DateSeparator, us.TimeSeparator,
                           us.ListSeparator}),
              ".,/:,");
    EXPECT_EQ(us.CurrencyString, "$");
    EXPECT_EQ(us.TimeAMString + us.TimePMString, "AMPM");
    EXPECT_EQ(us.ShortDayNames[0], "Sun");
    EXPECT_EQ(us.LongMonthNames[11], "December");
    EXPECT_EQ(us.TwoDigitYearCenturyWindow, 50);
}

TEST(Locale, GuardPinsAndRestores) {
    const std::string before = FormatSettings().ShortDateFormat;
    {
        TFormatSettingsGuard guard(lumar::testing::GermanSettings());
        EXPECT_EQ(FormatSettings().ShortDateFormat, "dd.mm.yyyy");
        {
            TFormatSettingsGuard inner(TFormatSettings::UsEnglish());
            EXPECT_EQ(FormatSettings().DecimalSeparator, '.');
        }
        // The inner guard puts back what it found, the German settings, and not the ones from
        // before the test.
        EXPECT_EQ(FormatSettings().DecimalSeparator, ',');
    }
    EXPECT_EQ(FormatSettings().ShortDateFormat, before);
}

TEST(Locale, StrftimeFormatsBecomePictures) {
    // Minutes become nn because mm already means the month. %e and %-d give a day without a
    // leading zero, the E and O modifiers are dropped, and a time zone disappears together with
    // the blank before it. Letters that are plain text are put in quotes so that they are not
    // taken for picture codes: "%Hh%M" becomes hh"h"nn.
    const struct {
        const char* Strftime;
        const char* Picture;
    } cases[] = {
        {"%m/%d/%Y", "mm/dd/yyyy"},
        {"%m/%d/%y", "mm/dd/yy"},
        {"%d.%m.%Y", "dd.mm.yyyy"},
        {"%Y-%m-%d", "yyyy-mm-dd"},
        {"%F", "yyyy-mm-dd"},
        {"%D", "mm/dd/yy"},
        {"%-d/%-m/%Y", "d/m/yyyy"},
        {"%e %B %Y", "d mmmm yyyy"},
        {"%a %d %b %Y", "ddd dd mmm yyyy"},
        {"%A, %e. %B %Y", "dddd, d. mmmm yyyy"},
        {"%Ey %Od", "yy dd"},
        {"%T", "hh:nn:ss"},
        {"%H:%M:%S %Z", "hh:nn:ss"},
        {"%r", "hh:nn:ss AMPM"},
        {"%l:%M %p", "h:nn AMPM"},
        {"%R", "hh:nn"},
        {"%H.%M Uhr", "hh.nn\" Uhr\""},
        {"%Hh%M", "hh\"h\"nn"},
        {"%H'%M", "hh\"'\"nn"},
        {"100%% %d", "100% dd"},
        {"%", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(StrftimeToPicture(c.Strftime), c.Picture) << c.Strftime;
    // The second argument says what %r expands to. When it contains %r itself, the 12-hour form is
    // used.
    EXPECT_EQ(StrftimeToPicture("%r", "%H:%M:%S"), "hh:nn:ss");
    EXPECT_EQ(StrftimeToPicture("%r", "%r"), "hh:nn:ss AMPM");   // no endless expansion
}

TEST(Locale, CAndUnknownLocalesGiveUsEnglish) {
    TEnvironmentGuard env;
    for (const char* name : {"C", "POSIX", "C.UTF-8", "xx_NOWHERE.UTF-8"}) {
        env.OnlyLang(name);
        LoadLocaleFormatSettings();
        // Names the locale in any failure reported from inside ExpectUsEnglish.
        SCOPED_TRACE(name);
        ExpectUsEnglish(FormatSettings());
    }
    env.OnlyLang(nullptr);
    ExpectUsEnglish(ReadLocaleFormatSettings());
    env.Set("LC_ALL", "C");
    env.Set("LC_TIME", "xx_NOWHERE");
    ExpectUsEnglish(ReadLocaleFormatSettings());   // LC_ALL wins
}

// A real locale, compiled for the test when the system has the tools and the
// locale sources (Debian's libc-bin and locales packages).
class LocaleFromSystem : public ::testing::Test {
protected:
    // Runs once for all tests of the class, so the locale is compiled a single time. mkdtemp
    // writes the final name into its argument, which is why the pattern is a char array. If no
    // directory can be made, gAvailable stays false and the tests are skipped.
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/lumar-locale-XXXXXX";
        if (!mkdtemp(pattern)) return;
        gDirectory = pattern;
        const std::string command = "localedef -i de_DE -f UTF-8 '" + gDirectory + "/de_DE.UTF-8' >/dev/null 2>&1";
        gAvailable = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        // With an error code remove_all reports a failed cleanup there instead of throwing.
        std::error_code ec;
        if (!gDirectory.empty()) std::filesystem::remove_all(gDirectory, ec);
    }
    void SetUp() override {
        if (!gAvailable) GTEST_SKIP() << "localedef or the de_DE locale source is missing";
        // LOCPATH makes glibc look for compiled locales in this directory.
        FEnv.Set("LOCPATH", gDirectory.c_str());
    }

    TEnvironmentGuard FEnv;
    static inline std::string gDirectory;
    static inline bool gAvailable = false;
};

// glibc's newlocale leaks the search path it builds from LOCPATH (a few
// bytes per call); only these tests set LOCPATH.
#if defined(__SANITIZE_ADDRESS__)
using TGlibcLeakIgnorer = __lsan::ScopedDisabler;
#else
// Lets the tests declare the same object in builds without AddressSanitizer.
struct TGlibcLeakIgnorer {};
#endif

TEST_F(LocaleFromSystem, GermanLocaleSettings) {
    FEnv.OnlyLang("de_DE.UTF-8");
    [[maybe_unused]] TGlibcLeakIgnorer ignoreLeaks;
    const TFormatSettings fs = ReadLocaleFormatSettings();
    EXPECT_EQ(fs.ShortDateFormat, "dd.mm.yyyy");
    EXPECT_EQ(fs.LongDateFormat, "dddd, d. mmmm yyyy");
    EXPECT_EQ(fs.LongTimeFormat, "hh:nn:ss");
    EXPECT_EQ(fs.ShortTimeFormat, "hh:nn");
    EXPECT_EQ(fs.DateSeparator, '.');
    EXPECT_EQ(fs.TimeSeparator, ':');
    EXPECT_EQ(fs.DecimalSeparator, ',');
    EXPECT_EQ(fs.ThousandSeparator, '.');
    EXPECT_EQ(fs.ListSeparator, ';');
    EXPECT_EQ(fs.CurrencyString, "\x80");   // the euro sign, converted to Windows-1252
    EXPECT_EQ(fs.CurrencyDecimals, 2);
    EXPECT_EQ(fs.LongMonthNames[2], "M\xE4rz");
    // Day names start with Sunday, so index 1 below is Monday.
    EXPECT_EQ(fs.LongDayNames[0], "Sonntag");
    EXPECT_EQ(fs.ShortDayNames[1], "Mo");
}

TEST_F(LocaleFromSystem, CategoriesFollowTheirOwnVariables) {
    FEnv.OnlyLang("C");
    // LC_NUMERIC overrides LANG for numbers alone, so the decimal comma is German while dates and
    // currency stay US English.
    FEnv.Set("LC_NUMERIC", "de_DE.UTF-8");
    {
        [[maybe_unused]] TGlibcLeakIgnorer ignoreLeaks;
        LoadLocaleFormatSettings();
    }
    EXPECT_EQ(FormatSettings().DecimalSeparator, ',');
    EXPECT_EQ(FormatSettings().ShortDateFormat, "m/d/yyyy");   // LC_TIME is still C
    EXPECT_EQ(FormatSettings().CurrencyString, "$");
}
