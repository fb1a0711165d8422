#include "platform/storage/DataFile.h"

#include <string>

#include <gtest/gtest.h>

#include "support/TempDirectory.h"

namespace {

TEST(DataFileTest, WriteReplacesTheWholeFileAndLeavesNoTemporary) {
    TempDirectory dir;
    auto path = dir.path() / "missions.dat";
    EXPECT_FALSE(DataFile::Exists(path));
    DataFile::WriteAtomically(path, {1, 2, 3, 4, 5});
    DataFile::WriteAtomically(path, {9, 8});
    EXPECT_TRUE(DataFile::Exists(path));
    EXPECT_EQ(DataFile::ReadAll(path, 100), (std::vector<std::uint8_t>{9, 8}));
    auto entries = std::distance(std::filesystem::directory_iterator(dir.path()), {});
    EXPECT_EQ(entries, 1);
}

TEST(DataFileTest, APlantedLinkIsNeverFollowedAndAFailedWriteKeepsTheOldFile) {
    TempDirectory dir;
    auto path = dir.path() / "vehicles.dat";
    DataFile::WriteAtomically(path, {7});
    // Links planted at the names a temporary file used to have: the file they point to stays as it is.
    auto victim = dir.path() / "victim";
    DataFile::WriteAtomically(victim, {42});
    for (const char* planted : {"vehicles.dat.tmp", "vehicles.dat.tmp-0000000000000000"})
        std::filesystem::create_symlink(victim, dir.path() / planted);
    DataFile::WriteAtomically(path, {1, 2});
    EXPECT_EQ(DataFile::ReadAll(path, 100), (std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(DataFile::ReadAll(victim, 100), std::vector<std::uint8_t>{42});
    // A directory that cannot hold the temporary file makes the write fail before the old file is touched.
    EXPECT_THROW(DataFile::WriteAtomically(dir.path() / "gone" / "vehicles.dat", {1}), std::runtime_error);
    EXPECT_TRUE(DataFile::IsTemporaryName("vehicles.dat.tmp-0123456789abcdef"));
    EXPECT_FALSE(DataFile::IsTemporaryName("vehicles.dat.tmp"));
}

TEST(DataFileTest, ReadingIsBoundedAndMissingFilesFail) {
    TempDirectory dir;
    auto path = dir.path() / "big.dat";
    DataFile::WriteAtomically(path, std::vector<std::uint8_t>(20000, 0x55));
    EXPECT_EQ(DataFile::ReadAll(path, 20000).size(), 20000u);
    EXPECT_THROW(DataFile::ReadAll(path, 19999), std::runtime_error);
    EXPECT_THROW(DataFile::ReadAll(dir.path() / "absent.dat", 10), std::runtime_error);
    EXPECT_FALSE(DataFile::Exists(dir.path()));
}

TEST(DataFileTest, MoveAsideKeepsEveryEarlierCopy) {
    TempDirectory dir;
    auto path = dir.path() / "missions.dat";
    // A file damaged again after a fresh start must not cost the copy kept the first time.
    for (std::uint8_t damage : {1, 2, 3}) {
        DataFile::WriteAtomically(path, {damage});
        auto aside = DataFile::MoveAside(path, ".bad");
        EXPECT_FALSE(DataFile::Exists(path));
        EXPECT_EQ(aside, damage == 1 ? dir.path() / "missions.dat.bad"
                                     : dir.path() / ("missions.dat.bad." + std::to_string(damage - 1)));
    }
    EXPECT_EQ(DataFile::ReadAll(dir.path() / "missions.dat.bad", 10), std::vector<std::uint8_t>{1});
    EXPECT_EQ(DataFile::ReadAll(dir.path() / "missions.dat.bad.1", 10), std::vector<std::uint8_t>{2});
    EXPECT_EQ(DataFile::ReadAll(dir.path() / "missions.dat.bad.2", 10), std::vector<std::uint8_t>{3});
    EXPECT_THROW(DataFile::MoveAside(path, ".bad"), std::runtime_error); // nothing left to move
}

} // namespace
