// What the three fetchers share underneath: TLS with the trusted-CA seam, the
// reply size limit, and stopping and pausing through the worker token.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "net/fetch_test_support.h"
#include "net/http_exchange.h"
#include "net/test_pki.h"
#include "net/winhttp_api_fetch.h"
#include "net/winhttp_object_fetch.h"
#include "net/wininet_fetch.h"
#include "net/worker_token.h"

namespace {

// Fixture for one TLS server that both secure.example:443 and other.example:443 are routed to.
// Members are built in declaration order and destroyed in reverse: server_ stops first, then pki_
// goes, and reset_ clears the redirects and extra CA last.
class TlsTest : public ::testing::Test {
 protected:
  // The certificate is issued for secure.example only, so other.example reaches the same server
  // but fails the name check.
  TlsTest() : pki_({"secure.example"}), server_([](const std::string&) { return Ok("secure body"); }, pki_.serverTls) {
    RedirectHost("secure.example", 443, server_.port());
    RedirectHost("other.example", 443, server_.port());
  }
  RedirectReset reset_;
  TestPki pki_;
  RawServer server_;
};

// One request per fetcher is expected, three in all. Each must carry the URL's path and query and
// the real host name as its first header line, not the loopback address the seam routes to.
TEST_F(TlsTest, TrustedThroughTheSeamTheRealHostNameIsServed) {
  ASSERT_TRUE(TrustExtraCa(pki_.caPem));
  for (const Fetcher& fetcher : kFetchers)
    EXPECT_EQ(fetcher.fetch("https://secure.example/p?q=1"), "secure body") << fetcher.name;
  ASSERT_EQ(server_.Requests().size(), 3u);
  for (const std::string& request : server_.Requests()) {
    EXPECT_EQ(RequestLine(request), "GET /p?q=1 HTTP/1.1");
    EXPECT_EQ(RequestHeaderLines(request).at(0), "Host: secure.example");
  }
}

// Both failures happen in the handshake, before any request, so the server records nothing. The
// last part checks the status text that WinHttpApiFetch writes for a failed send.
TEST_F(TlsTest, UntrustedOrMisnamedCertificatesFail) {
  for (const Fetcher& fetcher : kFetchers)
    EXPECT_EQ(fetcher.fetch("https://secure.example/"), "") << fetcher.name << " untrusted";
  ASSERT_TRUE(TrustExtraCa(pki_.caPem));
  for (const Fetcher& fetcher : kFetchers)
    EXPECT_EQ(fetcher.fetch("https://other.example/"), "") << fetcher.name << " misnamed";
  EXPECT_TRUE(server_.Requests().empty());

  Text statusText;
  WinHttpApiOptions options;
  options.statusText = &statusText;
  EXPECT_EQ(WinHttpApiFetch("https://other.example/", options), "");
  EXPECT_EQ(statusText, Gbk("711 发送请求失败!"));
}

// TrustExtraCa also takes a path to a PEM file.
TEST_F(TlsTest, ExtraCaFromAFile) {
  const std::string path = ::testing::TempDir() + "marvane_test_ca.pem";
  std::ofstream(path) << pki_.caPem;
  EXPECT_TRUE(TrustExtraCa(path));
  EXPECT_EQ(WinHttpObjectFetch("https://secure.example/"), "secure body");
  std::remove(path.c_str());

  // Refused inputs leave the trusted CA as it was.
  EXPECT_FALSE(TrustExtraCa(path));
  // Neither the deleted path nor text that is no certificate is accepted, and the previous CA
  // stays in force, as the fetch after them shows.
  EXPECT_FALSE(TrustExtraCa("-----BEGIN NOTHING-----"));
  EXPECT_EQ(WinHttpObjectFetch("https://secure.example/"), "secure body");
  // An empty string is accepted and drops the extra CA, so the same fetch then fails verification.
  EXPECT_TRUE(TrustExtraCa(""));
  EXPECT_EQ(WinHttpObjectFetch("https://secure.example/"), "");
}

// The bundle the seam hands out is libcurl's default CA file followed by the test CA. The test
// checks the end against the test PEM and the start against the system file.
TEST(TrustedCaTest, TheExtraCaIsAddedToTheSystemCasNotInsteadOfThem) {
  RedirectReset reset;
  const TestPki pki({"secure.example"});
  EXPECT_EQ(CurrentHostRedirect().caBundle, nullptr);
  ASSERT_TRUE(TrustExtraCa(pki.caPem));
  const auto bundle = CurrentHostRedirect().caBundle;
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->substr(bundle->size() - pki.caPem.size()), pki.caPem);

