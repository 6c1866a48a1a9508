#include "engine/values/Random.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace engine {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::setSeed(std::uint64_t seed) {
  std::uint64_t x = seed;
  std::uint64_t a = splitmix64(x), b = splitmix64(x);
  s_[0] = std::uint32_t(a);
  s_[1] = std::uint32_t(a >> 32);
  s_[2] = std::uint32_t(b);
  s_[3] = std::uint32_t(b >> 32);
}

Random& Random::shared() {
  static Random r(DefaultSeed);
  return r;
}

Random& Random::presentation() {
  static Random r(DefaultSeed ^ 0x5EEDu);
  return r;
}

std::uint32_t Random::nextU32() {
  const std::uint32_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

float Random::value() {
  // 24 bits over 2^24 - 1 steps: exactly representable, and 1 is reachable.
  return float(nextU32() >> 8) / float(0xFFFFFF);
}

float Random::range(float a, float b) {
  float t = value();
  float v = a + (b - a) * t;
  // Rounding must never step outside the bounds.
  float lo = a < b ? a : b, hi = a < b ? b : a;
  return v < lo ? lo : (v > hi ? hi : v);
}

int Random::range(int a, int b) {
  std::uint32_t draw = nextU32();
  if (a == b) return a;
  std::int64_t lo = a < b ? a : std::int64_t(b) + 1;
  std::uint64_t span = std::uint64_t(a < b ? std::int64_t(b) - a : std::int64_t(a) - b);
  // Multiply-shift maps one draw onto the span (a rejection loop would make the draw count vary); the bias is at
  // most span / 2^32, nothing for the small ranges games draw from.
  return int(lo + std::int64_t((std::uint64_t(draw) * span) >> 32));
}

std::array<float, 2> Random::insideUnitCircle() {
  float r = std::sqrt(value());
  float angle = value() * 2.0f * std::numbers::pi_v<float>;
  return {r * std::cos(angle), r * std::sin(angle)};
}

std::array<float, 3> Random::onUnitSphere() {
  float z = range(-1.0f, 1.0f);
  float angle = value() * 2.0f * std::numbers::pi_v<float>;
  float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

std::string Random::guid() {
  std::uint32_t w[4] = {nextU32(), nextU32(), nextU32(), nextU32()};
  w[1] = (w[1] & 0xFFFF0FFFu) | 0x00004000u;  // version 4
  w[2] = (w[2] & 0x3FFFFFFFu) | 0x80000000u;  // variant 10
  char buf[33];
  std::snprintf(buf, sizeof buf, "%08x%08x%08x%08x", w[0], w[1], w[2], w[3]);
  return buf;
}

}  // namespace engine
