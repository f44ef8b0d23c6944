#pragma once
// Base of the collision shapes. A collider joins the physics world when it is enabled and
// leaves it at once when it is disabled, deactivated or destroyed.
//
// A collider moves with the nearest Rigidbody on its object or above it (its attached body);
// a solid collider becomes part of that body's shape, a trigger stays a volume of its own that
// follows its Transform. A collider with no body is static: it follows its Transform too, and a
// change of the Transform is picked up before the next step (a move, never a sweep). The
// collider's layer is its object's layer; a solid collider of a body collides by the layer of
// the body's object, queries use each collider's own layer.

#include "platform/core/MathTypes.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/HookSummary.h"
#include "platform/scene/Behaviour.h"

#include <memory>
#include <string>

class btCollisionObject;
class btCollisionShape;

namespace Engine
{

class Rigidbody;
class PhysicsWorld;

class Collider : public Behaviour
{
public:
    ~Collider() override;

    void Reflect(Fields& fields) override;

    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);

    // The body this collider moves with while it is in the world; null for a static collider.
    Rigidbody* AttachedRigidbody() const { return m_body; }
    int32_t Layer() const;
    // True while the collider takes part in queries and notifications.
    bool IsInWorld() const;
    // The world-space box around the shape at its current pose; a point at the Transform's
    // position while the collider has no shape.
    Bounds GetBounds() const;

    // "BoxCollider on 'Wall'", for messages.
    std::string Describe() const;

protected:
    Collider(); // out of line: the Bullet members are complete only there

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Builds the shape at the Transform's world scale. `forBody` is true when the collider is
    // part of a Rigidbody. Returns null, after logging why, when the data makes no shape.
    virtual std::shared_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool forBody) = 0;
    // Where the shape sits relative to the Transform, in its local (scaled) space.
    virtual Vector3 LocalCenter() const { return Vector3{}; }
    virtual const char* KindName() const = 0;
    // True when the shape differs for a collider that is part of a body (meshes use their hull).
    virtual bool ShapeDependsOnBody() const { return false; }
    // A dimension changed: the shape is rebuilt and the collider put back in place.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class PhysicsLookup;
    friend class BodyShape;
    friend class ContactCollector;
    friend class ContactNotifier;

    enum class Placement : uint8_t
    {
        NONE,       // not registered (disabled, inactive, destroyed)
        STANDALONE, // an object of its own in the world: static, or a trigger
        ATTACHED,   // a solid part of its body's shape
        PENDING,    // registered, waiting for its body to join (same activation) or re-placement
        INVALID,    // registered, but its data makes no shape
    };

    std::shared_ptr<btCollisionShape> m_shape;   // shared by colliders of the same size
    std::unique_ptr<btCollisionObject> m_object; // the standalone object, kept for reuse
    Rigidbody* m_body = nullptr;
    Vector3 m_shapeScale{1.0f};
    Vector3 m_localPosition{}; // pose relative to the body, for solid parts of a body
    Quaternion m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    size_t m_listIndex = 0;    // position in the world's standalone or pending list
    int32_t m_childIndex = -1; // part index in the body's shape
    uint32_t m_serial = 0;     // registration number; contacts of an earlier registration are void
    uint32_t m_transformVersion = 0;
    int32_t m_layer = 0;
    HookSummary m_ownHooks;  // listeners on this collider's object
    HookSummary m_bodyHooks; // and on its body's object
    Placement m_placement = Placement::NONE;
    bool m_shapeForBody = false;
    bool m_shapeDirty = true;
    bool m_onBodyObject = false; // on the same object as its body (moves exactly with it)
    bool m_isTrigger = false;
};

} // namespace Engine
