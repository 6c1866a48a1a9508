// The headless game runner: plays the academy on a driven clock and prints status lines.
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/RunnerOptions.h"
#include "engine/kernel/Time.h"

namespace {

constexpr double kFrame = 1.0 / 60;

int run(const RunnerOptions& opt) {
  if (!GameSession::BuyKindKnown(opt)) return 2;
  GameSession session(opt);
  if (!session.start()) return 1;
  engine::Runtime& runtime = session.runtime();

  // Frames of 1/60 s, counted in ticks so that the status times are exact.
  const std::int64_t end = engine::Time::toTicks(opt.seconds);
  while (engine::Time::unscaledTicks() < end && !runtime.quitRequested()) {
    runtime.step(kFrame);
    session.afterFrame(end);
  }
  session.finish();
  session.printStatus();
  return session.lastSaveWritten() ? 0 : 1;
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
