// The headless game runner: plays the academy on a driven clock and prints status lines.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/RunnerGame.h"
#include "app/RunnerOptions.h"
#include "engine/kernel/Time.h"

namespace {

int run(const RunnerOptions& opt) {
  RunnerGame game(opt);
  auto printStatus = [&game] {
    std::printf("%s\n", game.status().c_str());
    std::fflush(stdout);
  };
  // Frames of 1/60 s, counted in ticks so that the status times are exact.
  const std::int64_t end = engine::Time::toTicks(opt.seconds);
  const std::int64_t every = engine::Time::toTicks(opt.statusEvery);
  std::int64_t nextStatus = every;
  while (engine::Time::unscaledTicks() < end && !game.quitting()) {
    game.step();
    const std::int64_t now = engine::Time::unscaledTicks();
    if (now >= nextStatus && now < end) {
      printStatus();
      while (nextStatus <= now) nextStatus += every;
    }
  }
  game.finish();
  printStatus();
  return 0;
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
  // A save or data set the game cannot run on ends the run with its reason, never with an abort.
  try {
    return run(opt);
  } catch (const std::exception& e) {
    std::cerr << "academy: " << e.what() << "\n";
    return 1;
  }
}
