/*
 * Lets a test build a small scene in code, run it and read back what happened as plain strings. A
 * test makes an object, gives it colliders and, if it should move, a body, then advances time in
 * fixed frames. Notifications raised meanwhile land in the log as "Kind:Name" text to be counted
 * afterwards, and overlap results are turned into sorted text, so a whole result compares with one
 * expected list. The helpers hand out raw pointers and store none of them.
 */
#pragma once
// A test world with helpers that build physics objects in code, and a behaviour that records
// the notifications it receives.

#include "support/TestWorld.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace PhysicsTesting
{

using namespace Engine;

// Records "Kind:OtherObject" for every notification; `onEvent` runs after recording.
class ContactLog : public Behaviour
{
public:
    // A collision as received; the contacts are copied, the span itself dies with the call.
    struct Seen
    {
        // Plain pointers that own nothing: use them only while the objects they name still exist.
        // The strings in `events` have no such limit.
        Collider* other;
        Rigidbody* otherBody;
        Collider* self;
        Vector3 relativeVelocity;
        std::vector<ContactPoint> contacts;
    };

    // In order of arrival. A collision adds one entry here and one to `collisions`, a trigger adds
    // one only here, so the two vectors do not share indices once triggers are involved.
    std::vector<std::string> events;
    std::vector<Seen> collisions;
    // Empty unless a test sets it. It runs inside the notification, so a test can change the scene
    // from there.
    std::function<void(const std::string& kind, Collider* other)> onEvent;

    int Count(const std::string& event) const
    {
        // Compares the whole string: "CollisionEnter:B" does not count "CollisionEnter:Box".
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    int CountKind(const std::string& kind) const
    {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The colon ends the kind, so "Collision" does not count "CollisionEnter:B".
        return static_cast<int>(std::count_if(
            events.begin(), events.end(), [&](const std::string& e) { return e.rfind(kind + ":", 0) == 0; }));
    }

    void OnTriggerEnter(Collider* other) override { Record("TriggerEnter", other); }
    void OnTriggerStay(Collider* other) override { Record("TriggerStay", other); }
    void OnTriggerExit(Collider* other) override { Record("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override { RecordCollision("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { RecordCollision("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { RecordCollision("CollisionExit", c); }

private:
    void Record(const std::string& kind, Collider* other)
    {
        // The name is copied now, so the entry stays readable if the other object is destroyed
        // later. `other` must not be null.
        events.push_back(kind + ":" + other->GetGameObject()->Name());
        if (onEvent)
            onEvent(kind, other);
    }
    void RecordCollision(const std::string& kind, const Collision& c)
    {
        // Stored before Record runs, so that `onEvent` already finds this collision at the back of
        // `collisions`.
        collisions.push_back(Seen{c.collider, c.rigidbody, c.thisCollider, c.relativeVelocity,
                                  std::vector<ContactPoint>(c.contacts.begin(), c.contacts.end())});
        Record(kind, c.collider);
    }
};

// Overrides only the collision hooks: must never hear about triggers.
class CollisionOnly : public Behaviour
{
public:
    int calls = 0;
    void OnCollisionEnter(const Collision&) override { ++calls; }
};

class PhysicsTest : public Squad::Testing::TestWorld
{
protected:
    GameObject* Object(const std::string& name, const Vector3& position, int32_t layer = 0)
    {
        // Layer and position are set before the caller adds any collider or body, so these are
        // created with the object already in its place.
        GameObject* object = GameObject::Create(name);
        object->SetLayer(layer);
        object->GetTransform()->SetPosition(position);
        return object;
    }
    BoxCollider* AddBox(GameObject* object, const Vector3& size, bool trigger = false)
    {
        // The size is the full edge length, not half of it: a 1 m box centred at x = 3 has its
        // near face at 2.5.
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    SphereCollider* AddSphere(GameObject* object, float radius, bool trigger = false)
    {
        auto* sphere = object->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(trigger);
        return sphere;
    }
    Rigidbody* AddBody(GameObject* object, bool kinematic = false, bool gravity = true)
    {
        // The two flags are easy to swap: `AddBody(object, false, false)` is a dynamic body that
        // ignores gravity, and `AddBody(object, true)` is a kinematic one.
        auto* body = object->AddComponent<Rigidbody>();
        body->SetIsKinematic(kinematic);
        body->SetUseGravity(gravity);
        return body;
    }
    // A static box of the given size.
    GameObject* Wall(const std::string& name, const Vector3& position, const Vector3& size, int32_t layer = 0)
    {
        GameObject* object = Object(name, position, layer);
        AddBox(object, size);
        return object;
    }
    std::vector<std::string> Overlap(const Vector3& centre, float radius, int32_t mask = Physics::ALL_LAYERS,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL)
    {
        // Each collider becomes "Object/Type", where the type is the text of Describe() up to its
        // first space, as in "Crate/BoxCollider". Sorting makes the result independent of the
        // order in which the query finds things. Duplicates are kept, so a collider reported twice
        // fails the comparison.
        std::vector<Collider*> found;
        Physics::OverlapSphere(centre, radius, found, mask, triggers);
        std::vector<std::string> names;
        for (Collider* c : found)
            names.push_back(c->GetGameObject()->Name() + "/" +
                            c->Describe().substr(0, c->Describe().find(' ')));
        std::sort(names.begin(), names.end());
        return names;
    }
    // One frame of 0.02 s is one physics step.
    void Steps(int count) { Frames(count, 0.02); }
};

} // namespace PhysicsTesting
