#include "results/union_list_filter.h"

#include <chrono>

#include "results/union_filter_rules.h"
#include "ui/edit_control.h"
#include "ui/window_thread.h"
#include "union/union_state.h"

namespace {

// How long one carried operation of a range-filter run may hold the window
// thread. Items are still decided one by one with the controls read afresh
// for each; the window thread simply handles no event inside one operation,
// so the user's changes land between operations, as they would between
// items, and the window stays responsive.
constexpr auto kRangeSliceBudget = std::chrono::milliseconds(8);
constexpr size_t kItemsBetweenClockReads = 64;

// The range filters' decision for one item, reading the radios and bounds as
// they stand now (window thread). Returns how many times to append it.
int RangeAppends(const UnionTab& tab, int mode, const UnionSnapshot& snapshot, size_t index) {
  if (mode == 3) {
    return WithinBounds(snapshot.Cell(index, kUnionDaysLeftColumn), tab.daysLow.GetText(), tab.daysHigh.GetText()) ? 1
                                                                                                                   : 0;
  }
  // Each radio's bounds are read only when that radio is checked, in the
  // order commission, payout, both.
  AmountFilterChoice choice;
  choice.commissionMode = tab.commissionMode.IsTicked();
  choice.payoutMode = tab.payoutMode.IsTicked();
  choice.bothMode = tab.bothMode.IsTicked();
  if (choice.commissionMode || choice.bothMode) {
    choice.commissionLow = tab.commissionLow.GetText();
    choice.commissionHigh = tab.commissionHigh.GetText();
  }
  if (choice.payoutMode || choice.bothMode) {
    choice.payoutLow = tab.payoutLow.GetText();
    choice.payoutHigh = tab.payoutHigh.GetText();
  }
  return AmountFilterAppends(choice, snapshot.Cell(index, kUnionCommissionColumn),
                             snapshot.Cell(index, kUnionCommissionPaidColumn));
}

void RunRangeFilter(const UnionTab& tab, int mode) {
  ListControl(tab.list).DeleteAllRows();
  size_t count = 0;
  RunControlOperation([&] { count = CurrentUnionState().snapshot.rows.size(); });
  size_t next = 0;
  while (next < count) {
    RunControlOperation([&] {
      const UnionSnapshot& snapshot = CurrentUnionState().snapshot;
      // A search that completed meanwhile may have put a shorter snapshot in
      // place; its entries past the end no longer exist.
      const size_t end = std::min(count, snapshot.rows.size());
      std::vector<SharedCellRow> rows;
      const auto deadline = std::chrono::steady_clock::now() + kRangeSliceBudget;
      while (next < end) {
        const int appends = RangeAppends(tab, mode, snapshot, next);
        for (int k = 0; k < appends; ++k) rows.push_back(snapshot.rows[next]);
        ++next;
        if (next % kItemsBetweenClockReads == 0 && std::chrono::steady_clock::now() >= deadline) break;
      }
      if (next >= end) next = count;
      // Nothing can look at the list inside this operation, so one insertion
      // at its end shows the same rows, numbers and order as one per item.
      ListControl(tab.list).AppendNumberedSharedRows(rows);
    });
  }
}

void RunKeywordFilter(const UnionTab& tab) {
  EditControl box(tab.main, "编辑框_过滤关键词");
  const std::vector<Text> keywords = SplitFilterKeywords(box.GetText());
  // The titles are matched while the window waits, still painting; the
  // list is then rebuilt in one step from the snapshot's shared rows.
  std::vector<SharedCellRow> kept;
  const auto match = [&](const UnionSnapshot& snapshot) {
    for (size_t i = 0; i < snapshot.rows.size(); ++i) {
      if (!TitleHoldsAnyKeyword(snapshot.Cell(i, kUnionTitleColumn), keywords)) kept.push_back(snapshot.rows[i]);
    }
  };
  if (OnWindowThread()) {
    // Nothing can replace the snapshot while the window waits: input and
    // control operations wait with it.
    const UnionSnapshot& snapshot = CurrentUnionState().snapshot;
    RunOffWindowThread([&] { match(snapshot); });
  } else {
    UnionSnapshot snapshot;
    RunControlOperation([&] { snapshot = CurrentUnionState().snapshot; });
    match(snapshot);
  }
  RunControlOperation([&] {
    ListControl(tab.list).DeleteAllRows();
    ListControl(tab.list).AppendNumberedSharedRows(kept);
  });
}

}  // namespace

std::vector<Text> SnapshotRowCells(const UnionSnapshot& s, size_t index) {
  std::vector<Text> cells;
  cells.reserve(kUnionSnapshotColumns);
  for (int column = 1; column <= kUnionSnapshotColumns; ++column) cells.emplace_back(s.Cell(index, column));
  return cells;
}

void AppendSnapshotRow(const UnionTab& tab, size_t index) {
  RunControlOperation([&] {
    const UnionSnapshot& snapshot = CurrentUnionState().snapshot;
    if (index < snapshot.rows.size()) {
      ListControl(tab.list).AppendNumberedSharedRows({snapshot.rows[index]});
    } else {
      ListControl(tab.list).AppendNumberedRow(SnapshotRowCells(snapshot, index));
    }
  });
}

void FilterUnionList(const UnionTab& tab, int mode) {
  if (mode == 1) {
    RunKeywordFilter(tab);
  } else if (mode == 2 || mode == 3) {
    RunRangeFilter(tab, mode);
  }
}

void RestoreUnionList(const UnionTab& tab) {
  RunControlOperation([&] {
    ListControl(tab.list).DeleteAllRows();
    ListControl(tab.list).AppendNumberedSharedRows(CurrentUnionState().snapshot.rows);
  });
}
