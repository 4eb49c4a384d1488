// Keyword files: splitting a dropped file into keywords, and the export
// files' names and content.
#include "keywords/keyword_files.h"

#include <gtest/gtest.h>

#include "text/codepage.h"

namespace {

TEST(KeywordFilesTest, LinesOfADroppedFile) {
  const struct {
    const char* name;
    Bytes file;
    std::vector<Text> keywords;
  } cases[] = {
      {"CR LF with an empty line", Gbk("连衣裙\r\n\r\n手机壳\r\n"), {Gbk("连衣裙"), Gbk("手机壳")}},
      {"LF only: one line", Gbk("连衣裙\n\n手机壳\n"), {Gbk("连衣裙\n\n手机壳\n")}},
      {"blanks kept", Gbk(" a b \r\n　c"), {" a b ", Gbk("　c")}},
      {"a lone CR stays", "a\rb\r\n", {"a\rb"}},
      {"text ends at the first zero byte", Bytes("ab\r\ncd\0ef\r\ngh", 12), {"ab", "cd"}},
      // UTF-16: "连衣" is 0x8FDE 0x8863, so the text ends after one byte.
      {"UTF-16 little endian", Bytes("\xFF\xFE\xDE\x8F\x63\x88\r\0\n\0", 10), {"\xFF\xFE\xDE\x8F\x63\x88\r"}},
      {"empty", Bytes(), {}},
      {"only line breaks", "\r\n\r\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeywordFileLines(c.file), c.keywords);
  }
}

TEST(KeywordFilesTest, ExportContentIsOneLinePerKeywordEachEndedByCrLf) {
  EXPECT_EQ(KeywordExportContent({Gbk("连衣裙"), "", "a b"}), Gbk("连衣裙\r\n\r\na b\r\n"));
  EXPECT_EQ(KeywordExportContent({}), "");
  // What is written reads back as the same keywords (empty ones aside).
  const std::vector<Text> keywords = {Gbk("手机壳"), Gbk("男鞋 夏季"), "x"};
  EXPECT_EQ(KeywordFileLines(KeywordExportContent(keywords)), keywords);
}

TEST(KeywordFilesTest, ExportFileNames) {
  const Text date = Gbk("2016年6月25日");
  EXPECT_EQ(GbkToUtf8(KeywordExportFileName(KeywordExport::CustomList, date)), "保存的关键词_2016年6月25日.txt");
  EXPECT_EQ(GbkToUtf8(KeywordExportFileName(KeywordExport::Ranking, date)), "排行榜关键词2016年6月25日.txt");
  EXPECT_EQ(GbkToUtf8(KeywordExportFileName(KeywordExport::Suggestions, date)), "智能关键词_2016年6月25日.txt");
  EXPECT_EQ(GbkToUtf8(KeywordExportFileName(KeywordExport::Category, date)), "分类关键词2016年6月25日.txt");
}

}  // namespace
