// The generator's own random numbers: xoshiro256** seeded by splitmix64, in explicit 64-bit
// integers, so that a seed gives the same numbers in every build, 32-bit size_t (the browser's)
// or 64-bit, whatever the standard library: its distributions differ from one library to the next.
#pragma once

#include <cstdint>

namespace generator {

// One step of splitmix64: also how a seed is spread over a state and a stage's seed is derived.
constexpr uint64_t SplitMix(uint64_t& state) {
  state += 0x9E3779B97F4A7C15ull;
  uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

class Random {
 public:
  explicit Random(uint64_t seed) {
    for (uint64_t& word : state_) {
      word = SplitMix(seed);
    }
  }

  uint64_t Next() {
    const uint64_t result = Rotate(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotate(state_[3], 45);
    return result;
  }

  // 0 .. n-1 for n >= 1, by the high 32 bits scaled (Lemire's way without the rejection: the bias
  // is below 2^-24 for the small ranges the generator asks, and it is the same everywhere).
  int32_t Below(int32_t n) {
    const uint64_t high = Next() >> 32;
    return static_cast<int32_t>((high * static_cast<uint64_t>(n)) >> 32);
  }

  // true with probability percent / 100.
  bool Chance(int32_t percent) { return Below(100) < percent; }

 private:
  static constexpr uint64_t Rotate(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  uint64_t state_[4]{};
};

}  // namespace generator
