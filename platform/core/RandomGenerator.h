#pragma once
// A small seedable random stream (xoshiro128**, seeded through splitmix32) whose output depends
// only on the seed: the same sequence on every platform, compiler and standard library. Derived
// values use only exactly-rounded float operations (no sin, cos or log), so they are bit-equal
// across platforms too.

#include "platform/core/MathTypes.h"

#include <array>
#include <cstdint>

namespace Engine
{

// The full state of a stream, to save and restore it exactly. All-zero is not a valid state.
struct RandomState
{
    std::array<uint32_t, 4> words{};
    bool operator==(const RandomState&) const = default;
};

class RandomGenerator
{
public:
    static constexpr uint32_t DEFAULT_SEED = 0x5EED1234u;

    constexpr explicit RandomGenerator(uint32_t seed = DEFAULT_SEED) { InitState(seed); }

    // Restarts the stream: every seed gives a valid, distinct state.
    constexpr void InitState(uint32_t seed)
    {
        uint32_t mix = seed;
        for (uint32_t& word : m_state.words)
            word = SplitMix32(mix);
    }
    RandomState GetState() const { return m_state; }
    // Returns false, with an error logged and the stream unchanged, for the all-zero state.
    bool SetState(const RandomState& state);

    // 32 uniformly distributed bits.
    uint32_t NextUInt();
    // An integer in [min, max), uniform without modulo bias; min when max <= min.
    int32_t Range(int32_t min, int32_t max);
    // A float between min and max, both ends included (min > max is allowed).
    float Range(float min, float max);
    // A float in [0, 1], both ends included.
    float Value();

    Vector3 InsideUnitSphere();
    Vector2 InsideUnitCircle();
    Vector3 OnUnitSphere();
    Quaternion RotationUniform();

private:
    static constexpr uint32_t SplitMix32(uint32_t& mix)
    {
        uint32_t z = (mix += 0x9E3779B9u);
        z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
        z = (z ^ (z >> 13)) * 0xC2B2AE35u;
        return z ^ (z >> 16);
    }
    // Uniform in [0, bound), bound > 0.
    uint32_t Below(uint32_t bound);
    // Uniform in [-1, 1].
    float Signed() { return 2.0f * Value() - 1.0f; }

    RandomState m_state;
};

} // namespace Engine
