#include "union/random_digits.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "union_test_support.h"

namespace {

// r(x) = ((x * 214013 + 2531011) mod 2^32 >> 16) & 0x7FFF, worked by hand:
//   x = 0:          2531011 >> 16                         = 38
//   x = 1:          2745024 >> 16                         = 41
//   x = 0xFFFFFFFF: (2531011 - 214013) = 2316998 >> 16     = 35   (the product wraps)
//   x = 20000:      4282791011 >> 16 = 65350, & 0x7FFF     = 32582 (the mask takes bit 15 off)
TEST(RandomInRange, FollowsTheFormulaForAFixedCounter) {
  struct Case {
    uint32_t counter;
    int low, high;
    int expected;
  } cases[] = {
      {0, 0, 9, 8},            // 38 mod 10
      {1, 0, 9, 1},            // 41 mod 10
      {0xFFFFFFFFu, 0, 9, 5},  // 35 mod 10
      {20000, 0, 9, 2},        // 32582 mod 10
      {20000, 0, 0, 32582},    // high 0 is INT32_MAX: the whole of r
      {1, 100, 200, 141},      // 100 + 41 mod 101
      {0, -5, 5, 0},           // -5 + 38 mod 11 = -5 + 5
      {0, 7, 7, 7},            // a range of one value
      {20000, 0, -1, 32582},   // all 2^32 values: r itself, no division by zero
      {20000, INT_MIN, INT_MAX, INT_MIN + 32582},
  };
  for (const Case& c : cases) {
    SetTimestampCounterSource([&c] { return c.counter; });
    EXPECT_EQ(RandomInRange(c.low, c.high), c.expected) << c.counter << " " << c.low << ".." << c.high;
  }
  SetTimestampCounterSource(nullptr);
}

TEST(RandomDigits, TakesAFreshReadingForEveryDigit) {
  {
    // Readings 0, 1, 2, …: r = 38 41 45 48 51 54 58 61 64 68 71 74 77.
    FixedCounter counter(0);
    EXPECT_EQ(RandomDigits(13), "8158148148147");
  }
  {
    FixedCounter counter(0);
    EXPECT_EQ(RandomDigits(0), "");
    EXPECT_EQ(RandomDigits(-3), "");
    EXPECT_EQ(RandomDigits(1), "8");  // no reading was spent on the empty ones
  }
}

TEST(RandomDigits, TheRealCounterGivesDigitsThatVary) {
  std::set<Text> seen;
  for (int i = 0; i < 20; ++i) {
    const Text digits = RandomDigits(13);
    ASSERT_EQ(digits.size(), 13u);
    for (char c : digits) ASSERT_TRUE(c >= '0' && c <= '9') << digits;
    seen.insert(digits);
  }
  EXPECT_GT(seen.size(), 1u);
}

}  // namespace
