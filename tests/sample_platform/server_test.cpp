// The sample platform as a server: start and stop, ports, the request
// record, faults and HTTPS.
#include <arpa/inet.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "caller_patterns.h"
#include "net/remote_hosts.h"
#include "platform_client.h"

namespace {

using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change to the wall clock during a test cannot stretch or shrink a
// measured time.
long long MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Counts the entries of /proc/self/task, one per thread of this process, and skips "." and "..".
// The tests take this count before and after a server's life to show that no server thread
// outlives Stop.
int ThreadCount() {
  int n = 0;
  DIR* dir = opendir("/proc/self/task");
  while (dirent* e = readdir(dir)) n += e->d_name[0] != '.';
  closedir(dir);
  return n;
}

int Connect(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(fd);
    return -1;
  }
  // With a 10 s receive limit, a server that never answers makes recv fail with a timeout error,
  // so the test does not hang.
  timeval limit{10, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  return fd;
}

// Holds the raw bytes of a reply together with how the read loop ended. ECONNRESET, for example,
// marks a reset by the server.
struct RawResult {
  std::string data;
  int error = 0;  // errno of the read that ended it, 0 on an orderly close
};

// Sends `bytes` and reads until the server closes (or resets) the connection.
RawResult RawExchange(int port, const std::string& bytes) {
  RawResult r;
  const int fd = Connect(port);
  // The errno from the failed connect is kept, so a caller can tell a refused port apart from a
  // reply.
  if (fd < 0) {
    r.error = errno;
    return r;
  }
  // The whole request goes out in one call. MSG_NOSIGNAL makes a write to a connection the server
  // has already closed fail with EPIPE, instead of raising SIGPIPE and ending the test process.
  send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  char buffer[65536];
  // recv returns 0 on an orderly close, which leaves error at 0. A negative result stores errno:
  // ECONNRESET for a reset, or a timeout error once the 10 s limit passes.
  for (;;) {
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n > 0) {
      r.data.append(buffer, static_cast<size_t>(n));
      continue;
    }
    r.error = n < 0 ? errno : 0;
    break;
  }
  close(fd);
  return r;
}

// Connection: close asks the server to end the connection after its reply, which is the point
// where RawExchange stops reading.
std::string Get(const std::string& host, const std::string& target) {
  return "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n";
}

// Parses the decimal number after the first "Content-Length: " (16 characters), so
// "Content-Length: 2680\r\n" gives 2680. The match is case-sensitive, and the result is 0 when the
// header is absent.
size_t ContentLength(const std::string& reply) {
  const size_t at = reply.find("Content-Length: ");
  return at == std::string::npos ? 0 : std::strtoull(reply.c_str() + at + 16, nullptr, 10);
}

// Returns everything after the first blank line, or an empty string when the head never ended.
std::string BodyOf(const std::string& reply) {
  const size_t at = reply.find("\r\n\r\n");
  return at == std::string::npos ? "" : reply.substr(at + 4);
}

