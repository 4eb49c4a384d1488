// Files written whole: the new content or the old one, never a mix, and no
// temporary file left behind either way.
#include "ui/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class WholeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) / ("marvane_whole_file_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    fs::permissions(folder_, fs::perms::owner_all);
    fs::remove_all(folder_);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    return names;
  }
  fs::path folder_;
};

TEST_F(WholeFileTest, CreatesAndReplacesWithExactlyTheBytes) {
  const std::string path = (folder_ / "淘宝店铺地址_2016年6月25日.txt").string();
  const std::string first("a\r\nb\0c\r\n", 8);
  ASSERT_TRUE(WriteWholeFile(path, first));
  EXPECT_EQ(ReadWholeFile(path), first);
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_NE(info.st_mode & S_IRUSR, 0u);

  chmod(path.c_str(), 0640);
  ASSERT_TRUE(WriteWholeFile(path, "second"));
  EXPECT_EQ(ReadWholeFile(path), "second");
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u) << "a replaced file keeps its permissions";
  ASSERT_TRUE(WriteWholeFile(path, ""));
  EXPECT_EQ(ReadWholeFile(path), "");
  EXPECT_EQ(Names(), std::vector<std::string>{"淘宝店铺地址_2016年6月25日.txt"});
}

TEST_F(WholeFileTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  const std::string path = (folder_ / "keywords.txt").string();
  ASSERT_TRUE(WriteWholeFile(path, "old"));
  if (geteuid() != 0) {
    // A folder that cannot take a new file.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(WriteWholeFile(path, "new"));
    fs::permissions(folder_, fs::perms::owner_all);
    EXPECT_EQ(ReadWholeFile(path), "old");
  }
  // The target is a folder: the rename fails after the bytes were written.
  fs::create_directories(folder_ / "taken");
  EXPECT_FALSE(WriteWholeFile((folder_ / "taken").string(), "new"));
  EXPECT_FALSE(WriteWholeFile((folder_ / "missing" / "x.txt").string(), "new"));
  EXPECT_FALSE(WriteWholeFile((folder_ / "").string() + "/", "new"));
  EXPECT_EQ(ReadWholeFile(path), "old");
  auto names = Names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"keywords.txt", "taken"}));
  EXPECT_FALSE(ReadWholeFile((folder_ / "absent.txt").string()).has_value());
}

// Written piece by piece, or by a library through the temporary file's
// name: nothing reaches the target before the commit, and a writer dropped
// without one leaves the old file and no temporary behind.
TEST_F(WholeFileTest, AWriterInPiecesCommitsWholeOrLeavesTheOldFile) {
  const std::string path = (folder_ / "高佣金_2016年6月25日.csv").string();
  ASSERT_TRUE(WriteWholeFile(path, "old"));
  {
    WholeFileWriter file(path);
    ASSERT_TRUE(file.ok());
    EXPECT_TRUE(file.Append("new "));
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_EQ(Names().size(), 2u);
  }  // dropped
  EXPECT_EQ(ReadWholeFile(path), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"高佣金_2016年6月25日.csv"});

  WholeFileWriter file(path);
  EXPECT_EQ(fs::path(file.TemporaryPath()).parent_path(), folder_);
  EXPECT_TRUE(file.Append("new "));
  EXPECT_TRUE(file.Append("bytes"));
  EXPECT_TRUE(file.Commit());
  EXPECT_FALSE(file.Commit());
  EXPECT_EQ(ReadWholeFile(path), "new bytes");
  EXPECT_EQ(Names(), std::vector<std::string>{"高佣金_2016年6月25日.csv"});

  WholeFileWriter nowhere((folder_ / "missing" / "x.csv").string());
  EXPECT_FALSE(nowhere.ok());
  EXPECT_FALSE(nowhere.Append("x"));
  EXPECT_FALSE(nowhere.Commit());
}

}  // namespace
