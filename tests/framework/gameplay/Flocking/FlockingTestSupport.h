#pragma once
// Stand-ins for what a flock follows and what an agent moves, a maker of agents, and the push
// sum written out over every pair as the reference for the lead's grid.

#include "framework/gameplay/Flocking/FlockAgent.h"
#include "framework/gameplay/Flocking/FlockLead.h"
#include "framework/gameplay/Flocking/IFlockLead.h"
#include "framework/gameplay/Flocking/IFlockableAgent.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Squad::Testing
{

class FollowedPoint : public Engine::Behaviour, public MWGameplay::IFlockLead
{
public:
    Engine::Vector3 GetVelocity() override { return velocity; }
    Engine::Transform* GetTransform() override { return Component::GetTransform(); }

    Engine::Vector3 velocity{0.0f, 0.0f, 0.0f};
};

class MovedBody : public Engine::Behaviour, public MWGameplay::IFlockableAgent
{
public:
    void SetVelocity(Engine::Vector3 v) override
    {
        velocity = v;
        ++sends;
    }
    Engine::Vector3 GetCurrentVelocity() override { return velocity; }

    Engine::Vector3 velocity{0.0f, 0.0f, 0.0f};
    int sends = 0;
};

inline MWGameplay::FlockAgent* MakeAgent(const Engine::Vector3& position, MWGameplay::FlockLead* lead)
{
    Engine::GameObject* object = Engine::GameObject::Create("Agent");
    object->GetTransform()->SetPosition(position);
    auto* agent = object->AddComponent<MWGameplay::FlockAgent>();
    agent->SetFlockLead(lead);
    return agent;
}

// Every other listed agent within reach, in list order; a pair on the same spot adds nothing.
inline Engine::Vector3 BruteForceRepulsion(const MWGameplay::FlockLead& lead,
                                           const MWGameplay::FlockAgent& from)
{
    const float range = lead.RepulsiveRange();
    const float reach = MWGameplay::FlockLead::REPULSION_REACH * range;
    const Engine::Vector3 here = from.GetTransform()->Position();
    Engine::Vector3 sum{0.0f, 0.0f, 0.0f};
    for (const auto& entry : lead.Agents())
    {
        const MWGameplay::FlockAgent* other = entry.Get();
        if (!other || other == &from)
            continue;
        Engine::Vector3 d = other->GetTransform()->Position() - here;
        d.y = 0.0f;
        const float length = Engine::Vec3::Magnitude(d);
        if (Engine::Vec3::SqrMagnitude(d) < reach * reach && length > 0.0f)
            sum -= Engine::Vec3::Normalize(d) * (range / length);
    }
    return sum;
}

} // namespace Squad::Testing
