#pragma once
// One member of a flock: each frame it asks its lead for the velocity the flock wants for it and
// hands that, limited to the lead's MaxVelocity, to the object it moves (an IFlockableAgent).
//
// The velocity is the sum of three terms:
//   VelocityMatchWeighting x the followed object's velocity;
//   AttractionWeighting x the pull: towards the followed node, of length 0 within
//     MinAttractionRange, 1 from MaxAttractionRange on, growing linearly between;
//   RepulsionWeighting x the agent's own push factor x the push of its neighbours
//     (FlockLead::CumulativeRepulsiveForce).
// An agent that must not move towards the leader feels no pull and only 0.05 of the push.
//
// An agent belongs to at most one lead: SetFlockLead moves it from one list to the other, and a
// destroyed agent leaves its lead. Nothing that is not a finite number is ever sent.

#include "platform/core/MathTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <cstdint>

namespace MWGameplay
{

class FlockLead;
class IFlockableAgent;

class FlockAgent : public Engine::Behaviour
{
public:
    enum class FollowMode : int32_t
    {
        NORMAL = 0,
        DONT_MOVE_TOWARDS_LEADER = 1,
    };

    // The share of the push an agent in DONT_MOVE_TOWARDS_LEADER keeps.
    static constexpr float HOLD_POSITION_REPULSION_SCALE = 0.05f;

    void Reflect(Engine::Fields& fields) override;

    // Sets the object this agent moves (a component implementing IFlockableAgent), or nothing.
    void RegisterFlockableAgent(IFlockableAgent* agent);
    void SetCanMove(bool canMove) { m_canMove = canMove; }
    void SetFollowMode(FollowMode followMode) { m_followMode = followMode; }
    // Leaves the current lead (if any) and joins the new one (if any).
    void SetFlockLead(FlockLead* flockLead);
    void RemoveFlockLead() { SetFlockLead(nullptr); }

    // The velocity the flock wants for this agent now, before the lead's limit; zero without a
    // lead.
    Engine::Vector3 CalculateFlockVelocity();

    bool CanMove() const { return m_canMove; }
    FollowMode GetFollowMode() const { return m_followMode; }
    FlockLead* GetFlockLead() const;
    float PersonalSpaceWeighting() const { return m_personalSpaceWeighting; }
    float MinPersonalSpaceWeighting() const { return m_minPersonalSpaceWeighting; }
    float MaxPersonalSpaceWeighting() const { return m_maxPersonalSpaceWeighting; }
    const Engine::Vector3& LastKnownVelocity() const { return m_lastKnownVelocity; }

protected:
    // Draws the push factor between its bounds.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Send(const Engine::Vector3& velocity);

    float m_minPersonalSpaceWeighting = 0.8f;
    float m_maxPersonalSpaceWeighting = 1.25f;
    bool m_canMove = true;
    float m_personalSpaceWeighting = 1.0f;
    Engine::Ref<FlockLead> m_flockLead;
    Engine::Vector3 m_lastKnownVelocity{0.0f, 0.0f, 0.0f};
    Engine::Ref<IFlockableAgent> m_flockableAgent;
    FollowMode m_followMode = FollowMode::NORMAL;
};

} // namespace MWGameplay

template <> struct Engine::EnumNames<MWGameplay::FlockAgent::FollowMode>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"NORMAL", 0}, {"DONT_MOVE_TOWARDS_LEADER", 1}};
        return EnumTable{ENTRIES, 2};
    }
};
