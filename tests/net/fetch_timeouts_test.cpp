// The fetchers' time-outs: the real values unless a test shortens them.
#include "net/fetch_timeouts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "fetch_test_support.h"
#include "net/winhttp_api_fetch.h"
#include "net/winhttp_object_fetch.h"
#include "net/wininet_fetch.h"
#include "raw_server.h"

namespace {

TEST(FetchTimeoutsTest, RealValuesUnlessATestLimitIsSet) {
  for (long real : {0L, 1000L, 15000L, 30000L, 120000L}) EXPECT_EQ(FetchTimeoutMs(real), real);
  SetFetchTimeoutLimitForTests(700);
  EXPECT_EQ(FetchTimeoutMs(15000), 700);
  EXPECT_EQ(FetchTimeoutMs(120000), 700);
  EXPECT_EQ(FetchTimeoutMs(500), 500);  // a shorter time-out of the caller's stays
  EXPECT_EQ(FetchTimeoutMs(0), 0);
  SetFetchTimeoutLimitForTests(0);
  EXPECT_EQ(FetchTimeoutMs(15000), 15000);
  EXPECT_EQ(FetchTimeoutMs(120000), 120000);
}

// Each fetcher gives up on a server that never answers within the limit,
// not after its own 15, 30 or 120 seconds.
TEST(FetchTimeoutsTest, TheThreeFetchersHonourTheLimit) {
  ScriptedReply silent;
  silent.holdOpen = true;
  const std::function<bool(const std::string&)> fetchers[] = {
      [](const std::string& url) { return WinHttpObjectFetch(url).empty(); },
      [](const std::string& url) { return WinHttpApiFetch(url).empty(); },
      [](const std::string& url) { return WinInetFetch(url).empty(); },
  };
  SetFetchTimeoutLimitForTests(600);
  for (const auto& fetch : fetchers) {
    RawServer server([silent](const std::string&) { return silent; });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(fetch(LoopbackUrl(server, "/")));
    const double seconds = SecondsSince(start);
    EXPECT_GE(seconds, 0.55);
    EXPECT_LT(seconds, 2.0);
  }
  SetFetchTimeoutLimitForTests(0);
}

}  // namespace