// Five full cycles run in one process, so a thread or port leaked by any cycle shows up against
// the baseline count taken first.
TEST(SamplePlatformServer, StartsAndStopsQuicklyLeavingNoThreadOrPort) {
  const int baseline = ThreadCount();
  for (int cycle = 0; cycle < 5; ++cycle) {
    SamplePlatform platform;
    const auto startAt = Clock::now();
    ASSERT_TRUE(platform.Start());
    const long long startMs = MillisecondsSince(startAt);
    std::vector<int> ports;
    for (const auto& r : platform.Redirects()) ports.push_back(r.loopbackPort);
    // There is one redirect per sample host, four in all, and each port is kept so it can be
    // probed after Stop.
    ASSERT_EQ(ports.size(), 4u);

    // Leave work behind: an idle keep-alive connection, a TLS connection, and
    // a request the server is still delaying.
    const int idle = Connect(platform.PortOf(kAffiliateHost));
    const std::string keepAlive = "GET /items/search.json?q=a HTTP/1.1\r\nHost: pub.alimama.com\r\n\r\n";
    send(idle, keepAlive.data(), keepAlive.size(), MSG_NOSIGNAL);
    EXPECT_EQ(FetchFrom(platform, kRankingHost, "/index.php?rank=focus&type=up&s=0").status, 200);
    // The 5 s delay keeps the waiting thread's request inside the server. Stop must end it rather
    // than wait it out, because the stop time is bounded far below 5 s.
    platform.SetFault("/sug", {.kind = SampleFaultKind::Delay, .delayMs = 5000});
    std::thread waiting([&] { FetchFrom(platform, kSuggestionHost, "/sug?q=a"); });
    while (platform.RequestCount() < 3) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // The three requests awaited just before are the keep-alive search, the ranking fetch and the
    // delayed suggestion. Once all three are recorded, the delayed one is certainly in the server
    // before Stop begins.
    const auto stopAt = Clock::now();
    platform.Stop();
    const long long stopMs = MillisecondsSince(stopAt);
    // The join can return early only because Stop ends the delayed request. Joining before Stop
    // would wait the full 5 s.
    waiting.join();
    close(idle);
    // Typically a few milliseconds each; the bound leaves room for a machine
    // busy with the other tests.
    EXPECT_LT(startMs + stopMs, 500) << "start " << startMs << " ms, stop " << stopMs << " ms";
    EXPECT_FALSE(platform.Running());
    // Each thread started by the platform must be gone again, or the count differs from the one
    // taken before the first cycle.
    EXPECT_EQ(ThreadCount(), baseline);
    // A refused connect on each of the four former ports shows that none is still listening.
    for (int port : ports) EXPECT_EQ(Connect(port), -1) << port;
    EXPECT_TRUE(platform.Redirects().empty());
  }
}

// A probe platform picks four free ports and goes out of scope at the end of the block. The test
// relies on its ports being free again for the second start.
TEST(SamplePlatformServer, ListensOnGivenPortsAndReportsABusyOne) {
  SamplePlatformPorts ports;
  {
    SamplePlatform probe;
    ASSERT_TRUE(probe.Start());
    ports = {probe.PortOf(kAffiliateHost), probe.PortOf(kPictureHost), probe.PortOf(kRankingHost),
             probe.PortOf(kSuggestionHost)};
  }
  SamplePlatform platform;
  std::string error;
  ASSERT_TRUE(platform.Start(ports, &error)) << error;
  EXPECT_EQ(platform.PortOf(kAffiliateHost), ports.affiliate);
  EXPECT_EQ(platform.PortOf(kSuggestionHost), ports.suggestion);

  const int threads = ThreadCount();
  SamplePlatform second;
  // The second platform asks only for the ranking port, which the first still holds. Start must
  // fail with an error naming that port, leave the platform stopped and start no threads.
  EXPECT_FALSE(second.Start({.ranking = ports.ranking}, &error));
  EXPECT_NE(error.find(std::to_string(ports.ranking)), std::string::npos) << error;
  EXPECT_FALSE(second.Running());
  EXPECT_EQ(ThreadCount(), threads);
  EXPECT_EQ(FetchFrom(platform, kRankingHost, "/index.php").status, 200);  // the first one is unharmed
}

TEST(SamplePlatformServer, RedirectsNameEveryHostWithItsLoopbackAddress) {
  SamplePlatform platform;
  ASSERT_TRUE(platform.Start());
  const auto redirects = platform.Redirects();
  ASSERT_EQ(redirects.size(), 4u);
  // Order matters: affiliate and picture map to port 80, and ranking and suggestion to 443. `port`
  // is the host's usual port and `loopbackPort` is the one the server listens on.
  const std::pair<const char*, int> expected[] = {
      {kAffiliateHost, 80}, {kPictureHost, 80}, {kRankingHost, 443}, {kSuggestionHost, 443}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(redirects[i].host, expected[i].first);
    EXPECT_EQ(redirects[i].port, expected[i].second);
    EXPECT_EQ(redirects[i].loopbackPort, platform.PortOf(expected[i].first));
    EXPECT_EQ(redirects[i].target, "127.0.0.1:" + std::to_string(redirects[i].loopbackPort));
  }
}

