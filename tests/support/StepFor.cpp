/*
 * Steps whole frames, with 1e-9 slack so rounding adds no extra one.
 */
#include "tests/support/StepFor.h"

#include "engine/kernel/Runtime.h"

void StepFor(engine::Runtime& runtime, double seconds, double frame) {
  for (double t = 0; t < seconds - 1e-9; t += frame) runtime.step(frame);
}
