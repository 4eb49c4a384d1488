// The ID / 序号 column of both result lists keeps its designed 50 pixels and
// widens once the row numbers need more, so "1000" never shows as "1…".
#include <gtest/gtest.h>

#include "ui/qt/list_view.h"
#include "ui/qt_application.h"
#include "windows/main_window.h"

namespace {

TEST(ResultListNumbersTest, BothResultListsWidenTheirNumberColumn) {
  EnsureQtApplication();
  MainWindow main;
  for (const char* name : {"超级列表框_采集信息", "超级列表框1"}) {
    SCOPED_TRACE(name);
    auto* list = main.findChild<ListView*>(QString::fromUtf8(name));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->columnWidth(0), 50);
    list->listModel()->AppendRows(std::vector<std::vector<Text>>(1000, std::vector<Text>{"x"}), true);
    const QModelIndex last = list->model()->index(999, 0);
    ASSERT_EQ(last.data().toString(), QStringLiteral("1000"));
    EXPECT_GE(list->columnWidth(0), list->sizeHintForIndex(last).width());
    EXPECT_GT(list->columnWidth(0), 50);
  }
}

}  // namespace
