// One union result page of 40 items, side by side:
//   whole_page:  reply bytes to the 40 rows' cells, as a search run does it
//                for every page (decode to GBK, eleven extractions, title
//                clean-up, cells of columns 1 to 12);
//   extraction:  the eleven extractions alone over the decoded page;
//   decode:      the reply bytes to the GBK page alone.
// Like the run, each keeps one matcher for all its pages, and it alternates
// two different replies so that every page's conversion for matching is
// counted. Goal: the whole page well under 1 ms.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "affiliate_reply_maker.h"
#include "text/regex_matcher.h"
#include "union/union_page.h"

namespace {

// Two 40-item replies with different bytes (the second with percent escapes).
const std::array<std::string, 2>& Replies() {
  static const std::array<std::string, 2> replies = {MakeAffiliateReply({.items = 40}),
                                                     MakeAffiliateReply({.items = 40, .percentSigns = true})};
  return replies;
}

// Both pages must give their 40 rows before any time means anything.
bool Checked(benchmark::State& state) {
  for (const std::string& reply : Replies()) {
    if (ExtractUnionPage(DecodeUnionReply(reply)).RowCount() != 40) {
      state.SkipWithError("a page does not give 40 rows");
      return false;
    }
  }
  state.SetLabel("reply " + std::to_string(Replies()[0].size() / 1024) + " KB");
  return true;
}

void SetCounters(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * 40);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Replies()[0].size()));
}

void WholePage(benchmark::State& state) {
  if (!Checked(state)) return;
  RegexMatcher matcher;
  UnionPageFields fields;
  std::vector<std::vector<Text>> rows;
  size_t next = 0;
  for (auto _ : state) {
    const Text page = DecodeUnionReply(Replies()[next++ % 2]);
    ExtractUnionPage(matcher, page, fields);
    rows.clear();
    for (size_t j = 0; j < fields.RowCount(); ++j) rows.push_back(UnionRowCells(fields, j, false));
    benchmark::DoNotOptimize(rows.data());
  }
  SetCounters(state);
}
BENCHMARK(WholePage)->Unit(benchmark::kMicrosecond);

void Extraction(benchmark::State& state) {
  if (!Checked(state)) return;
  const std::array<Text, 2> pages = {DecodeUnionReply(Replies()[0]), DecodeUnionReply(Replies()[1])};
  RegexMatcher matcher;
  UnionPageFields fields;
  size_t next = 0;
  for (auto _ : state) {
    ExtractUnionPage(matcher, pages[next++ % 2], fields);
    benchmark::DoNotOptimize(fields.fields.data());
  }
  SetCounters(state);
}
BENCHMARK(Extraction)->Unit(benchmark::kMicrosecond);

void Decode(benchmark::State& state) {
  if (!Checked(state)) return;
  size_t next = 0;
  for (auto _ : state) {
    const Text page = DecodeUnionReply(Replies()[next++ % 2]);
    benchmark::DoNotOptimize(page.data());
  }
  SetCounters(state);
}
BENCHMARK(Decode)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
