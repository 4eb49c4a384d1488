// HTTPS reads and parses its CA bundle once, not for every fetch, and still
// verifies as strictly: the extra CA of the seam is trusted next to the
// system's, an unknown authority is refused.
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <atomic>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "net/fetch_test_support.h"
#include "net/test_pki.h"

namespace {

double ProcessCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::string SystemCaFile() {
  std::string contents;
  CURL* curl = curl_easy_init();
  char* path = nullptr;
  if (curl_easy_getinfo(curl, CURLINFO_CAINFO, &path) == CURLE_OK && path) {
    std::ostringstream buffer;
    buffer << std::ifstream(path, std::ios::binary).rdbuf();
    contents = buffer.str();
  }
  curl_easy_cleanup(curl);
  return contents;
}

// The CPU time of parsing the system's CA file once, the least of three.
double OneParseMs(const std::string& pem) {
  double least = 1e9;
  for (int i = 0; i < 3; ++i) {
    const double start = ProcessCpuMs();
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    STACK_OF(X509_INFO)* infos = PEM_X509_INFO_read_bio(bio, nullptr, nullptr, nullptr);
    sk_X509_INFO_pop_free(infos, X509_INFO_free);
    BIO_free(bio);
    least = std::min(least, ProcessCpuMs() - start);
  }
  return least;
}

TEST(CaBundleTest, RepeatedHttpsFetchesDoNotParseTheCaBundleAgain) {
  const std::string system = SystemCaFile();
  if (system.size() < 50000) GTEST_SKIP() << "no sizeable system CA file on this machine";
  const double parseMs = OneParseMs(system);

  struct Case {
    const char* name;
    bool trustTestCa;
    std::string expected;
  };
  const Case cases[] = {{"system CAs and the extra one", true, "secure body"}, {"system CAs only", false, ""}};
  for (const Case& c : cases) {
    RedirectReset reset;
    const TestPki pki({"secure.example"});
    RawServer server([](const std::string&) { return Ok("secure body"); }, pki.serverTls);
    RedirectHost("secure.example", 443, server.port());
    if (c.trustTestCa) {
      ASSERT_TRUE(TrustExtraCa(pki.caPem));
    }
    for (const Fetcher& fetcher : kFetchers)  // the first fetch may parse
      EXPECT_EQ(fetcher.fetch("https://secure.example/"), c.expected) << c.name << ", " << fetcher.name;

    constexpr int kFetches = 21;
    const double start = ProcessCpuMs();
    for (int i = 0; i < kFetches; ++i) {
      const Fetcher& fetcher = kFetchers[i % 3];
      EXPECT_EQ(fetcher.fetch("https://secure.example/"), c.expected) << c.name << ", " << fetcher.name;
    }
    const double fetchesMs = ProcessCpuMs() - start;
    // Parsing for every fetch would cost at least kFetches parses.
    EXPECT_LT(fetchesMs, 8 * parseMs) << c.name << ": " << kFetches << " fetches took " << fetchesMs
                                      << " ms of CPU; one parse of the CA file takes " << parseMs << " ms";
  }
}

// The parse is kept per bundle: trusting another extra CA trusts that one
// from the next fetch on, and no longer the one before it.
TEST(CaBundleTest, ChangingTheExtraCaTakesEffectAtTheNextFetch) {
  RedirectReset reset;
  const TestPki first({"first.example"});
  const TestPki second({"second.example"});
  RawServer firstServer([](const std::string&) { return Ok("first body"); }, first.serverTls);
  RawServer secondServer([](const std::string&) { return Ok("second body"); }, second.serverTls);
  RedirectHost("first.example", 443, firstServer.port());
  RedirectHost("second.example", 443, secondServer.port());

  struct Step {
    const TestPki* trusted;
    std::string firstBody, secondBody;
  };
  const Step steps[] = {
      {&first, "first body", ""}, {&second, "", "second body"}, {nullptr, "", ""}, {&first, "first body", ""}};
  for (const Step& step : steps) {
    ASSERT_TRUE(TrustExtraCa(step.trusted ? step.trusted->caPem : ""));
    for (const Fetcher& fetcher : kFetchers) {
      EXPECT_EQ(fetcher.fetch("https://first.example/"), step.firstBody) << fetcher.name;
      EXPECT_EQ(fetcher.fetch("https://second.example/"), step.secondBody) << fetcher.name;
    }
  }
}

// The parsed certificates are shared by every connection on every thread:
// the first fetches after a new bundle, all at once, must not write to them
// while another verifies with them (the thread checker watches this).
TEST(CaBundleTest, FirstFetchesOnManyThreadsAtOnce) {
  RedirectReset reset;
  constexpr int kThreads = 4;
  std::vector<std::string> hosts;
  for (int t = 0; t < kThreads; ++t) hosts.push_back("secure" + std::to_string(t) + ".example");
  const TestPki pki(hosts);
  // A server for each thread, so that the handshakes really overlap.
  std::vector<std::unique_ptr<RawServer>> servers;
  for (int t = 0; t < kThreads; ++t) {
    servers.push_back(std::make_unique<RawServer>([](const std::string&) { return Ok("secure body"); }, pki.serverTls));
    RedirectHost(hosts[t], 443, servers.back()->port());
  }
  // Each round trusts the CA afresh, so its certificate is parsed anew and
  // the round's fetches are the first to verify with it.
  for (int round = 0; round < 10; ++round) {
    ASSERT_TRUE(TrustExtraCa(pki.caPem));
    std::atomic<int> waiting{kThreads};
    std::vector<std::string> bodies(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        waiting.fetch_sub(1);
        while (waiting.load() > 0) std::this_thread::yield();
        bodies[t] = kFetchers[t % 3].fetch("https://" + hosts[t] + "/");
      });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(bodies[t], "secure body") << kFetchers[t % 3].name;
  }
}

}  // namespace
