#pragma once
// The engine's one shared random stream, for game code that wants "a random number" rather
// than a stream of its own (which a RandomGenerator gives). It starts from
// RandomGenerator::DEFAULT_SEED, so a run is repeatable until someone calls InitState; the
// application seeds it at start-up when runs should differ, and tests seed it per test.
// Main thread only.

#include "platform/core/RandomGenerator.h"

namespace Engine
{

class Random
{
public:
    static void InitState(uint32_t seed) { s_generator.InitState(seed); }
    static RandomState GetState() { return s_generator.GetState(); }
    static bool SetState(const RandomState& state) { return s_generator.SetState(state); }

    // An integer in [min, max); min when max <= min.
    static int32_t Range(int32_t min, int32_t max) { return s_generator.Range(min, max); }
    // A float between min and max, both ends included.
    static float Range(float min, float max) { return s_generator.Range(min, max); }
    // A float in [0, 1], both ends included.
    static float Value() { return s_generator.Value(); }
    static Vector3 InsideUnitSphere() { return s_generator.InsideUnitSphere(); }
    static Vector2 InsideUnitCircle() { return s_generator.InsideUnitCircle(); }
    static Vector3 OnUnitSphere() { return s_generator.OnUnitSphere(); }
    static Quaternion RotationUniform() { return s_generator.RotationUniform(); }

    static RandomGenerator& Shared() { return s_generator; }

private:
    static RandomGenerator s_generator;
};

} // namespace Engine
