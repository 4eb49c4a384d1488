/*
 * Caps each fetch time-out at a process-wide test limit kept atomically; 0 means none.
 */
#include "net/fetch_timeouts.h"

#include <atomic>

namespace {

std::atomic<long> testLimitMs{0};

}  // namespace

long FetchTimeoutMs(long realMs) {
  const long limit = testLimitMs.load(std::memory_order_relaxed);
  // Limit 500: 30000 becomes 500; 200 stays.
  if (limit <= 0 || realMs <= 0 || realMs <= limit) return realMs;
  return limit;
}

void SetFetchTimeoutLimitForTests(long limitMs) {
  testLimitMs.store(limitMs > 0 ? limitMs : 0, std::memory_order_relaxed);
}
