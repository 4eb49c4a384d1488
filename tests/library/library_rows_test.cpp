/*
 * Unit checks of the row helpers: reading an item id and figures from each list's columns, turning
 * figure cells into whole numbers in fixed units and back into text, packing cells into one blob
 * and reading it back, converting local times to library seconds, and choosing the library folder
 * from XDG_DATA_HOME and HOME. No library is opened.
 */
#include "library/library_rows.h"

#include <gtest/gtest.h>

#include "library/library_folder.h"
#include "library/library_time.h"
#include "library/packed_cells.h"
#include "library_fixture.h"

// An id must be only digits once spaces are trimmed, and above zero; signs, points, letters and
// full-width digits give no id. Each case runs through both row layouts, which keep the id in
// different columns.
TEST(LibraryRowsTest, OnlyIdsThatReadAsAWholePositiveNumberAreRecorded) {
  struct Case {
    std::string id;
    std::optional<int64_t> expected;
  } cases[] = {
      {"612345678901", 612345678901},
      {"  42 ", 42},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"12a", std::nullopt},
      {"1.5", std::nullopt},
      {"-7", std::nullopt},
      {"0", std::nullopt},
      {"1234567890123456789", std::nullopt},  // past what the library keeps
      {Gbk("１２３"), std::nullopt},          // full-width digits are no id
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ItemIdOf(ListKind::kUnion, UnionRow(c.id, "t", "s")), c.expected) << c.id;
    EXPECT_EQ(ItemIdOf(ListKind::kHighCommission, HighCommissionRow(c.id, "t", "s")), c.expected) << c.id;
  }
  EXPECT_EQ(ItemIdOf(ListKind::kHighCommission, {"shop", "1"}), std::nullopt);  // a short row has no id cell
}

TEST(LibraryRowsTest, EachListsFiguresAreReadFromItsOwnColumns) {
  const RowFigures f{.price = "12.9",
                     .commission = "1.03",
                     .rate = "8",
                     .sales = "301",
                     .promotions = "44",
                     .paidOut = "1234.5",
                     .days = "6"};
  ItemFigures expected;
  expected[kFigurePrice] = 1290;
  expected[kFigureCommission] = 103;
  expected[kFigureRate] = 800;
  expected[kFigureMonthlySales] = 301;
  expected[kFigureMonthlyPromotions] = 44;
  expected[kFigurePaidOut] = 123450;
  expected[kFigureDaysLeft] = 6;
  // Both layouts keep the same figures in other columns and must agree: price, commission and
  // paid-out in hundredths, rate in hundredths of a percent, counts and days whole.
  EXPECT_EQ(FiguresOf(ListKind::kUnion, UnionRow("1", "t", "s", f)), expected);
  EXPECT_EQ(FiguresOf(ListKind::kHighCommission, HighCommissionRow("1", "t", "s", f)), expected);

  // A union row outside the high-commission theme says it has no days.
  std::vector<Text> row = UnionRow("1", "t", "s", f);
  // Cell 11 is the days cell of a union row; text there gives no figure rather than zero.
  row[11] = Gbk("当前主题没有天数");
  EXPECT_EQ(FiguresOf(ListKind::kUnion, row)[kFigureDaysLeft], std::nullopt);
}

TEST(LibraryRowsTest, FiguresFromCellsAndBack) {
  // 0.125 in hundredths is 12.5, rounded to 13; a whole-number figure such as sales rounds 7.5 to
  // 8. Text that is no number, or lies out of range, gives no figure.
  EXPECT_EQ(FigureFromCell(kFigurePrice, " 0.125 "), 13);  // half rounds away from zero
  EXPECT_EQ(FigureFromCell(kFigureMonthlySales, "7.5"), 8);
  EXPECT_EQ(FigureFromCell(kFigurePrice, "--"), std::nullopt);
  EXPECT_EQ(FigureFromCell(kFigurePrice, "1e400"), std::nullopt);
  EXPECT_EQ(FigureFromCell(kFigurePrice, "99999999999999999999999"), std::nullopt);
  // FigureText divides back by 100 and drops trailing zeros: 1290 gives "12.9", 2000 gives "20";
  // whole-number figures print as they are.
  EXPECT_EQ(FigureText(kFigurePrice, 1290), "12.9");
  EXPECT_EQ(FigureText(kFigurePrice, 1205), "12.05");
  EXPECT_EQ(FigureText(kFigureRate, 2000), "20");
  EXPECT_EQ(FigureText(kFigureCommission, -5), "-0.05");
  EXPECT_EQ(FigureText(kFigureDaysLeft, 12), "12");
}

