#pragma once
// Times in the item library: the program clock's local time as seconds
// counted as if that wall-clock time were UTC. Dates read back exactly as
// the clock gave them, whatever the time zone, and the clock seam of the
// tests moves them by whole simulated days.
#include <cstdint>

#include "text/clock.h"

using LibrarySeconds = int64_t;

constexpr LibrarySeconds kSecondsPerDay = 24 * 60 * 60;

LibrarySeconds ToLibrarySeconds(const LocalTime& time);
LocalTime ToLocalTime(LibrarySeconds seconds);
