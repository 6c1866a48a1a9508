// Seedable random streams: the one shared gameplay stream and a presentation-only stream for effects.
//
// Every draw takes exactly one output of the generator (guid() takes four, insideUnitCircle() and onUnitSphere()
// two), whatever its arguments, so the order of draws alone fixes the results: game code keeps its draw order. The
// generator is xoshiro128** seeded through splitmix64, the same on every platform.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Random {
 public:
  static constexpr std::uint64_t DefaultSeed = 20240307;

  explicit Random(std::uint64_t seed = DefaultSeed) { setSeed(seed); }
  void setSeed(std::uint64_t seed);

  // The gameplay stream, seeded with DefaultSeed at start; tests seed it.
  static Random& shared();
  // Effects (shakes, sparkles) draw here, so presentation never shifts gameplay draws.
  static Random& presentation();

  // Uniform in [0, 1], both ends included.
  float value();
  // Uniform in [a, b], both ends included (either order).
  float range(float a, float b);
  // Uniform in [a, b): a when a == b; with a > b, in (b, a].
  int range(int a, int b);
  // A uniform point inside the unit disc, and one on the unit sphere.
  std::array<float, 2> insideUnitCircle();
  std::array<float, 3> onUnitSphere();
  // 128 random bits as 32 lowercase hexadecimal digits (version-4 layout).
  std::string guid();

  // Fisher-Yates from the last element down: for i = n-1 .. 0, j = range(0, i + 1), swap items i and j.
  template <class T>
  void shuffle(std::span<T> items) {
    for (std::size_t i = items.size(); i-- > 0;) {
      auto j = std::size_t(range(0, int(i) + 1));
      using std::swap;
      swap(items[i], items[j]);
    }
  }
  template <class T>
  void shuffle(std::vector<T>& items) {
    shuffle(std::span<T>(items));
  }

  std::uint32_t nextU32();

 private:
  std::uint32_t s_[4];
};

}  // namespace engine
