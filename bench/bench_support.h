// Clocks, peak memory and the report format shared by every benchmark program. Each program
// prints one "key value" pair per line on standard output; bench/report.py collects them.
#pragma once

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

inline int64_t ClockNs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Wall time on the same clock the runner stamps the launch with.
inline int64_t WallNs() { return ClockNs(CLOCK_MONOTONIC); }
// CPU time of every thread of the process (audio, GL workers included).
inline int64_t ProcessCpuNs() { return ClockNs(CLOCK_PROCESS_CPUTIME_ID); }
// CPU time of the calling thread alone.
inline int64_t ThreadCpuNs() { return ClockNs(CLOCK_THREAD_CPUTIME_ID); }

inline double Ms(int64_t ns) { return static_cast<double>(ns) / 1e6; }

// The launch time the runner passed in BENCH_LAUNCH_NS (CLOCK_MONOTONIC), or -1.
inline int64_t LaunchNs() {
  const char* text = std::getenv("BENCH_LAUNCH_NS");
  return text == nullptr ? -1 : std::strtoll(text, nullptr, 10);
}

// A field of /proc/self/status in kB (VmHWM is the peak resident set), or -1.
inline long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t length = std::strlen(field);
  while (std::getline(status, line)) {
    if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':') {
      return std::strtol(line.c_str() + length + 1, nullptr, 10);
    }
  }
  return -1;
}

inline void Report(const std::string& key, double value) {
  std::printf("%s %.6f\n", key.c_str(), value);
  std::fflush(stdout);
}

inline void ReportText(const std::string& key, const std::string& value) {
  std::printf("%s %s\n", key.c_str(), value.c_str());
  std::fflush(stdout);
}

// The q-quantile (0..1) by the nearest rank; 0 for no samples.
inline double Quantile(std::vector<double> samples, double q) {
  if (samples.empty()) {
    return 0;
  }
  std::sort(samples.begin(), samples.end());
  const double rank = q * static_cast<double>(samples.size() - 1);
  return samples[static_cast<size_t>(rank + 0.5)];
}

// median, p90, p99 and max of samples under prefix.
inline void ReportDistribution(const std::string& prefix, const std::vector<double>& samples) {
  Report(prefix + "_median", Quantile(samples, 0.5));
  Report(prefix + "_p90", Quantile(samples, 0.9));
  Report(prefix + "_p99", Quantile(samples, 0.99));
  Report(prefix + "_max", samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end()));
}

inline void ReportPeakMemory(const std::string& prefix) {
  Report(prefix + "_vmhwm_kb", static_cast<double>(StatusKb("VmHWM")));
}

// CPU of every thread (per call), CPU of the calling thread (median per call) and wall time (per
// call) of `count` calls of `work`, after `warmUp` calls that are not counted.
struct LoopFigures {
  double processCpuMs = 0;
  double threadCpuMedianMs = 0;
  double wallMs = 0;
};

template <typename Work>
LoopFigures TimeLoop(int warmUp, int count, Work work) {
  for (int i = 0; i < warmUp; ++i) {
    work();
  }
  std::vector<double> threadCpu;
  threadCpu.reserve(static_cast<size_t>(count));
  const int64_t wall0 = WallNs();
  const int64_t cpu0 = ProcessCpuNs();
  for (int i = 0; i < count; ++i) {
    const int64_t t0 = ThreadCpuNs();
    work();
    threadCpu.push_back(Ms(ThreadCpuNs() - t0));
  }
  const double n = static_cast<double>(count);
  return {Ms(ProcessCpuNs() - cpu0) / n, Quantile(threadCpu, 0.5), Ms(WallNs() - wall0) / n};
}

inline int ArgInt(int argc, char** argv, int index, int fallback) {
  return argc > index ? std::atoi(argv[index]) : fallback;
}

// The stages and moves of a solutions file (Data/solutions.txt: "<stage> <steps> <kind> <moves>"
// a line), in its order; lines of another shape are passed over.
struct StoredSolution {
  int32_t stage;
  std::string moves;
};
inline std::vector<StoredSolution> ReadSolutions(const char* path) {
  std::vector<StoredSolution> solutions;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    std::istringstream words(line);
    int32_t stage = 0;
    int32_t steps = 0;
    std::string kind;
    std::string moves;
    if (words >> stage >> steps >> kind >> moves) solutions.push_back({stage, moves});
  }
  return solutions;
}

}  // namespace bench
