#pragma once
// Places copies of a template along a spline on its first update: m_density copies at
// t = k / m_density, as children of the placer, optionally turned to face along the path.

#include "framework/gameplay/Motion/Spline.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <cstdint>

namespace MWGameplay
{

class SplinePlacer : public Engine::Behaviour
{
public:
    enum class DirectionVector : int32_t
    {
        UP = 0,
        DOWN = 1,
        FORWARD = 2,
        BACKWARD = 3,
        LEFT = 4,
        RIGHT = 5,
    };
    // Authored densities above this are limited to it.
    static constexpr float MAX_DENSITY = 10000.0f;

    void Reflect(Engine::Fields& fields) override;

    void SetSpline(Spline* spline) { m_spline = Engine::Ref<Spline>(spline); }
    void SetObjectToSpawn(Engine::GameObject* object)
    {
        m_objectToSpawn = Engine::Ref<Engine::GameObject>(object);
    }
    void SetDensity(float density) { m_density = density; }
    void SetFaceDirection(bool face) { m_faceDirection = face; }
    void SetRotationDirection(DirectionVector direction) { m_rotationDirection = direction; }

protected:
    void Start() override;

private:
    Engine::Ref<Spline> m_spline;
    float m_density = 3.0f;
    Engine::Ref<Engine::GameObject> m_objectToSpawn;
    bool m_faceDirection = false;
    DirectionVector m_rotationDirection = DirectionVector::UP;
};

} // namespace MWGameplay

template <> struct Engine::EnumNames<MWGameplay::SplinePlacer::DirectionVector>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"UP", 0},       {"DOWN", 1}, {"FORWARD", 2},
                                                {"BACKWARD", 3}, {"LEFT", 4}, {"RIGHT", 5}};
        return EnumTable{ENTRIES, 6};
    }
};
