#pragma once
// The time-outs of the three fetchers as they go to the HTTP layer.
//
// TEST SEAM. The program always uses the real values (15, 30 or 120 seconds,
// by fetcher and arguments). Tests that let a server stall or trickle on
// purpose would wait that long for every fetch, so they may shorten every
// time-out to at most a limit of their own for the rest of the process. Only
// tests call SetFetchTimeoutLimitForTests; nothing in the program does.

// `realMs` as the fetch uses it: unchanged, or the test limit when one is set
// and it is shorter. 0 (no time-out) stays 0.
long FetchTimeoutMs(long realMs);

// Every time-out a fetcher computes from now on is at most `limitMs`; 0 or
// less returns to the real values.
void SetFetchTimeoutLimitForTests(long limitMs);
