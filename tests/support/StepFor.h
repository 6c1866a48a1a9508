// Runs the runtime frame by frame for a span of game time.
#pragma once

namespace engine {
class Runtime;
}

// Steps `runtime` by `frame` until at least `seconds` have passed.
void StepFor(engine::Runtime& runtime, double seconds, double frame = 1.0 / 60);
