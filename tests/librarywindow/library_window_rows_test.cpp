// The 选品库 list's model on its own: Qt's model checks while rows arrive a
// page at a time, and how the figures read.
#include "app/library_window_rows.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "library/library_time.h"
#include "ui/qt_application.h"

namespace {

FoundItem Item(int64_t id, std::optional<int64_t> price, std::optional<int64_t> pickedPrice) {
  FoundItem item;
  item.itemId = id;
  item.title = Gbk("标题");
  item.figures[kFigurePrice] = price;
  if (pickedPrice) {
    item.pickedAt = 0;
    item.pickedFigures[kFigurePrice] = pickedPrice;
  }
  return item;
}

TEST(LibraryRowsTest, FiguresReadAsTheListShowsThem) {
  struct Case {
    std::optional<int64_t> price, picked;
    const char* shownPrice;
    const char* shownChange;
    const char* exportedChange;
  };
  const Case cases[] = {
      {1290, 1500, "12.90", "-2.10", "-2.10"}, {1500, 1290, "15.00", "+2.10", "2.10"}, {5, 5, "0.05", "0.00", "0.00"},
      {std::nullopt, 100, "", "", ""},         {100, std::nullopt, "1.00", "", ""},
  };
  for (const Case& c : cases) {
    const FoundItem item = Item(1, c.price, c.picked);
    EXPECT_EQ(LibraryCellText(item, LibraryColumnId::kPrice, true), c.shownPrice);
    EXPECT_EQ(LibraryCellText(item, LibraryColumnId::kPriceChange, true), c.shownChange);
    EXPECT_EQ(LibraryCellText(item, LibraryColumnId::kPriceChange, false), c.exportedChange);
  }
  EXPECT_EQ(HundredthsText(-5), "-0.05");
  EXPECT_EQ(LibraryTimeText(ToLibrarySeconds({2024, 3, 1, 9, 5, 0})), "2024-03-01 09:05");
}

TEST(LibraryRowsTest, PagesArriveAndTheViewAsksForMoreOnlyWhenThereIsMore) {
  EnsureQtApplication();
  LibraryRowsModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QSignalSpy wanted(&model, &LibraryRowsModel::MoreWanted);
  model.Restart(true);
  EXPECT_EQ(model.columnCount(), 14);
  EXPECT_FALSE(model.canFetchMore({}));  // the first page is on its way
  std::vector<LibraryRow> page;
  for (int k = 0; k < 3; ++k) page.push_back(MakeLibraryRow(Item(k + 1, 100 * k, 100)));
  model.AppendRows(page, true);
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.index(2, 3).data().toString(), QStringLiteral("2.00"));   // 价格
  EXPECT_EQ(model.index(2, 5).data().toString(), QStringLiteral("+1.00"));  // 价格变化
  // The tester may have asked for the next page already; however often the
  // view asks before it comes, it is asked for once.
  model.fetchMore({});
  model.fetchMore({});
  EXPECT_EQ(wanted.count(), 1);
  EXPECT_FALSE(model.canFetchMore({}));
  model.AppendRows(page, false);
  EXPECT_EQ(model.rowCount(), 6);
  EXPECT_FALSE(model.canFetchMore({}));
  model.Restart(false);
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.columnCount(), 9);
}

}  // namespace
