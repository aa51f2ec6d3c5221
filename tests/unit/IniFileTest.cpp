// INI files read from a file or from a stream: the same sections either
// way, and a stream's INI file keeps its changes in memory.

#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Streams.h"

using namespace lumar;

namespace {

const std::string kText =
    "stray=before any section\r\n"
    "[General]\r\n"
    "; a comment\r\n"
    "Title =Orders=2024\r\n"
    "\r\n"
    "  [ Field_ID ]\n"
    "Width=12\n"
    "no equals sign\n"
    "Align=right";   // the last line has no line end

void ExpectSections(const TIniFile& ini) {
    TStringList sections;
    ini.ReadSections(sections);
    EXPECT_EQ(sections.Text(), "General\r\nField_ID\r\n");
    EXPECT_EQ(ini.ReadString("general", "TITLE", ""), "Orders=2024");
    EXPECT_EQ(ini.ReadInteger("field_id", "Width", 0), 12);
    EXPECT_EQ(ini.ReadString("Field_ID", "Align", ""), "right");
    EXPECT_FALSE(ini.ValueExists("General", "stray"));
}

}  // namespace

TEST(IniFile, AFileAndAStreamReadTheSameSections) {
    TTempDir dir;
    const std::string name = dir.File("style.ini");
    TMemoryStream text;
    text.WriteBuffer(kText.data(), static_cast<int64_t>(kText.size()));
    text.SaveToFile(name);
    ExpectSections(TIniFile(name));

    text.SetPosition(0);
    TIniFile fromStream(text);
    ExpectSections(fromStream);
    fromStream.WriteString("General", "Title", "changed");
    EXPECT_EQ(fromStream.ReadString("General", "Title", ""), "changed");
    EXPECT_TRUE(fromStream.FileName().empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << "nothing written to disk";
}
