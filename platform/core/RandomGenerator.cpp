#include "platform/core/RandomGenerator.h"

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"

#include <cmath>

namespace Engine
{
namespace
{
constexpr uint32_t RotateLeft(uint32_t value, int bits)
{
    return (value << bits) | (value >> (32 - bits));
}

// Samples this close to the centre are redrawn before normalising, so that the rounding of a
// tiny vector cannot bias the direction.
constexpr float MIN_SQUARED_LENGTH_TO_NORMALISE = 1e-4f;
} // namespace

bool RandomGenerator::SetState(const RandomState& state)
{
    if (state == RandomState{})
    {
        Log::Error(
            "RandomGenerator::SetState: the all-zero state is invalid (the stream would stay at zero); "
            "state left unchanged");
        return false;
    }
    m_state = state;
    return true;
}

uint32_t RandomGenerator::NextUInt()
{
    std::array<uint32_t, 4>& s = m_state.words;
    uint32_t result = RotateLeft(s[1] * 5u, 7) * 9u;
    uint32_t shifted = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= shifted;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

uint32_t RandomGenerator::Below(uint32_t bound)
{
    // Multiply-and-shift, redrawing the few low products that would make some results more
    // likely than others.
    uint64_t product = static_cast<uint64_t>(NextUInt()) * bound;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < bound)
    {
        uint32_t threshold = (0u - bound) % bound;
        while (low < threshold)
        {
            product = static_cast<uint64_t>(NextUInt()) * bound;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

int32_t RandomGenerator::Range(int32_t min, int32_t max)
{
    if (max <= min)
        return min;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    return static_cast<int32_t>(static_cast<int64_t>(min) + Below(span));
}

float RandomGenerator::Range(float min, float max)
{
    float t = Value();
    // This form gives min exactly at t == 0 and max exactly at t == 1, and cannot overflow
    // where max - min would.
    float value = min * (1.0f - t) + max * t;
    return Mathf::Clamp(value, Mathf::Min(min, max), Mathf::Max(min, max));
}

float RandomGenerator::Value()
{
    // 24 bits fill a float's mantissa; dividing by the largest 24-bit value reaches 1 exactly.
    constexpr float LARGEST = 16777215.0f;
    return static_cast<float>(NextUInt() >> 8) / LARGEST;
}

Vector3 RandomGenerator::InsideUnitSphere()
{
    // Rejection from the cube: uniform in the ball, and exact arithmetic only.
    for (;;)
    {
        Vector3 p(Signed(), Signed(), Signed());
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f)
            return p;
    }
}

Vector2 RandomGenerator::InsideUnitCircle()
{
    for (;;)
    {
        Vector2 p(Signed(), Signed());
        if (p.x * p.x + p.y * p.y <= 1.0f)
            return p;
    }
}

Vector3 RandomGenerator::OnUnitSphere()
{
    for (;;)
    {
        Vector3 p = InsideUnitSphere();
        float lengthSquared = p.x * p.x + p.y * p.y + p.z * p.z;
        if (lengthSquared >= MIN_SQUARED_LENGTH_TO_NORMALISE)
            return p / std::sqrt(lengthSquared);
    }
}

Quaternion RandomGenerator::RotationUniform()
{
    // A uniform direction in four dimensions is a uniformly distributed rotation.
    for (;;)
    {
        Quaternion q(Signed(), Signed(), Signed(), Signed());
        float lengthSquared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
        if (lengthSquared >= MIN_SQUARED_LENGTH_TO_NORMALISE && lengthSquared <= 1.0f)
            return q / std::sqrt(lengthSquared);
    }
}

} // namespace Engine
