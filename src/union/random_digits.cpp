/*
 * Reads a replaceable counter source, turns each reading into one 15-bit draw, and maps draws into
 * ranges and digit strings.
 */
#include "union/random_digits.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>

#if defined(__x86_64__) || defined(_M_X64)
#include <x86intrin.h>
#endif

namespace {

std::mutex sourceMutex;
std::shared_ptr<const std::function<uint32_t()>> installedSource;

uint32_t ProcessorCounter() {
#if defined(__x86_64__) || defined(_M_X64)
  return static_cast<uint32_t>(__rdtsc());
#else
  return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

}  // namespace

uint32_t ReadTimestampCounter() {
  std::shared_ptr<const std::function<uint32_t()>> source;
  {
    std::lock_guard<std::mutex> lock(sourceMutex);
    // Copied under the lock and called after it, so a source installed meanwhile cannot be
    // destroyed while it is still running.
    source = installedSource;
  }
  return source ? (*source)() : ProcessorCounter();
}

void SetTimestampCounterSource(std::function<uint32_t()> source) {
  // An empty function stores null, so the next reading falls back to the processor counter.
  auto installed = source ? std::make_shared<const std::function<uint32_t()>>(std::move(source)) : nullptr;
  std::lock_guard<std::mutex> lock(sourceMutex);
  installedSource = std::move(installed);
}

int RandomInRange(int low, int high) {
  if (high == 0) high = std::numeric_limits<int32_t>::max();
  const uint32_t x = ReadTimestampCounter();
  // Example: a reading of 0 gives (2531011 >> 16) & 0x7FFF = 38, and RandomInRange(0, 9) then
  // returns 38 mod 10 = 8.
  const uint32_t r = ((x * 214013u + 2531011u) >> 16) & 0x7FFFu;
  // The span counted in 64 bits: high - low + 1 is 2^32 (not 0) when the
  // range covers every value, and r mod 2^32 is r itself.
  const uint64_t span = static_cast<uint64_t>(static_cast<uint32_t>(high) - static_cast<uint32_t>(low)) + 1;
  // r is at most 32767, so a span wider than 32768 never reaches its upper values.
  const uint32_t offset = static_cast<uint32_t>(r % span);
  return static_cast<int>(static_cast<uint32_t>(low) + offset);
}

Text RandomDigits(int n) {
  Text digits;
  if (n <= 0) return digits;
  digits.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) digits.push_back(static_cast<char>('0' + RandomInRange(0, 9)));
  return digits;
}
