// INI files written at once (each change) or as a whole (UpdateFile): a
// file written as a whole is replaced in one step, so a reader never sees
// half of it and a failure leaves the old file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempDir.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFiles.h"

using namespace lumar;

namespace {

std::string Read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(IniFileWrites, EachChangeReachesTheFileAtOnceByDefault) {
    TTempDir dir;
    const std::string file = dir.File("a.ini");
    TIniFile ini(file);
    ini.WriteString("S", "Key", "value");
    EXPECT_EQ(Read(file), "[S]\r\nKey=value\r\n\r\n");
}

TEST(IniFileWrites, AFileWrittenAsAWholeChangesOnlyOnUpdate) {
    TTempDir dir;
    const std::string file = dir.File("b.ini");
    TIniFile(file).WriteString("Old", "Key", "1");
    const std::string before = Read(file);
    TIniFile ini(file, false);
    ini.EraseSection("Old");
    ini.WriteInteger("New", "Key", 2);
    EXPECT_EQ(Read(file), before) << "nothing until UpdateFile";
    ini.UpdateFile();
    EXPECT_EQ(Read(file), "[New]\r\nKey=2\r\n\r\n");

    TIniFile nowhere(dir.File("no/such/folder/c.ini"), false);
    nowhere.WriteInteger("S", "Key", 1);
    EXPECT_THROW(nowhere.UpdateFile(), Exception);
    EXPECT_FALSE(std::filesystem::exists(dir.File("no")));
}

}  // namespace
