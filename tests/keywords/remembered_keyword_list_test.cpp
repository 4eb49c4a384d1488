// The custom keyword list's file: what is written is read back as it was,
// and a file damaged by hand or by another program gives what can be used.
#include "keywords/remembered_keyword_list.h"

#include <gtest/gtest.h>

#include "text/codepage.h"

namespace {

// Rows go in as ID, keyword and page count. They come back as keyword and page count only, after a
// version line that heads the file.
TEST(KeywordListFileTest, RowsComeBackAsTheyWereWritten) {
  const std::vector<std::vector<Text>> rows = {
      {Text("1"), Gbk("连衣裙 夏"), Text("10")},
      {Text("2"), Gbk("iPhone 15 壳"), Text("3")},
      // A tab inside a keyword stays part of it: the page count follows the
      // last tab.
      {Text("3"), Gbk("a\tb"), Text("250")},
  };
  std::vector<ListRowsRead::Entry> entries;
  for (const std::vector<Text>& row : rows) entries.push_back({MakeCellRow(row), 0});
  const ListRowsRead read(std::move(entries), 3);
  const Bytes file = KeywordListFileBytes(read);
  // The first line is taken up to the first LF.
  EXPECT_EQ(file.substr(0, file.find('\n')), "# marvane keyword list 1");
  const KeywordListFile back = ReadKeywordListFile(file);
  EXPECT_EQ(back.state, KeywordListFile::State::Read);
  EXPECT_EQ(back.badLines, 0);
  ASSERT_EQ(back.rows.size(), 3u);
  for (size_t r = 0; r < rows.size(); ++r) {
    EXPECT_EQ(back.rows[r], (std::vector<Text>{rows[r][1], rows[r][2]}));
  }
}

// A file with no version line, or with version 0, is unreadable. A higher version is marked Newer,
// but its rows are still read. Lines may end in CR LF, or in nothing at the end of the file. A
// page count that is not a number, is as long as 1234567, or is missing becomes 10 and counts as a
// bad line. A line with an empty keyword is dropped and counted, while empty lines are skipped
// uncounted.
TEST(KeywordListFileTest, DamagedFilesGiveWhatCanBeUsed) {
  struct Case {
    const char* what;
    Bytes file;
    KeywordListFile::State state;
    std::vector<std::vector<Text>> rows;
    int badLines;
  };
  const Case cases[] = {
      {"empty", "", KeywordListFile::State::Unreadable, {}, 0},
      {"no first line", "连衣裙\t10\n", KeywordListFile::State::Unreadable, {}, 0},
      {"version zero", "# marvane keyword list 0\n", KeywordListFile::State::Unreadable, {}, 0},
      {"newer", "# marvane keyword list 2\nabc\t4\n", KeywordListFile::State::Newer, {{Text("abc"), Text("4")}}, 0},
      {"CR LF line ends and a last line without one",
       "# marvane keyword list 1\r\nabc\t4\r\nxyz\t5",
       KeywordListFile::State::Read,
       {{Text("abc"), Text("4")}, {Text("xyz"), Text("5")}},
       0},
      {"page count no number, too long, missing",
       "# marvane keyword list 1\na\tabc\nb\t1234567\nc\n",
       KeywordListFile::State::Read,
       {{Text("a"), Text("10")}, {Text("b"), Text("10")}, {Text("c"), Text("10")}},
       3},
      {"empty keyword left out, empty lines skipped",
       "# marvane keyword list 1\n\t5\n\n\nd\t2\n",
       KeywordListFile::State::Read,
       {{Text("d"), Text("2")}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const KeywordListFile read = ReadKeywordListFile(c.file);
    EXPECT_EQ(read.state, c.state);
    EXPECT_EQ(read.rows, c.rows);
    EXPECT_EQ(read.badLines, c.badLines);
  }
}

TEST(KeywordListFileTest, KeywordsAreUtf8InTheFileAndGbkInTheList) {
  // The file holds UTF-8 and the rows hold GBK, so the reader converts each keyword.
  const KeywordListFile read = ReadKeywordListFile("# marvane keyword list 1\n手机壳\t7\n");
  ASSERT_EQ(read.rows.size(), 1u);
  EXPECT_EQ(read.rows[0][0], Gbk("手机壳"));
}

}  // namespace
