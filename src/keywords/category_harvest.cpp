#include "keywords/category_harvest.h"

#include "keywords/category_page.h"
#include "keywords/keyword_state.h"
#include "keywords/keyword_status.h"
#include "net/winhttp_api_fetch.h"
#include "text/regex_matcher.h"
#include "text/text_ops.h"
#include "ui/dialogs.h"
#include "ui/window_thread.h"
#include "ui/worker.h"

namespace {

const Text& StartCaption() {
  static const Text caption = Gbk("开始采集");
  return caption;
}

const Text& StopCaption() {
  static const Text caption = Gbk("停止采集");
  return caption;
}

// Writes the corrected number back only when it differs, so the box's own
// change report ends there.
void KeepWithin(EditControl box, int high) {
  const int value = ToInt(box.GetText());
  if (value == 0) box.SetText("1");
  if (ToInt(box.GetText()) > high) box.SetText(IntToText(high));
}

// The collection's own end: the button offers a new collection and the
// status line says this one is complete. All in one carried operation,
// checked against the worker's token, so a click on "停止采集" lands either
// before it (the worker is ended and none of this happens) or after it (the
// caption is already "开始采集" and the click starts a new collection).
void EndOfCollection(ButtonControl collect, const Text& leafName) {
  RunControlOperation([&] {
    collect.SetCaption(StartCaption());
    // Nothing is left for a stop to end: the handle is this worker's, since
    // every other way it could have been replaced ends this worker first.
    CurrentKeywordState().categoryWorker.Release();
    ShowKeywordStatus(Gbk("【") + leafName + Gbk("】分类关键词采集完毕"));
  });
}

}  // namespace

void UpdateCategorySource(const KeywordToolControls& tool) {
  UpdateCategorySourceFrom(tool.categoryTable.ChosenIndex(), tool.dataSource.ChosenIndex(),
                           CurrentKeywordState().categorySource);
}

void RefreshCategoryTree(const KeywordToolControls& tool) {
  KeywordState& state = CurrentKeywordState();
  // The newest request wins: a refresh still waiting for its reply is ended
  // here, on the window thread, so its tree can no longer be shown.
  state.treeWorker.End();
  const Text url = CategoryTreeUrl(state.categorySource);
  state.treeWorker = StartWorker([tool, url](int64_t) { LoadCategoryTree(tool, url); });
}

void LoadCategoryTree(KeywordToolControls tool, const Text& url) {
  RegexMatcher matcher;
  const std::vector<CategoryTreeItem> items = BuildCategoryTree(matcher, WinHttpApiFetch(url));
  // Emptied and rebuilt in one operation once the reply is in.
  RunControlOperation([&] {
    tool.tree.DeleteAllItems();
    std::vector<int64_t> added(items.size(), 0);
    for (size_t i = 0; i < items.size(); ++i) {
      const int64_t parent = items[i].parent < 0 ? 0 : added[static_cast<size_t>(items[i].parent)];
      added[i] = tool.tree.AddItem(parent, items[i].text);
    }
  });
}

void CategoryTreeSelectionChanged(const KeywordToolControls& tool) {
  // Emptying the tree clears the selection too; that is no choice of the
  // user's.
  if (tool.tree.SelectedItem() == 0) return;
  const Text text = tool.tree.SelectedText();
  std::optional<std::vector<Text>> leaf = LeafFromItemText(text);
  if (!leaf) {
    ShowKeywordStatus(Gbk("请选择【") + text + Gbk("】类下的项目，后面有数字的！！！"));
    return;
  }
  CurrentKeywordState().selectedLeaf = *leaf;
  ShowKeywordStatus(Gbk("当前选择为【") + (*leaf)[0] + "-" + (*leaf)[1] + Gbk("】可以点击采集了"));
}

void CategoryPageCountChanged(const KeywordToolControls& tool) { KeepWithin(tool.pageCount, 5); }

void CategoryTopCountChanged(const KeywordToolControls& tool) { KeepWithin(tool.topCount, 100); }

void CategoryCollectClicked(const KeywordToolControls& handles) {
  KeywordToolControls tool = handles;
  const Text caption = tool.collect.Caption();
  KeywordState& state = CurrentKeywordState();
  if (caption == StartCaption()) {
    tool.collect.SetCaption(StopCaption());
    const int64_t pageCount = ToInt(tool.pageCount.GetText());
    state.categoryWorker = StartWorker([tool](int64_t pages) { CategoryKeywordHarvest(tool, pages); }, pageCount);
  } else if (caption == StopCaption()) {
    tool.collect.SetCaption(StartCaption());
    // Ends the collection for real: nothing more is fetched or listed.
    state.categoryWorker.End();
    state.categoryWorker.Release();
  }
}

void CategoryKeywordHarvest(KeywordToolControls tool, int64_t pageCount) {
  RegexMatcher matcher;
  std::vector<Text> leaf;
  RunControlOperation([&] { leaf = CurrentKeywordState().selectedLeaf; });
  if (leaf.size() < 2 || leaf[1].empty()) {
    ShowMessage(Gbk("你还没有选择子类，左边那个框的！！"));
    return;
  }
  RunControlOperation([&] { UpdateCategorySource(tool); });
  if (tool.categoryClearFirst.IsTicked()) tool.categoryList.DeleteAllRows();

  // The sub-category of the last page collected names the collection at
  // its end.
  Text leafName = leaf[0];
  for (int64_t p = 1; p <= pageCount; ++p) {
    // A new selection in the tree during the collection takes effect from
    // the next page on.
    CategorySource source;
    Text leafId;
    RunControlOperation([&] {
      const KeywordState& state = CurrentKeywordState();
      source = state.categorySource;
      leafName = state.selectedLeaf.empty() ? Text() : state.selectedLeaf[0];
      leafId = state.selectedLeaf.size() > 1 ? state.selectedLeaf[1] : Text();
    });
    const Text page = WinHttpApiFetch(CategoryKeywordPageUrl(source, leafId, p));
    SetClipboardText(page);
    const std::vector<std::vector<Text>> rows = CategoryKeywordCells(matcher, page);
    if (!rows.empty()) tool.categoryList.AppendNumberedRows(rows);
  }
  EndOfCollection(tool.collect, leafName);
}
