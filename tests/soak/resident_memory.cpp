/*
 * Reads the resident page count from /proc/self/statm after malloc_trim and converts it to MiB,
 * returning 0 when the file cannot be opened or parsed.
 */
#include "soak/resident_memory.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

double ResidentMegabytesAfterTrim() {
  malloc_trim(0);
  long long size = 0;
  long long resident = 0;
  FILE* file = std::fopen("/proc/self/statm", "r");
  if (!file) return 0;
  const int read = std::fscanf(file, "%lld %lld", &size, &resident);
  std::fclose(file);
  if (read != 2) return 0;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