TEST(SamplePlatformServer, RecordsEveryRequestWithItsHeadersInTheOrderSent) {
  SamplePlatform platform;
  ASSERT_TRUE(platform.Start());
  std::vector<std::string> observed;
  // The observer is called once per recorded request. Its targets must match the log's order
  // exactly.
  platform.SetObserver([&](const SampleRecordedRequest& r) { observed.push_back(r.request.target); });

  // Two requests on one connection, the second a POST with a body; odd
  // casing, a repeated header and an unusual order, as a client may send them.
  const std::string first =
      "GET /items/search.json?toPage=1&q=%E4%B8%AD HTTP/1.1\r\nAccept: */*\r\nReferer: http://pub.alimama.com/x\r\n"
      "accept-language: zh-cn\r\nHost: pub.alimama.com\r\nX-Twice: 1\r\nUser-Agent: Mozilla/4.0 (compatible; MSIE 9.0;"
      " Windows NT 6.1)\r\nX-Twice: 2\r\nContent-Type: application/x-www-form-urlencoded\r\n\r\n";
  const std::string second =
      "POST /items/channel/qqhd.json?toPage=2 HTTP/1.1\r\nHost: pub.alimama.com\r\nContent-Length: 7\r\n"
      "Connection: close\r\n\r\nq=a&b=c";
  // Both requests go out in one write, so the server must split pipelined requests from one
  // buffer. It reads the POST body by Content-Length ("q=a&b=c" is 7 bytes), and that request's
  // Connection: close ends the exchange.
  const RawResult raw = RawExchange(platform.PortOf(kAffiliateHost), first + second);
  EXPECT_EQ(raw.error, 0);
  EXPECT_EQ(raw.data.rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
  // A second status line found past offset 10 means the pipelined POST got its own reply.
  EXPECT_NE(raw.data.find("HTTP/1.1 200 OK\r\n", 10), std::string::npos);  // both answered
  ASSERT_EQ(FetchFrom(platform, kRankingHost, "/index.php?rank=focus&type=up&s=20").status, 200);

  const auto log = platform.Requests();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].sequence, 1u);
  EXPECT_EQ(log[0].service, kAffiliateHost);
  EXPECT_FALSE(log[0].secure);
  EXPECT_EQ(log[0].request.method, "GET");
  EXPECT_EQ(log[0].request.target, "/items/search.json?toPage=1&q=%E4%B8%AD");
  // `head` keeps the request head exactly as sent, up to and including the blank line.
  EXPECT_EQ(log[0].request.head, first);
  // Headers stay a list of pairs in the order sent, with the client's casing. The repeated X-Twice
  // is kept twice, not merged.
  const std::vector<std::pair<std::string, std::string>> headers = {
      {"Accept", "*/*"},
      {"Referer", "http://pub.alimama.com/x"},
      {"accept-language", "zh-cn"},
      {"Host", "pub.alimama.com"},
      {"X-Twice", "1"},
      {"User-Agent", "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)"},
      {"X-Twice", "2"},
      {"Content-Type", "application/x-www-form-urlencoded"}};
  EXPECT_EQ(log[0].request.headers, headers);
  EXPECT_EQ(log[1].request.method, "POST");
  EXPECT_EQ(log[1].request.body, "q=a&b=c");
  // Sequence numbers start at 1 and rise by one per request, across connections too.
  EXPECT_EQ(log[1].sequence, 2u);
  EXPECT_EQ(log[2].service, kRankingHost);
  EXPECT_TRUE(log[2].secure);
  EXPECT_EQ(log[2].port, platform.PortOf(kRankingHost));
  // The lowercase lookup finds the "Host" header, and it carries the loopback port because that
  // port is not the HTTPS default.
  EXPECT_EQ(log[2].request.Header("host"), std::string(kRankingHost) + ":" + std::to_string(log[2].port));
  EXPECT_EQ(observed, (std::vector<std::string>{log[0].request.target, log[1].request.target, log[2].request.target}));

  // Clearing the log also restarts the sequence, so the next request is numbered 1 again.
  platform.ClearRequests();
  EXPECT_EQ(platform.RequestCount(), 0u);
  FetchFrom(platform, kPictureHost, "/bao/uploaded/i1/1/TB1a.jpg");
  EXPECT_EQ(platform.Requests().at(0).sequence, 1u);
}

