// The headless game runner: plays the academy on a driven clock and prints status lines.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "Clock.h"
#include "Resources.h"
#include "RunnerOptions.h"
#include "Runtime.h"
#include "StatusLine.h"
#include "Time.h"

namespace {

constexpr double kFrame = 1.0 / 60;

void printStatus(const std::vector<StatusReporter>& reporters) {
  std::printf("%s\n", statusLine(engine::Time::unscaledTime(), reporters).c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  ParseResult parsed = parseRunnerOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::cerr << "academy: " << parsed.error << "\n" << runnerUsage();
    return 2;
  }
  const RunnerOptions& opt = *parsed.options;
  if (opt.help) {
    std::cout << runnerUsage();
    return 0;
  }
  engine::Resources::setRoot(opt.data);

  engine::Runtime runtime;
  // "Now" starts at the real local time and moves with simulated time, so a second run sees the time passed.
  engine::Clock::set(engine::Clock::systemNow());
  std::vector<StatusReporter> reporters;

  // Frames of 1/60 s, counted in ticks so that the status times are exact.
  const std::int64_t end = engine::Time::toTicks(opt.seconds);
  const std::int64_t every = engine::Time::toTicks(opt.statusEvery);
  std::int64_t nextStatus = every;
  while (engine::Time::unscaledTicks() < end && !runtime.quitRequested()) {
    runtime.step(kFrame);
    const std::int64_t now = engine::Time::unscaledTicks();
    if (now >= nextStatus && now < end) {
      printStatus(reporters);
      while (nextStatus <= now) nextStatus += every;
    }
  }
  runtime.focus(false);
  if (!runtime.quitRequested()) runtime.quit();
  printStatus(reporters);
  return 0;
}
