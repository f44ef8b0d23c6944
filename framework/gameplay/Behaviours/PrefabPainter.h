/*
 * Holds plain public data with defaults; Reflect is the component's only method and exposes each
 * field by name. Three nested enums choose the handle shape, the spawn origin and the rotation
 * direction. The EnumNames specialisations after the class pair each enumerator's name with its
 * number, so an enum and its table have to change together.
 */
#pragma once
// The settings of the object-painting brush: which templates it places (with their weights),
// under which parent, on which layers, how it aligns, rotates, spaces and sizes what it places,
// and how its handle looks. Painting is an authoring job; in play the component only keeps its
// settings and the list of objects it placed.

#include "platform/core/Color.h"
#include "platform/core/MathTypes.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <cstdint>
#include <vector>

class PrefabPainter : public Engine::Component
{
public:
    // The numbers are written out because the table for this enum below repeats them; renumbering
    // one side alone would attach a name to the wrong value.
    enum class HandleType : int32_t
    {
        CIRCLE = 0,
        CUBE = 1,
        SPHERE = 2,
    };
    enum class SpawnOrigin : int32_t
    {
        CENTRE = 0,
        BOTTOM = 1,
    };
    enum class RotationDirection : int32_t
    {
        UP = 0,
        DOWN = 1,
        FORWARD = 2,
        BACKWARD = 3,
        RIGHT = 4,
        LEFT = 5,
    };

    void Reflect(Engine::Fields& fields) override;

    // AssetRef points at template assets, while the Ref in spawnParent and spawnedChildren points
    // at objects of the scene.
    std::vector<Engine::AssetRef<Engine::GameObject>> prefabToSpawn;
    std::vector<float> randomWeights;
    Engine::Ref<Engine::Transform> spawnParent;
    // Both masks start with every layer included, so narrowing them is left to the author.
    int32_t mask = Engine::LayerMask::ALL_LAYERS;
    int32_t layersToCheckContact = Engine::LayerMask::ALL_LAYERS;
    bool snapYToSurface = false;
    float spawnTime = 0.1f;
    int32_t maxSpawnAttempts = 10;
    bool allowOverlap = false;
    bool rotateAlignToSurface = false;
    bool noContact = false;
    Engine::Vector3 spawnOffset{0.0f, 0.0f, 0.0f};
    // Opaque red.
    Engine::Color handleColour{1.0f, 0.0f, 0.0f, 1.0f};
    HandleType handleType = HandleType::CIRCLE;
    SpawnOrigin spawnOrigin = SpawnOrigin::CENTRE;
    RotationDirection rotationDirection = RotationDirection::UP;
    bool spawnOnEdge = false;
    bool physicsOptions = false;
    bool contactOptions = false;
    bool editorOptions = true;
    bool spawnOptions = true;
    bool rotationOptions = false;
    bool info = false;
    int32_t maxIterations = 50;
    float size = 1.0f;
    float sizeIncrease = 0.1f;
    float density = 1.0f;
    // One overall switch and one per axis, stored separately: setting this one does not change the
    // three below.
    bool randomRotEnabled = false;
    bool randomRotEnabledX = false;
    bool randomRotEnabledY = false;
    bool randomRotEnabledZ = false;
    Engine::Vector2 randomRotationX{0.0f, 0.0f};
    Engine::Vector2 randomRotationY{0.0f, 0.0f};
    Engine::Vector2 randomRotationZ{0.0f, 0.0f};
    std::vector<Engine::Ref<Engine::GameObject>> spawnedChildren;
};

// Specialised outside the class, since the enum it names must already be declared.
template <> struct Engine::EnumNames<PrefabPainter::HandleType>
{
    static EnumTable Table()
    {
        // Static storage keeps the entries alive after Table returns.
        static constexpr EnumEntry ENTRIES[] = {{"CIRCLE", 0}, {"CUBE", 1}, {"SPHERE", 2}};
        // The count is written by hand: a fourth entry needs 4 here.
        return EnumTable{ENTRIES, 3};
    }
};

template <> struct Engine::EnumNames<PrefabPainter::SpawnOrigin>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"CENTRE", 0}, {"BOTTOM", 1}};
        return EnumTable{ENTRIES, 2};
    }
};

template <> struct Engine::EnumNames<PrefabPainter::RotationDirection>
{
    static EnumTable Table()
    {
        // Listed in enum order, from UP at 0 to LEFT at 5, which makes the six entries counted
        // below.
        static constexpr EnumEntry ENTRIES[] = {{"UP", 0},       {"DOWN", 1},  {"FORWARD", 2},
                                                {"BACKWARD", 3}, {"RIGHT", 4}, {"LEFT", 5}};
        return EnumTable{ENTRIES, 6};
    }
};
