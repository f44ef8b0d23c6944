#pragma once
// The authored tuning of a virtual control: how its output is scaled and where its dead zones
// lie, as fractions of the control's reach.

namespace Engine
{
class Fields;
}

namespace MWGameplay
{

struct VirtualControlSettings
{
    float outputScale = 1.0f;  // factor on the output (optional)
    float deadZoneMin = 0.05f; // below this normalised distance the control sends nothing
    float deadZoneMax = 0.95f; // from this normalised distance on the output is at its maximum

    void Reflect(Engine::Fields& fields);
};

} // namespace MWGameplay
