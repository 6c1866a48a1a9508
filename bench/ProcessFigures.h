// What a benchmark run costs the process: CPU time and peak memory (the machine may be shared, so CPU time, not
// the wall clock, is what a run costs).
#pragma once

#include <sys/resource.h>
#include <time.h>

inline double processSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}
