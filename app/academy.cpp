// The headless game runner: plays the academy on a driven clock and prints status lines.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "Resources.h"
#include "RunnerOptions.h"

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

  // Frames of 1/60 s; a status line every statusEvery simulated seconds and one at the end.
  const long long frames = (long long)(opt.seconds * 60 + 0.5);
  const long long statusFrames = (long long)(opt.statusEvery * 60 + 0.5);
  for (long long f = 1; f <= frames; ++f) {
    if (f % statusFrames == 0 && f != frames) std::printf("t=%lld\n", f / 60);
  }
  std::printf("t=%lld\n", frames / 60);
  return 0;
}
