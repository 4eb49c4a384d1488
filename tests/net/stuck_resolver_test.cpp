// Stopping a fetch whose host name is still being looked up. The lookup runs
// on a thread of the HTTP layer that cannot be interrupted; a stop must not
// wait for it. The test thread gets a private network and mount namespace in
// which the name server is a local socket that reads queries and never
// answers.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "net/fetch_test_support.h"
#include "net/winhttp_api_fetch.h"
#include "net/winhttp_object_fetch.h"
#include "net/wininet_fetch.h"
#include "net/worker_token.h"

namespace {

// The calling thread's own view of the system: network and mounts of its
// own, loopback up, and /etc/resolv.conf naming a server on 127.0.0.1:53
// that never replies. Threads it starts (the lookup thread included) share
// that view; the rest of the process keeps the real one.
class SilentNameServer {
 public:
  // "" when the view is in place, else why it could not be made.
  std::string Enter() {
    if (unshare(CLONE_NEWNS | CLONE_NEWNET) != 0) return Failed("unshare(CLONE_NEWNS | CLONE_NEWNET)");
    // Private first, so the bind mount below never reaches the real system.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return Failed("making mounts private");
    const int control = socket(AF_INET, SOCK_DGRAM, 0);
    ifreq loopback{};
    std::strcpy(loopback.ifr_name, "lo");
    const bool up = control >= 0 && ioctl(control, SIOCGIFFLAGS, &loopback) == 0 &&
                    (loopback.ifr_flags |= IFF_UP, ioctl(control, SIOCSIFFLAGS, &loopback) == 0);
    if (control >= 0) close(control);
    if (!up) return Failed("bringing up loopback");

    socket_ = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(53);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket_ < 0 || bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      return Failed("binding 127.0.0.1:53");

    confPath_ = ::testing::TempDir() + "marvane_silent_resolv_" + std::to_string(getpid()) + ".conf";
    std::ofstream(confPath_) << "nameserver 127.0.0.1\noptions timeout:3 attempts:1\n";
    if (mount(confPath_.c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0)
      return Failed("bind-mounting /etc/resolv.conf");
    return "";
  }

  // True once a query has come in (and been left unanswered).
  bool AwaitQuery(std::chrono::milliseconds within) const {
    pollfd p{socket_, POLLIN, 0};
    return poll(&p, 1, static_cast<int>(within.count())) > 0;
  }

  // Closing the socket lets the lookup that was left behind fail at once.
  ~SilentNameServer() {
    if (socket_ >= 0) close(socket_);
    if (!confPath_.empty()) std::remove(confPath_.c_str());
  }

 private:
  static std::string Failed(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

  int socket_ = -1;
  std::string confPath_;
};

constexpr const char* kStuckUrl = "http://stuck.example/";

using Clock = std::chrono::steady_clock;

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Runs `body` on a thread of its own inside a fresh SilentNameServer view;
// returns the reason when the view cannot be made there.
std::string RunWithSilentNameServer(const std::function<void(SilentNameServer&)>& body) {
  std::string failure;
  std::thread thread([&] {
    SilentNameServer nameServer;
    failure = nameServer.Enter();
    if (failure.empty()) body(nameServer);
  });
  thread.join();
  return failure;
}

TEST(StuckResolverTest, EndingAWorkerWhoseHostIsStillResolvingReturnsWithin100Milliseconds) {
  for (const Fetcher& fetcher : kFetchers) {
    double stopMs = -1;
    bool queried = false;
    std::string result = "unset";
    const std::string failure = RunWithSilentNameServer([&](SilentNameServer& nameServer) {
      auto token = std::make_shared<WorkerToken>();
      std::atomic<bool> done{false};
      Clock::time_point returned;
      // The worker starts from this thread, so its lookup thread sees the same view.
      std::thread worker([&] {
        WorkerToken::SetCurrent(token);
        result = fetcher.fetch(kStuckUrl);
        returned = Clock::now();
        done = true;
      });
      queried = nameServer.AwaitQuery(std::chrono::seconds(2));
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      const bool stillResolving = !done;
      const Clock::time_point ended = Clock::now();
      token->End();
      worker.join();
      if (stillResolving) stopMs = MillisecondsBetween(ended, returned);
    });
    if (!failure.empty()) GTEST_SKIP() << "no private network and mount namespace here (" << failure << ")";
    ASSERT_TRUE(queried) << fetcher.name << ": the lookup never reached the silent name server";
    ASSERT_GE(stopMs, 0) << fetcher.name << ": the fetch ended before it was stopped";
    EXPECT_EQ(result, "") << fetcher.name;
    EXPECT_LT(stopMs, 100.0) << fetcher.name;
    RecordProperty(std::string("stop_ms_") + fetcher.name, std::to_string(stopMs));
    std::printf("%s: returned %.1f ms after End with the lookup pending\n", fetcher.name, stopMs);
  }
}

// Without a worker, the fetch's own time-out bounds a lookup that never
// ends; returning does not wait for the lookup on top of it.
TEST(StuckResolverTest, AFetchReturnsAtItsTimeOutWhileTheLookupHangs) {
  double seconds = -1;
  Text statusText;
  const std::string failure = RunWithSilentNameServer([&](SilentNameServer&) {
    WinHttpApiOptions options;
    options.timeoutSeconds = 1;
    options.statusText = &statusText;
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(WinHttpApiFetch(kStuckUrl, options), "");
    seconds = SecondsSince(start);
  });
  if (!failure.empty()) GTEST_SKIP() << "no private network and mount namespace here (" << failure << ")";
  EXPECT_EQ(statusText, Gbk("711 发送请求失败!"));
  EXPECT_GE(seconds, 0.9);
  EXPECT_LT(seconds, 1.5);
  std::printf("time-out of 1 s with the lookup pending: returned after %.2f s\n", seconds);
}

}  // namespace