class SamplePlatformFaults : public ::testing::Test {
 protected:
  // Every test in this fixture starts with a running platform. A failed Start stops the test
  // before its body runs.
  void SetUp() override { ASSERT_TRUE(platform_.Start()); }
  std::string SearchTarget() const { return KeywordSearchTarget({.keyword = "abc"}); }
  SamplePlatform platform_;
};

TEST_F(SamplePlatformFaults, RepliesGoWrongInTheWaysAsked) {
  const std::string search = SearchTarget();
  const std::string normal = FetchFrom(platform_, kAffiliateHost, search).body;
  // The unfaulted search reply is the baseline that the delayed, huge and mid-body-reset replies
  // are compared with.
  ASSERT_GT(normal.size(), 1339u);

  platform_.SetFault("/items/search.json", {.kind = SampleFaultKind::Delay, .delayMs = 300});
  auto start = Clock::now();
  // Delay changes only the timing: the body is byte for byte the normal one, after at least 300
  // ms.
  EXPECT_EQ(FetchFrom(platform_, kAffiliateHost, search).body, normal);
  EXPECT_GE(MillisecondsSince(start), 300);

  platform_.SetFault("/items/search.json", {.kind = SampleFaultKind::ServerError});
  const Fetched error = FetchFrom(platform_, kAffiliateHost, search);
  EXPECT_EQ(error.status, 500);
  EXPECT_LT(error.body.size(), 200u);

  platform_.SetFault("/items/search.json", {.kind = SampleFaultKind::Garbage});
  const Fetched garbage = FetchFrom(platform_, kAffiliateHost, search);
  EXPECT_EQ(garbage.status, 200);
  // Garbage is a 200 reply of exactly 8192 bytes holding at least one NUL. The first union pattern
  // must find no match in it.
  EXPECT_EQ(garbage.body.size(), 8192u);
  EXPECT_NE(garbage.body.find('\0'), std::string::npos);
  EXPECT_TRUE(MatchGroups(UnionPatterns()[0].pattern, DecodedReply(garbage.body), false).empty());

  // 5 << 20 is 5,242,880 bytes. The huge body starts with the normal reply and is padded out to
  // that size.
  platform_.SetFault("/items/search.json", {.kind = SampleFaultKind::Huge, .hugeBytes = 5 << 20});
  const Fetched huge = FetchFrom(platform_, kAffiliateHost, search);
  EXPECT_EQ(huge.body.size(), 5u << 20);
  EXPECT_EQ(huge.body.compare(0, normal.size(), normal), 0);

  // The trailing * makes the fault cover every path under /bao/uploaded/.
  platform_.SetFault("/bao/uploaded/*", {.kind = SampleFaultKind::NotImage});
  const Fetched notImage = FetchFrom(platform_, kPictureHost, "/bao/uploaded/i2/5/TB1x.jpg");
  EXPECT_EQ(notImage.status, 200);
  EXPECT_EQ(notImage.contentType, "text/html");
  EXPECT_EQ(notImage.body.rfind("<html>", 0), 0u);

  // A path without a fault of its own is not touched.
  EXPECT_EQ(FetchFrom(platform_, kAffiliateHost, ChannelCategoryTarget("nzjh")).status, 200);
  // ClearFaults drops every fault, so both hosts answer normally again, with the picture host back
  // to image/jpeg.
  platform_.ClearFaults();
  EXPECT_EQ(FetchFrom(platform_, kAffiliateHost, search).body, normal);
  EXPECT_EQ(FetchFrom(platform_, kPictureHost, "/bao/uploaded/i2/5/TB1x.jpg").contentType, "image/jpeg");
}