TEST(LibraryRowsTest, PackedCellsKeepEveryTextWhole) {
  const std::vector<Text> cells = {
      "",
      Gbk("店铺 \"引号\" 'single' ; DROP TABLE items; --"),
      std::string("\x01\x02\t\r\n\x1f\x7f", 7),
      Text(200000, 'x'),  // a length that takes three bytes
      Gbk("中文标题"),
  };
  EXPECT_EQ(UnpackCells(PackCells(cells)), cells);
  // Bytes that are no GBK come back as "?", as every conversion does.
  EXPECT_EQ(UnpackCells(PackCells({std::string("a\xff"
                                               "b")})),
            std::vector<Text>{"a?b"});
  // A blob cut short keeps its whole cells.
  const std::string packed = PackCells({"abc", "defgh"});
  // Cutting two bytes leaves "defgh" incomplete, so only "abc" is returned; the last blob gives no
  // cells at all.
  EXPECT_EQ(UnpackCells(std::string_view(packed).substr(0, packed.size() - 2)), std::vector<Text>{"abc"});
  EXPECT_TRUE(UnpackCells("\xff\xff").empty());
}

TEST(LibraryTimeTest, LocalTimesRoundTripThroughSeconds) {
  const LocalTime times[] = {{1970, 1, 1, 0, 0, 0},
                             {2024, 2, 29, 23, 59, 59},
                             {2000, 3, 1, 12, 0, 0},
                             {2100, 12, 31, 1, 2, 3},
                             {1969, 12, 31, 23, 0, 0}};
  for (const LocalTime& t : times) {
    const LocalTime back = ToLocalTime(ToLibrarySeconds(t));
    EXPECT_EQ(std::tie(back.year, back.month, back.day, back.hour, back.minute, back.second),
              std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second))
        << t.year << "-" << t.month << "-" << t.day;
  }
  // Library seconds count from 1970-01-01 00:00:00 of the local fields with no zone offset: one
  // day and one second later is kSecondsPerDay + 1.
  EXPECT_EQ(ToLibrarySeconds({1970, 1, 2, 0, 0, 1}), kSecondsPerDay + 1);
  EXPECT_EQ(ToLibrarySeconds(kDay2) - ToLibrarySeconds(kDay1), kSecondsPerDay);
  // February 2024 has a 29th, so 28 February to 1 March is two days.
  EXPECT_EQ(ToLibrarySeconds({2024, 3, 1, 0, 0, 0}) - ToLibrarySeconds({2024, 2, 28, 0, 0, 0}), 2 * kSecondsPerDay);
}

TEST(LibraryFolderTest, FollowsTheXdgDataHomeRules) {
  const char* savedData = std::getenv("XDG_DATA_HOME");
  const char* savedHome = std::getenv("HOME");
  // Copies are taken before the loop because later setenv and unsetenv calls may change what
  // getenv's pointers point to; the restore below needs the old values.
  const std::string data = savedData ? savedData : "", home = savedHome ? savedHome : "";
  struct Case {
    const char* dataHome;  // nullptr: unset
    const char* home;
    std::string folder;
  } cases[] = {
      {"/data/me", "/home/me", "/data/me/marvane"},
      {"/data/me/", "/home/me", "/data/me/marvane"},
      {nullptr, "/home/me", "/home/me/.local/share/marvane"},
      {"", "/home/me", "/home/me/.local/share/marvane"},
      {"relative/path", "/home/me", "/home/me/.local/share/marvane"},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    // A trailing slash is dropped, an empty or relative XDG_DATA_HOME falls back to
    // HOME/.local/share, and with neither variable set the folder is empty.
    c.dataHome ? setenv("XDG_DATA_HOME", c.dataHome, 1) : unsetenv("XDG_DATA_HOME");
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    EXPECT_EQ(LibraryFolder(), c.folder) << (c.dataHome ? c.dataHome : "(unset)");
  }
  savedData ? setenv("XDG_DATA_HOME", data.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
  EXPECT_EQ(LibraryFilePath("/x/marvane"), "/x/marvane/library.sqlite");
}
