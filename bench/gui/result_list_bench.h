#pragma once
#include <array>
// What the benchmarks of the result lists share: rows shaped like a search's
// for both lists, a fresh program with recorded dialogs for each benchmark,
// and the step counters reported the same way.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/program_state.h"
#include "bench_program.h"
#include "highcommission/high_commission_state.h"
#include "text/text_ops.h"
#include "ui/dialogs.h"
#include "ui/list_control.h"
#include "ui/recorded_dialogs.h"
#include "ui/worker.h"
#include "union/union_search_pages.h"
#include "union/union_tab.h"
#include "window_step_meter.h"

namespace result_list_bench {

inline constexpr int kStepTimeoutMs = 300000;
inline constexpr int kFillChunk = 10000;

// How the union rows' titles differ.
enum class Titles {
  kRepeated,        // title i ends in i % 97
  kDifferentEnds,   // title i ends in i
  kDifferentStarts  // title i starts with five words chosen by i (DifferentStartsTitle)
};

// Twenty words whose first characters all read differently, so that titles
// made of them sort as their words do, word by word.
inline const std::vector<Text>& TitleWords() {
  static const std::vector<Text> words = [] {
    std::vector<Text> gbk;
    for (const char* word : {"网红", "阿胶", "皮衣", "白色", "长款", "日系", "大码", "儿童", "蕾丝", "防晒",
                             "高腰", "韩版", "欧美", "加绒", "开衫", "棉麻", "亲子", "男士", "丝绸", "透气"})
      gbk.push_back(Gbk(word));
    return gbk;
  }();
  return words;
}
inline constexpr int kTitleWords = 5;
inline constexpr int64_t kTitleWordChoices = 20LL * 20 * 20 * 20 * 20;

// The words of title i: the digits of i * 7919 (a prime, so no two titles
// below kTitleWordChoices share them) in base 20, the first word first.
inline std::array<int, kTitleWords> DifferentStartsWords(int i) {
  int64_t choice = i * int64_t{7919} % kTitleWordChoices;
  std::array<int, kTitleWords> words{};
  for (int w = kTitleWords - 1; w >= 0; --w, choice /= 20) words[w] = static_cast<int>(choice % 20);
  return words;
}

inline Text DifferentStartsTitle(int i) {
  Text title;
  for (int word : DifferentStartsWords(i)) title += TitleWords()[word];
  return title + Gbk("连衣裙中长款雪纺裙");
}

// Union rows shaped like a search's: 12 cells of typical lengths, all
// different but for the titles, as `titles` says. With `distinctIds` above 0
// the item ids repeat, scattered over the list: only that many differ.
inline std::vector<std::vector<Text>> SamplePage(int first, int count, int distinctIds = 0,
                                                 Titles titles = Titles::kRepeated) {
  std::vector<std::vector<Text>> rows;
  rows.reserve(count);
  for (int i = first; i < first + count; ++i) {
    const Text id = IntToText(520000000000 + (distinctIds > 0 ? (i * int64_t{7919}) % distinctIds : i));
    const Text title = titles == Titles::kDifferentStarts
                           ? DifferentStartsTitle(i)
                           : Gbk("2016夏季新款韩版修身显瘦连衣裙中长款雪纺裙") +
                                 IntToText(titles == Titles::kDifferentEnds ? i : i % 97);
    rows.push_back({Gbk("小店铺旗舰店"), title, id, IntToText(i % 5000), IntToText(i % 9000) + ".90",
                    IntToText(i % 4321), "129.00", IntToText(i % 60) + ".90", "10.00",
                    "https://detail.tmall.com/item.htm?id=" + id,
                    "http://img.alicdn.com/bao/uploaded/i1/TB1x" + id + ".jpg", Gbk("当前主题没有天数")});
  }
  return rows;
}

// High-commission rows, columns 1 to 13. Every third title (i % 3 == 0) is
// an earphone's.
inline std::vector<std::vector<Text>> HighCommissionPage(int first, int count) {
  std::vector<std::vector<Text>> rows;
  rows.reserve(count);
  for (int i = first; i < first + count; ++i) {
    const Text id = IntToText(520000000000 + i);
    rows.push_back({Gbk("小店铺旗舰店"), "129.00", IntToText(i % 60) + ".95", "45.5", IntToText(i % 45), "30.5",
                    IntToText(i % 5000), IntToText(i % 9000) + ".5", IntToText(i % 700),
                    Gbk(i % 3 ? "2016夏季新款韩版修身显瘦连衣裙" : "蓝牙耳机无线运动") + IntToText(i % 97),
                    "http://item.taobao.com/item.htm?id=" + id,
                    "http://img.alicdn.com/bao/uploaded/i1/TB1x" + id + ".jpg", id});
  }
  return rows;
}

inline size_t TextBytes(const std::vector<std::vector<Text>>& rows) {
  size_t bytes = 0;
  for (const auto& row : rows)
    for (const Text& cell : row) bytes += cell.size();
  return bytes;
}

inline void WaitFor(const std::function<bool()>& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A fresh program for one benchmark: empty program-wide records, recorded
// dialogs, MainWindow shown. Taken down with every worker ended and the
// records released, so a million rows do not stay behind for the next one.
class Bench {
 public:
  Bench() : dialogs_(std::make_shared<RecordedDialogs>()) {
    BenchApplication();
    InstallDialogs(dialogs_);
    if (ProgramStateExists()) ReleaseProgramState();
    CreateProgramState();
    program_.emplace();
    folder_ = std::filesystem::temp_directory_path() / ("marvane_result_lists_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
  }
  ~Bench() {
    EndEveryWorker();
    WaitFor([] { return LiveWorkerCount() == 0; });
    program_.reset();
    ResetHighCommissionState();
    ReleaseProgramState();
    std::filesystem::remove_all(folder_);
  }

  const Window& main() const { return program_->main; }
  RecordedDialogs& dialogs() { return *dialogs_; }
  const std::filesystem::path& folder() const { return folder_; }
  template <class W>
  W* Find(const char* name) const {
    return program_->widget->findChild<W*>(QString::fromUtf8(name));
  }
  void Click(const char* name) const { Find<QAbstractButton>(name)->click(); }
  void ChooseMenuEntry(const char* menu, const char* entry) const {
    for (QAction* action : Find<QMenu>(menu)->actions())
      if (action->objectName() == QString::fromUtf8(entry)) action->trigger();
  }
  // The number of text bytes filled in.
  size_t Fill(ListControl list, int total, bool union_, int distinctIds = 0, Titles titles = Titles::kRepeated) const {
    size_t bytes = 0;
    for (int at = 0; at < total; at += kFillChunk) {
      const auto page = union_ ? SamplePage(at, std::min(kFillChunk, total - at), distinctIds, titles)
                               : HighCommissionPage(at, std::min(kFillChunk, total - at));
      bytes += TextBytes(page);
      list.AppendNumberedRows(page);
    }
    QCoreApplication::processEvents();
    return bytes;
  }
  // The union snapshot as the end of a run takes it.
  void EndUnionRun() const {
    UnionTab tab(main());
    WorkerHandle worker = StartWorker([tab](int64_t) mutable { FinishUnionRun(tab, Gbk("处理完毕...")); });
    WaitFor([&] { return worker.Finished(); });
  }
  // A finished step's message, or "".
  Text LastMessage() const {
    const auto calls = dialogs_->CallsOf(RecordedDialogs::Kind::Message);
    return calls.empty() ? Text() : calls.back().text;
  }

 private:
  std::shared_ptr<RecordedDialogs> dialogs_;
  std::optional<Program> program_;
  std::filesystem::path folder_;
};

inline void Report(benchmark::State& state, const WindowStepMeter::Result& step) {
  if (!step.done) state.SkipWithError("the step did not finish in time");
  state.SetIterationTime(step.wallMs / 1000);
  state.counters["wall_ms"] = step.wallMs;
  state.counters["window_cpu_ms"] = step.windowCpuMs;
  state.counters["gap_ms"] = step.gapMs;
  state.counters["wall_gap_ms"] = step.wallGapMs;
  state.counters["peak_rss_MB"] = step.peakRssMb;
  double load[1] = {0};
  if (getloadavg(load, 1) == 1) state.counters["load1"] = load[0];
}

inline bool NoWorkerLeft() { return LiveWorkerCount() == 0; }

}  // namespace result_list_bench
