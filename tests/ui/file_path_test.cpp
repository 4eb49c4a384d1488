// Joining a file name made from the program's GBK texts to a folder that the
// file system spells in its own bytes.
#include "ui/file_path.h"

#include <gtest/gtest.h>

#include "text/codepage.h"

namespace {

TEST(FileInFolder, KeepsTheFoldersBytesAndConvertsTheNameOnce) {
  const struct {
    const char* folder;
    const char* nameUtf8;  // the name as the program holds it, converted to GBK below
    const char* expected;
  } cases[] = {
      // A folder GBK cannot spell (Hangul, emoji) stays as it is.
      {"/tmp/출력 📁", "淘宝店铺地址_2016年6月25日.txt", "/tmp/출력 📁/淘宝店铺地址_2016年6月25日.txt"},
      // A folder whose GBK reading would differ (these bytes are valid GBK).
      {"/tmp/\xE5\xAF\xBC\xE5\x87\xBA", "分类关键词2016年6月25日.txt", "/tmp/导出/分类关键词2016年6月25日.txt"},
      // Bytes that are no UTF-8 at all name a folder too.
      {"/tmp/\xFF\xFE", "a.txt", "/tmp/\xFF\xFE/a.txt"},
      // The root: a doubled separator, which the file system accepts.
      {"/", "保存的关键词_2016年6月25日.txt", "//保存的关键词_2016年6月25日.txt"},
      // The ideographic space of a GBK name becomes U+3000.
      {"/tmp", "智能　关键词.txt", "/tmp/智能　关键词.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileInFolder(FilePath(c.folder), Gbk(c.nameUtf8)).native(), c.expected) << c.expected;
  }
}

TEST(FilePath, EmptyMeansCancelled) {
  EXPECT_TRUE(FilePath().empty());
  EXPECT_FALSE(FilePath("/").empty());
  EXPECT_EQ(FilePath("/a"), FilePath("/a"));
  EXPECT_NE(FilePath("/a"), FilePath("/b"));
}

}  // namespace
