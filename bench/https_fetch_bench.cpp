// 100 HTTPS pages fetched the way the ranking keyword harvest fetches them
// (WinInetFetch, the real address, the connection redirected to the sample
// platform whose TEST-ONLY CA is trusted next to the system's), side by side:
//   CaBundleReadForEveryFetch: every connection reads and parses the CA
//                              bundle again, as libcurl does by itself;
//   CaBundleParsedOnce:        the bundle is parsed once and kept.
// The CPU column is the whole process's CPU time (the sample platform's
// serving threads included) for the 100 pages.
#include <benchmark/benchmark.h>

#include <string>

#include "net/ca_bundle.h"
#include "net/wininet_fetch.h"
#include "sample_platform/program_connection.h"
#include "sample_platform/sample_platform.h"

namespace {

constexpr int kPages = 100;

SamplePlatform& Platform() {
  static SamplePlatform* platform = [] {
    auto* started = new SamplePlatform();
    if (started->Start()) ConnectProgramToSamplePlatform(*started);
    return started;
  }();
  return *platform;
}

void FetchPages(benchmark::State& state, bool kept) {
  if (!Platform().Running()) {
    state.SkipWithError("the sample platform did not start");
    return;
  }
  SetCaBundlesKept(kept);
  size_t bytes = 0;
  for (auto _ : state) {
    for (int p = 1; p <= kPages; ++p) {
      const std::string page =
          WinInetFetch("https://top.taobao.com/index.php?rank=focus&type=up&s=" + std::to_string(20 * (p - 1)));
      if (page.empty()) {
        state.SkipWithError("a page did not arrive");
        SetCaBundlesKept(true);
        return;
      }
      bytes += page.size();
    }
  }
  SetCaBundlesKept(true);
  state.SetItemsProcessed(state.iterations() * kPages);
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  state.SetLabel(std::to_string(kPages) + " pages");
}

void CaBundleReadForEveryFetch(benchmark::State& state) { FetchPages(state, false); }
void CaBundleParsedOnce(benchmark::State& state) { FetchPages(state, true); }

BENCHMARK(CaBundleReadForEveryFetch)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);
BENCHMARK(CaBundleParsedOnce)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
