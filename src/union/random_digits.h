#pragma once
// The random parts of the search addresses (`_t`, `t` and the tail of
// `pvid`). Each draw seeds one step of a linear congruential generator with
// a fresh reading of the processor's time-stamp counter; there is no stored
// generator state. The counter is read through one replaceable source so
// that tests can fix it.
#include <cstdint>
#include <functional>

#include "text/text.h"

// low + r mod (high - low + 1), all on unsigned 32 bits, where
// r = ((x * 214013 + 2531011) mod 2^32 >> 16) & 0x7FFF and x is the low 32
// bits of the counter. A `high` of 0 means INT32_MAX. A range that spans all
// 2^32 values takes r as it is.
int RandomInRange(int low, int high);
// `n` decimal digits, each RandomInRange(0, 9); the first may be "0".
// Nothing for n of 0 or less.
Text RandomDigits(int n);

// The low 32 bits of the time-stamp counter: __rdtsc() on x86-64, a steady
// clock's ticks elsewhere, or the installed source.
uint32_t ReadTimestampCounter();
// Installs the source every later reading takes; an empty function puts the
// processor's counter back. Any thread.
void SetTimestampCounterSource(std::function<uint32_t()> source);