  std::string system;
  CURL* curl = curl_easy_init();
  char* path = nullptr;
  // CURLINFO_CAINFO gives libcurl's built-in default CA path, which may be null. Then `system`
  // stays empty and the test skips.
  if (curl_easy_getinfo(curl, CURLINFO_CAINFO, &path) == CURLE_OK && path) {
    std::ostringstream contents;
    contents << std::ifstream(path, std::ios::binary).rdbuf();
    system = contents.str();
  }
  curl_easy_cleanup(curl);
  if (system.empty()) GTEST_SKIP() << "no system CA file on this machine";
  EXPECT_EQ(bundle->substr(0, system.size()), system);
}

// endless has no Content-Length and streams 32 MiB past the limit until close. declared announces
// 100 MiB (104857600 is 100 << 20) and streams that much.
TEST(ReplyLimitTest, RepliesOverTheLimitAreCutOffAndFail) {
  ScriptedReply endless = Reply("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
  endless.streamBytes = kMaxReplyBytes + (32u << 20);
  ScriptedReply declared = Reply("HTTP/1.1 200 OK\r\nContent-Length: 104857600\r\n\r\n");
  declared.streamBytes = size_t{100} << 20;
  for (const Fetcher& fetcher : kFetchers) {
    {
      RawServer server([&](const std::string&) { return endless; });
      EXPECT_EQ(fetcher.fetch(LoopbackUrl(server, "/")), "") << fetcher.name;
      // The fetch stopped reading at the limit. What the sender's and the
      // receiver's socket buffers hold on loopback comes on top: up to 4 and
      // 6 MiB with Linux's default maximums, and a slow reader (a busy
      // machine, the thread checker's build) lets them fill.
      EXPECT_LT(server.FillerSent(), kMaxReplyBytes + (12u << 20)) << fetcher.name;
    }
    {
      RawServer server([&](const std::string&) { return declared; });
      EXPECT_EQ(fetcher.fetch(LoopbackUrl(server, "/")), "") << fetcher.name;
      // The declared length alone is enough to refuse the reply, so well under 8 MiB of filler
      // leaves the server.
      EXPECT_LT(server.FillerSent(), size_t{8} << 20) << fetcher.name;
    }
  }
  // Besides the status text, a reply cut off at the limit must leave the caller's body empty, not
  // "stale" and not a partial body.
  Text statusText;
  Bytes body = "stale";
  WinHttpApiOptions options;
  options.statusText = &statusText;
  options.responseBody = &body;
  RawServer server([&](const std::string&) { return endless; });
  EXPECT_EQ(WinHttpApiFetch(LoopbackUrl(server, "/"), options), "");
  EXPECT_EQ(statusText, Gbk("713 读取数据失败!"));
  EXPECT_EQ(body, "");
}

// The limit is inclusive: kMaxReplyBytes of filler, all 'x', arrive intact with none cut off.
TEST(ReplyLimitTest, AReplyOfExactlyTheLimitArrivesWhole) {
  ScriptedReply full = Reply("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kMaxReplyBytes) + "\r\n\r\n");
  full.streamBytes = kMaxReplyBytes;
  RawServer server([&](const std::string&) { return full; });
  const Bytes body = WinHttpObjectFetch(LoopbackUrl(server, "/"));
  EXPECT_EQ(body.size(), kMaxReplyBytes);
  EXPECT_EQ(body.find_first_not_of('x'), std::string::npos);
}

// Runs `fetch` on a worker thread that has `token` as its current token.
class Worker {
 public:
  // thread_ is the last member, so result_, done_ and finished_ exist before the thread starts.
  // finished_ is set before done_, and the test reads it only after Join.
  Worker(std::shared_ptr<WorkerToken> token, std::function<std::string()> fetch)
      : thread_([this, token, fetch] {
          WorkerToken::SetCurrent(token);
          result_ = fetch();
          finished_ = std::chrono::steady_clock::now();
          done_ = true;
        }) {}
  // Joins a thread the test never joined, for example after an ASSERT returned early, so the
  // lambda cannot outlive the members it writes.
  ~Worker() {
    if (thread_.joinable()) thread_.join();
  }
  std::string Join() {
    thread_.join();
    return result_;
  }
  // done_ is atomic because the test polls it while the worker thread runs.
  bool done() const { return done_; }
  std::chrono::steady_clock::time_point finished() const { return finished_; }

 private:
  std::string result_;
  std::atomic<bool> done_{false};
  std::chrono::steady_clock::time_point finished_;
  std::thread thread_;
};

// silent never answers; trickle declares 100000 bytes and sends one every 20 ms. Both keep the
// fetch waiting, and End must free it within 100 ms of the call.
TEST(WorkerStopTest, AnEndedWorkersFetchStopsWithin100Milliseconds) {
  ScriptedReply silent;
  silent.holdOpen = true;
  ScriptedReply trickle = Reply("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
  trickle.trickleMs = 20;
  double slowest = 0;
  int round = 0;
  for (const Fetcher& fetcher : kFetchers) {
    for (const ScriptedReply& reply : {silent, trickle}) {
      // Staggered, so the end falls at different points of the transfer's waits.
      const auto runFor = std::chrono::milliseconds(150 + 7 * round++);
      RawServer server([reply](const std::string&) { return reply; });
      const std::string url = LoopbackUrl(server, "/");
      auto token = std::make_shared<WorkerToken>();
      Worker worker(token, [&] { return fetcher.fetch(url); });
      std::this_thread::sleep_for(runFor);
      // Makes sure the fetch is still running when End is called, or the timing below would
      // measure nothing.
      ASSERT_FALSE(worker.done()) << fetcher.name;
      const auto ended = std::chrono::steady_clock::now();
      token->End();
      EXPECT_EQ(worker.Join(), "") << fetcher.name;
      const double ms = std::chrono::duration<double, std::milli>(worker.finished() - ended).count();
      EXPECT_LT(ms, 100.0) << fetcher.name;
      slowest = std::max(slowest, ms);
    }
  }
  // Writes the slowest stop to the test report as well as to stdout.
  RecordProperty("slowest_stop_ms", std::to_string(slowest));
  std::printf("slowest stop after End: %.1f ms\n", slowest);
}

// The token is ended before the worker starts, so no fetch may connect and the headers
// out-parameter keeps its old value. The 50 ms sleep gives a late connection time to show up in
// Requests().
TEST(WorkerStopTest, AnEndedWorkerDoesNotStartAFetch) {
  RawServer server([](const std::string&) { return Ok("never"); });
  const std::string url = LoopbackUrl(server, "/");
  auto token = std::make_shared<WorkerToken>();
  token->End();
  Text headers = "X-A: 1";
  Worker worker(token, [&] {
    WinHttpObjectOptions options;
    options.headers = &headers;
    std::string all = WinHttpObjectFetch(url, options);
    for (const Fetcher& fetcher : kFetchers) all += fetcher.fetch(url);
    return all;
  });
  EXPECT_EQ(worker.Join(), "");
  EXPECT_EQ(headers, "X-A: 1");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(server.Requests().empty());
}

// A token paused before the fetch holds it back. After 150 ms nothing has arrived, and Resume
// releases exactly one request per fetcher.
TEST(WorkerStopTest, APausedWorkerFetchesOnlyAfterResume) {
  for (const Fetcher& fetcher : kFetchers) {
    RawServer server([](const std::string&) { return Ok("after resume"); });
    const std::string url = LoopbackUrl(server, "/");
    auto token = std::make_shared<WorkerToken>();
    token->Pause();
    Worker worker(token, [&] { return fetcher.fetch(url); });
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_FALSE(worker.done()) << fetcher.name;
    EXPECT_TRUE(server.Requests().empty()) << fetcher.name;
    token->Resume();
    EXPECT_EQ(worker.Join(), "after resume") << fetcher.name;
    EXPECT_EQ(server.Requests().size(), 1u) << fetcher.name;
  }
}

// End also wakes a worker blocked in a pause, and it returns "" without sending.
TEST(WorkerStopTest, EndingAPausedWorkerReturnsWithoutFetching) {
  RawServer server([](const std::string&) { return Ok("never"); });
  const std::string url = LoopbackUrl(server, "/");
  auto token = std::make_shared<WorkerToken>();
  token->Pause();
  Worker worker(token, [&] { return WinHttpApiFetch(url); });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  token->End();
  EXPECT_EQ(worker.Join(), "");
  EXPECT_TRUE(server.Requests().empty());
}

// Holds a server's reply back until the test lets it go.
class Gate {
 public:
  // The flag is set under the lock and the notify happens after it is released. Wait's predicate
  // also covers Open coming before Wait.
  void Open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex_);
    // Bounded at 5 s, so a server thread whose gate is never opened still finishes.
    opened_.wait_for(lock, std::chrono::seconds(5), [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

// Waits (boundedly) until the server has recorded `count` requests.
bool AwaitRequests(const RawServer& server, size_t count) {
  // Polls every 2 ms and gives up after 5 s.
  const auto start = std::chrono::steady_clock::now();
  while (server.Requests().size() < count) {
    if (SecondsSince(start) > 5) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// A redirect that arrives right after the worker was ended or paused: the
// reply comes while the transfer waits for it, and the next request would go
// out at once, on the same connection, unless the token is read just before
// it.
class LateRedirectTest : public ::testing::Test {
 protected:
  // RawServer serves on one thread, so gate_.Wait holds the whole server until the test opens it.
  // The 302 is kept alive, so the redirect's request would come on the same connection. gate_ is
  // declared before server_, so it exists before the server thread can use it and outlives it.
  LateRedirectTest()
      : server_([this](const std::string& request) {
          if (RequestLine(request).find(" /start ") == std::string::npos) return Ok("final");
          gate_.Wait();
          ScriptedReply moved = Reply("HTTP/1.1 302 Found\r\nLocation: /final\r\nContent-Length: 0\r\n\r\n");
          moved.keepAlive = true;
          return moved;
        }) {}
  // Opens the gate before server_ is destroyed, so its joining destructor does not wait out a
  // held-back reply for up to 5 s.
  ~LateRedirectTest() override { gate_.Open(); }
  std::string Url() const { return LoopbackUrl(server_, "/start"); }

  Gate gate_;
  RawServer server_;
};

// The first request is in before End, so the redirect arrives only after the token ended. If a
// second request went out anyway, its text is printed.
TEST_F(LateRedirectTest, AnEndedWorkerDoesNotFollowIt) {
  auto token = std::make_shared<WorkerToken>();
  Worker worker(token, [&] { return WinHttpObjectFetch(Url()); });
  ASSERT_TRUE(AwaitRequests(server_, 1));
  token->End();
  gate_.Open();
  EXPECT_EQ(worker.Join(), "");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_EQ(server_.Requests().size(), 1u) << server_.Requests().back();
}

// After 200 ms paused there is still only the first request. Resume sends the follow-up to /final
// on the held connection.
TEST_F(LateRedirectTest, APausedWorkerFollowsItOnlyAfterResume) {
  auto token = std::make_shared<WorkerToken>();
  Worker worker(token, [&] { return WinInetFetch(Url()); });
  ASSERT_TRUE(AwaitRequests(server_, 1));
  token->Pause();
  gate_.Open();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(worker.done());
  EXPECT_EQ(server_.Requests().size(), 1u);
  token->Resume();
  EXPECT_EQ(worker.Join(), "final");
  ASSERT_EQ(server_.Requests().size(), 2u);
  EXPECT_EQ(RequestLine(server_.Requests()[1]), "GET /final HTTP/1.1");
}

// The fetch allows 1 s and sits paused for 1.5 s. A final "200 OK" shows the paused time was not
// charged to the time-out.
TEST_F(LateRedirectTest, TimeSpentPausedDoesNotCountAgainstTheTimeOut) {
  auto token = std::make_shared<WorkerToken>();
  Text statusText;
  Worker worker(token, [&] {
    WinHttpApiOptions options;
    options.timeoutSeconds = 1;
    options.statusText = &statusText;
    return WinHttpApiFetch(Url(), options);
  });
  ASSERT_TRUE(AwaitRequests(server_, 1));
  token->Pause();
  gate_.Open();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  token->Resume();
  EXPECT_EQ(worker.Join(), "final");
  EXPECT_EQ(statusText, "200 OK");
}

// Between the fetch's entry check and its first request lies the connection
// (here a TLS handshake the server holds back): a pause that falls there
// keeps the request back until resume.
TEST(WorkerStopTest, APauseDuringConnectingKeepsTheFirstRequestBack) {
  RedirectReset reset;
  const TestPki pki({"secure.example"});
  ASSERT_TRUE(TrustExtraCa(pki.caPem));
  for (const Fetcher& fetcher : kFetchers) {
    // The third argument delays the server's TLS handshake by 300 ms, so the pause at 100 ms falls
    // inside it. The 500 ms wait ends long after the handshake would have finished.
    RawServer server([](const std::string&) { return Ok("secure body"); }, pki.serverTls, 300);
    RedirectHost("secure.example", 443, server.port());
    auto token = std::make_shared<WorkerToken>();
    Worker worker(token, [&] { return fetcher.fetch("https://secure.example/"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    token->Pause();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(server.Requests().empty()) << fetcher.name;
    EXPECT_FALSE(worker.done()) << fetcher.name;
    token->Resume();
    EXPECT_EQ(worker.Join(), "secure body") << fetcher.name;
    EXPECT_EQ(server.Requests().size(), 1u) << fetcher.name;
  }
}

}  // namespace
