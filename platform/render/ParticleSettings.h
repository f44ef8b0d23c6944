#pragma once
// What a particle system does, as designers author it: the main settings (duration, looping,
// start lifetime, speed, size and colour, gravity, simulation space, particle limit), emission
// (a rate over time and bursts), the emitter's shape, size and colour over each particle's life
// (two keys each: at birth and at death, multiplying the start values), the material and the
// stop action.

#include "platform/core/Color.h"
#include "platform/scene/Fields.h"

#include <cstdint>
#include <iterator>
#include <vector>

namespace Engine
{

class RandomGenerator;

enum class ParticleSimulationSpace : int32_t
{
    LOCAL = 0, // particles move with the emitter
    WORLD = 1, // particles stay where they were emitted (trails)
};

enum class ParticleShape : int32_t
{
    SPHERE = 0,     // from inside a sphere, outwards
    HEMISPHERE = 2, // the half of the sphere in front (+Z)
    CONE = 4,       // from a disc facing +Z, spreading by the cone's angle
};

// What happens to the object when the system has stopped and its last particle died.
enum class ParticleStopAction : int32_t
{
    NONE = 0,
    DISABLE = 1,  // the object is deactivated
    DESTROY = 2,  // the object is destroyed
    CALLBACK = 3, // nothing beyond the stopped notification (which is always sent)
};

template <> struct EnumNames<ParticleSimulationSpace>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"LOCAL", 0}, {"WORLD", 1}};
        return {ENTRIES, std::size(ENTRIES)};
    }
};

template <> struct EnumNames<ParticleShape>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"SPHERE", 0}, {"HEMISPHERE", 2}, {"CONE", 4}};
        return {ENTRIES, std::size(ENTRIES)};
    }
};

template <> struct EnumNames<ParticleStopAction>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"NONE", 0}, {"DISABLE", 1}, {"DESTROY", 2}, {"CALLBACK", 3}};
        return {ENTRIES, std::size(ENTRIES)};
    }
};

// A value picked at random between two constants for each particle (equal ends: a constant).
struct ParticleRange
{
    float min = 1.0f;
    float max = 1.0f;

    ParticleRange() = default;
    ParticleRange(float value) : min(value), max(value) {}
    ParticleRange(float low, float high) : min(low), max(high) {}

    float Sample(RandomGenerator& random) const;
    void Reflect(Fields& fields);
};

struct ParticleBurst
{
    float time = 0.0f;      // seconds into each cycle of the system
    int32_t count = 10;     // particles per burst
    int32_t cycles = 1;     // repeats within the cycle
    float interval = 0.01f; // seconds between repeats

    void Reflect(Fields& fields);
};

struct ParticleSettings
{
    // Main
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    ParticleRange startLifetime{5.0f};
    ParticleRange startSpeed{5.0f};
    ParticleRange startSize{1.0f};
    Color startColor = Color::WHITE;
    float gravityModifier = 0.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::LOCAL;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    int32_t maxParticles = 1000;
    // 0: a seed from the system's creation order (so runs repeat); otherwise that seed, and
    // every restart from the beginning repeats the same particles.
    uint32_t randomSeed = 0;

    // Emission
    float rateOverTime = 10.0f; // particles per second
    std::vector<ParticleBurst> bursts;

    // Shape
    ParticleShape shape = ParticleShape::CONE;
    float shapeAngle = 25.0f; // degrees, for the cone
    float shapeRadius = 1.0f;

    // Over lifetime: multipliers at birth and at death, blended linearly between.
    float sizeAtBirth = 1.0f;
    float sizeAtDeath = 1.0f;
    Color colorAtBirth = Color::WHITE;
    Color colorAtDeath = Color::WHITE;

    ParticleStopAction stopAction = ParticleStopAction::NONE;

    void Reflect(Fields& fields);
    // Limits the values to usable ones (no negative duration, lifetime or count).
    void Sanitize();
};

} // namespace Engine
