#pragma once
// The process's resident memory, read after the allocator has handed its
// cached free pages back to the system, so that what is counted is memory
// the program still holds.
double ResidentMegabytesAfterTrim();
