/*
 * Reads and writes the authored particle values and brings unusable ones into range. Reflect()
 * ends with Sanitize() when reading, so loaded data is limited before a system runs on it; code
 * that sets fields directly has to call Sanitize() itself.
 */
#include "platform/render/ParticleSettings.h"

#include "platform/core/Mathf.h"
#include "platform/core/RandomGenerator.h"

#include <cmath>

namespace Engine
{

namespace
{
// Infinity and NaN give the fallback, while finite values are only raised to the minimum: with
// minimum 0.05 and fallback 5, -2 gives 0.05 and NaN gives 5.
float FiniteAtLeast(float value, float minimum, float fallback)
{
    return std::isfinite(value) ? Mathf::Max(value, minimum) : fallback;
}
} // namespace

float ParticleRange::Sample(RandomGenerator& random) const
{
    // Equal ends draw no random number, so turning a constant into a range shifts the later draws
    // of a seeded sequence.
    return min == max ? min : random.Range(min, max);
}

void ParticleRange::Reflect(Fields& fields)
{
    fields.Field("min", min);
    fields.Field("max", max);
}

void ParticleBurst::Reflect(Fields& fields)
{
    fields.Field("time", time);
    fields.Field("count", count);
    fields.Field("cycles", cycles);
    fields.Field("interval", interval);
}

void ParticleSettings::Reflect(Fields& fields)
{
    fields.Field("m_duration", duration);
    fields.Field("m_looping", looping);
    fields.Field("m_playOnAwake", playOnAwake);
    fields.Field("m_startLifetime", startLifetime);
    fields.Field("m_startSpeed", startSpeed);
    fields.Field("m_startSize", startSize);
    fields.Field("m_startColor", startColor);
    fields.Field("m_gravityModifier", gravityModifier);
    fields.Field("m_simulationSpace", simulationSpace);
    fields.Field("m_simulationSpeed", simulationSpeed);
    fields.Field("m_useUnscaledTime", useUnscaledTime);
    fields.Field("m_maxParticles", maxParticles);
    // The seed travels as a signed 64-bit number, which holds every 32-bit unsigned value; after
    // reading it is cut back to 32 bits.
    int64_t seed = randomSeed;
    fields.Field("m_randomSeed", seed);
    fields.Field("m_rateOverTime", rateOverTime);
    fields.Field("m_bursts", bursts);
    fields.Field("m_shape", shape);
    fields.Field("m_shapeAngle", shapeAngle);
    fields.Field("m_shapeRadius", shapeRadius);
    fields.Field("m_sizeAtBirth", sizeAtBirth);
    fields.Field("m_sizeAtDeath", sizeAtDeath);
    fields.Field("m_colorAtBirth", colorAtBirth);
    fields.Field("m_colorAtDeath", colorAtDeath);
    fields.Field("m_stopAction", stopAction);
    if (fields.IsReading())
    {
        randomSeed = static_cast<uint32_t>(seed);
        Sanitize();
    }
}

void ParticleSettings::Sanitize()
{
    const ParticleSettings defaults;
    // ParticleSystem walks at most 64 cycles in a looping step, so this minimum lets steps of
    // about 3.2 s be walked in full.
    duration = FiniteAtLeast(duration, 0.05f, defaults.duration);
    simulationSpeed = FiniteAtLeast(simulationSpeed, 0.0f, 1.0f);
    // A negative limit would turn into a huge one where it is cast to size_t.
    maxParticles = std::max(maxParticles, 0);
    rateOverTime = FiniteAtLeast(rateOverTime, 0.0f, 0.0f);
    shapeAngle = std::isfinite(shapeAngle) ? Mathf::Clamp(shapeAngle, 0.0f, 90.0f) : defaults.shapeAngle;
    shapeRadius = FiniteAtLeast(shapeRadius, 0.0f, defaults.shapeRadius);
    startLifetime.min = FiniteAtLeast(startLifetime.min, 0.0f, defaults.startLifetime.min);
    startLifetime.max = FiniteAtLeast(startLifetime.max, 0.0f, defaults.startLifetime.max);
    if (!std::isfinite(gravityModifier))
        gravityModifier = 0.0f;
    for (ParticleBurst& burst : bursts)
    {
        burst.count = std::max(burst.count, 0);
        // The emission loop runs once per cycle, so 0 would silence the burst.
        burst.cycles = std::max(burst.cycles, 1);
        burst.time = FiniteAtLeast(burst.time, 0.0f, 0.0f);
        burst.interval = FiniteAtLeast(burst.interval, 1e-3f, 0.01f);
    }
}

} // namespace Engine