TEST_F(SamplePlatformFaults, ConnectionsCanBeResetOrCutShort) {
  const int port = platform_.PortOf(kAffiliateHost);
  platform_.SetFault("/items/search.json", {.kind = SampleFaultKind::Reset});
  // Reset drops the connection without a byte of reply, so recv fails with ECONNRESET and nothing
  // was read.
  const RawResult reset = RawExchange(port, Get(kAffiliateHost, SearchTarget()));
  EXPECT_EQ(reset.error, ECONNRESET);
  EXPECT_TRUE(reset.data.empty());
  EXPECT_FALSE(FetchFrom(platform_, kAffiliateHost, SearchTarget()).ok);

  platform_.SetFault("/items/search.json", {.kind = SampleFaultKind::Truncated});
  // Truncated sends the full head with the true Content-Length, then only half the body (integer
  // division), so a declared 2680 gives 1340 body bytes.
  const RawResult cut = RawExchange(port, Get(kAffiliateHost, SearchTarget()));
  ASSERT_EQ(cut.data.rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
  EXPECT_EQ(BodyOf(cut.data).size(), ContentLength(cut.data) / 2);
  EXPECT_GT(ContentLength(cut.data), 1339u);

  // A fault for a number of requests wears off after them.
  platform_.SetFault("/items/search.json", {.kind = SampleFaultKind::ServerError, .times = 2});
  // `times = 2` limits the fault to the next two matching requests; the third gets the normal 200.
  EXPECT_EQ(FetchFrom(platform_, kAffiliateHost, SearchTarget()).status, 500);
  EXPECT_EQ(FetchFrom(platform_, kAffiliateHost, SearchTarget()).status, 500);
  EXPECT_EQ(FetchFrom(platform_, kAffiliateHost, SearchTarget()).status, 200);
}

TEST_F(SamplePlatformFaults, ABodyCanBreakOffWithAReset) {
  const int port = platform_.PortOf(kAffiliateHost);
  const std::string normal = FetchFrom(platform_, kAffiliateHost, SearchTarget()).body;
  platform_.SetFault("/items/search.json", {.kind = SampleFaultKind::ResetMidBody});
  // ResetMidBody sends the head and half the body, then resets. The bytes that did arrive must be
  // a prefix of the normal body.
  const RawResult cut = RawExchange(port, Get(kAffiliateHost, SearchTarget()));
  EXPECT_EQ(cut.error, ECONNRESET);
  ASSERT_EQ(cut.data.rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
  EXPECT_GT(ContentLength(cut.data), 1339u);
  EXPECT_EQ(BodyOf(cut.data).size(), ContentLength(cut.data) / 2);
  EXPECT_EQ(normal.compare(0, BodyOf(cut.data).size(), BodyOf(cut.data)), 0);
}

TEST_F(SamplePlatformFaults, ASlowDripSendsAFewBytesAtATime) {
  const int port = platform_.PortOf(kAffiliateHost);
  const std::string normal = FetchFrom(platform_, kAffiliateHost, SearchTarget()).body;
  // The default: a few bytes every 100 ms, the head dripped too.
  platform_.SetFault("/items/search.json", {.kind = SampleFaultKind::SlowDrip});
  const int fd = Connect(port);
  ASSERT_GE(fd, 0);
  const std::string request = Get(kAffiliateHost, SearchTarget());
  send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string early;
  const auto start = Clock::now();
  char buffer[256];
  // The loop reads for 450 ms. Each recv waits at most 50 ms, and a timed-out recv returns -1 and
  // is ignored, so the loop keeps polling until the time is up.
  while (MillisecondsSince(start) < 450) {
    timeval wait{0, 50000};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n > 0) early.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  // The bounds allow three to five pieces of eight bytes within the 450 ms.
  EXPECT_GE(early.size(), 3 * 8u);
  EXPECT_LE(early.size(), 5 * 8u);
  // The early bytes are compared with at most the 17 characters of the status line. Passing shows
  // the dripped data starts at the head.
  EXPECT_EQ(std::string("HTTP/1.1 200 OK\r\n").compare(0, std::min<size_t>(early.size(), 17), early, 0, 17), 0)
      << early;

  // Faster, the whole reply arrives in pieces, unchanged.
  const size_t piece = 2048;
  // Dripping 2048 bytes every 10 ms lets the whole reply arrive while still going through the drip
  // path.
  platform_.SetFault("/items/search.json",
                     {.kind = SampleFaultKind::SlowDrip, .dripBytes = piece, .dripIntervalMs = 10});
  const auto dripStart = Clock::now();
  const RawResult dripped = RawExchange(port, Get(kAffiliateHost, SearchTarget()));
  EXPECT_EQ(dripped.error, 0);
  EXPECT_EQ(BodyOf(dripped.data), normal);
  // The lower bound is the number of whole pieces times 10 ms, so a 9000-byte reply (4 whole
  // pieces) must take at least 40 ms.
  EXPECT_GE(MillisecondsSince(dripStart), static_cast<long long>(dripped.data.size() / piece) * 10);
}

TEST_F(SamplePlatformFaults, MalformedRequestsAreRefused) {
  const int port = platform_.PortOf(kAffiliateHost);
  // A line with no method, target and version gets 400.
  EXPECT_EQ(RawExchange(port, "NONSENSE\r\n\r\n").data.rfind("HTTP/1.1 400 ", 0), 0u);
  // A header line without a colon gets 400.
  EXPECT_EQ(RawExchange(port, "GET / HTTP/1.1\r\nBroken header line\r\n\r\n").data.rfind("HTTP/1.1 400 ", 0), 0u);
  // A chunked body without Content-Length gets 411.
  EXPECT_EQ(RawExchange(port,
                        "POST /items/search.json HTTP/1.1\r\nHost: pub.alimama.com\r\n"
                        "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n")
                .data.rfind("HTTP/1.1 411 ", 0),
            0u);
  // The head never reaches a blank line, so only a limit on the head's size can end it; the 70000
  // bytes must run past that limit and get 431.
  const std::string endless = "GET / HTTP/1.1\r\nX: " + std::string(70000, 'a');
  EXPECT_EQ(RawExchange(port, endless).data.rfind("HTTP/1.1 431 ", 0), 0u);
  // A method the server does not serve gets 405.
  EXPECT_EQ(
      RawExchange(port, "DELETE /items/search.json HTTP/1.1\r\nHost: pub.alimama.com\r\nConnection: close\r\n\r\n")
          .data.rfind("HTTP/1.1 405 ", 0),
      0u);
}

TEST(SamplePlatformTls, HttpsHostsAreTrustedOnlyThroughTheSampleCaAndUnderTheirOwnNames) {
  SamplePlatform platform;
  ASSERT_TRUE(platform.Start());
  // CaPem is static, so it can be read without an instance.
  EXPECT_EQ(SamplePlatform::CaPem().rfind("-----BEGIN CERTIFICATE-----", 0), 0u);
  EXPECT_EQ(FetchFrom(platform, kSuggestionHost, "/sug?code=utf-8&q=a").status, 200);

  // Without the sample CA the certificate is refused.
  httplib::SSLClient untrusted(kRankingHost, platform.PortOf(kRankingHost));
  untrusted.set_hostname_addr_map({{kRankingHost, "127.0.0.1"}});
  untrusted.enable_server_certificate_verification(true);
  EXPECT_FALSE(untrusted.Get("/index.php"));

  // The suggestion host's certificate does not pass for the ranking site.
  httplib::SSLClient misnamed(kRankingHost, platform.PortOf(kSuggestionHost));
  misnamed.set_hostname_addr_map({{kRankingHost, "127.0.0.1"}});
  misnamed.enable_server_certificate_verification(true);
  misnamed.set_ca_cert_store(SampleCaStore());
  EXPECT_FALSE(misnamed.Get("/index.php"));
}

}  // namespace
