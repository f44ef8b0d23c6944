/*
 * Chooses the collision shape for a body from its list of parts and swaps it into the Bullet body.
 * Rebuilding records an index and a body-relative pose in each part; a later pose update relies on
 * that index to move one child without rebuilding. Both paths compute poses from the current
 * transforms.
 */
#include "platform/physics/BodyShape.h"

#include "platform/core/Quat.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>

namespace Engine
{

using BulletConvert::ToBullet;

namespace
{
// Compounds with more parts than this keep a tree of their parts' boxes.
constexpr int COMPOUND_TREE_MIN_PARTS = 8;
} // namespace

btCollisionShape* BodyShape::Empty()
{
    // One shared instance, so a body without parts can be recognised by comparing shape pointers.
    static btEmptyShape* shape = new btEmptyShape();
    return shape;
}

void BodyShape::Rebuild(Rigidbody& body, PhysicsBackend& backend)
{
    btRigidBody& rigid = *body.m_body;
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = Empty();
    const std::vector<Collider*>& parts = body.m_parts;
    // A bare shape is centred on the body's origin and cannot carry an offset, so any other
    // arrangement needs a compound, even for a single part.
    if (parts.size() == 1 && parts[0]->m_onBodyObject && parts[0]->LocalCenter() == Vector3{})
    {
        parts[0]->m_childIndex = 0;
        parts[0]->m_localPosition = Vector3{};
        parts[0]->m_localRotation = Quat::IDENTITY;
        shape = parts[0]->m_shape.get();
    }
    else if (!parts.empty())
    {
        const int count = static_cast<int>(parts.size());
        // The first argument turns the tree on: 8 parts go without it, 9 get it.
        compound = std::make_unique<btCompoundShape>(count > COMPOUND_TREE_MIN_PARTS, count);
        for (int i = 0; i < count; ++i)
        {
            Collider& part = *parts[i];
            part.m_childIndex = i;
            SetLocalPose(body, part);
            compound->addChildShape(ToBullet(part.m_localPosition, part.m_localRotation), part.m_shape.get());
        }
        shape = compound.get();
    }
    if (rigid.getBroadphaseHandle())
        backend.WakeBodiesAround(rigid); // whatever rested on the old shape
    rigid.setCollisionShape(shape);
    body.m_hasChildParts =
        std::any_of(parts.begin(), parts.end(), [](const Collider* p) { return !p->m_onBodyObject; });
    if (btBroadphaseProxy* proxy = rigid.getBroadphaseHandle())
    {
        // Cached pair algorithms were made for the old shape.
        backend.World().getPairCache()->cleanProxyFromPairs(proxy, &backend.Dispatcher());
        backend.World().updateSingleAabb(&rigid);
        rigid.activate();
    }
    // Must come after setCollisionShape: the assignment destroys the previous compound, which the
    // Bullet body may have pointed at until then. It stores null for a lone or missing part.
    body.m_compound = std::move(compound);
}

void BodyShape::UpdatePartPose(Rigidbody& body, Collider& part)
{
    SetLocalPose(body, part);
    // Without a compound only the stored pose changes. The final true makes Bullet recompute the
    // compound's bounds.
    if (body.m_compound && part.m_childIndex >= 0)
    {
        body.m_compound->updateChildTransform(part.m_childIndex,
                                              ToBullet(part.m_localPosition, part.m_localRotation), true);
        body.m_body->activate();
    }
}

void BodyShape::SetLocalPose(const Rigidbody& body, Collider& part)
{
    const Transform& bodyTransform = *body.GetTransform();
    const Quaternion toBody = Quat::Inverse(bodyTransform.Rotation());
    // Undoes the body's position, then its rotation, but not its scale: a centre 2 units along
    // world X from a body turned 90 degrees about Y lands at (0, 0, 2).
    part.m_localPosition =
        toBody * (part.GetTransform()->TransformPoint(part.LocalCenter()) - bodyTransform.Position());
    part.m_localRotation = toBody * part.GetTransform()->Rotation();
}

} // namespace Engine
