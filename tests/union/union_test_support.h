#pragma once
// Fixes the time-stamp counter for a test: every reading gives the next
// value of a count starting at `first`, so the random digits of an address
// are known in advance. The processor's counter is back afterwards.
#include <atomic>
#include <cstdint>
#include <memory>

#include "union/random_digits.h"

class FixedCounter {
 public:
  explicit FixedCounter(uint32_t first = 0, uint32_t step = 1) {
    auto next = std::make_shared<std::atomic<uint32_t>>(first);
    SetTimestampCounterSource([next, step] { return next->fetch_add(step); });
  }
  ~FixedCounter() { SetTimestampCounterSource(nullptr); }
  FixedCounter(const FixedCounter&) = delete;
  FixedCounter& operator=(const FixedCounter&) = delete;
};
