/*
 * Steers one member of a flock. On each Update the agent asks its lead for the velocity, pull and
 * push that apply to it, adds them up, limits the result and hands it to the registered object.
 * SetFlockLead and RegisterFlockableAgent supply the two ends of that path, and either may be
 * missing: without a lead the velocity sent is zero, without an object it is dropped.
 */
#include "framework/gameplay/Flocking/FlockAgent.h"

#include "framework/gameplay/Flocking/FlockLead.h"
#include "framework/gameplay/Flocking/IFlockableAgent.h"
#include "framework/gameplay/Math/MathHelper.h"
#include "platform/core/FiniteCheck.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Transform.h"

#include <cmath>

namespace MWGameplay
{

void FlockAgent::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_minPersonalSpaceWeighting", m_minPersonalSpaceWeighting);
    fields.Field("m_maxPersonalSpaceWeighting", m_maxPersonalSpaceWeighting);
    fields.Field("m_canMove", m_canMove);
    // The lead and the moved object are not reflected, so they have to be linked at run time. The
    // drawn push factor is left out too, since Start computes it from the two bounds.
    fields.Field("m_followMode", m_followMode);
}

void FlockAgent::RegisterFlockableAgent(IFlockableAgent* agent)
{
    m_flockableAgent = agent;
}

// Leaving comes before joining, so passing the lead the agent already has leaves it listed once,
// at the end of the list.
void FlockAgent::SetFlockLead(FlockLead* flockLead)
{
    if (FlockLead* current = m_flockLead.Get())
        current->RemoveAgent(this);
    m_flockLead = flockLead;
    if (flockLead)
        flockLead->RegisterFlockAgent(this);
}

FlockLead* FlockAgent::GetFlockLead() const
{
    return m_flockLead.Get();
}

Engine::Vector3 FlockAgent::CalculateFlockVelocity()
{
    FlockLead* lead = m_flockLead.Get();
    if (!lead)
        return Engine::Vec3::ZERO;
    float repulsionWeighting = lead->RepulsionWeighting();
    const float velocityWeighting = lead->VelocityMatchWeighting();
    const float attractionWeighting = lead->AttractionWeighting();
    const Engine::Vector3 leadVelocity = lead->GetLeadVelocity();
    const Engine::Vector3 repulsion = lead->CumulativeRepulsiveForce(*this);

    Engine::Vector3 pull = Engine::Vec3::ZERO;
    if (m_followMode == FollowMode::DONT_MOVE_TOWARDS_LEADER)
    {
        // The pull stays zero in this mode while velocity matching keeps its full weight. With a
        // repulsion weighting of 2 the push is weighted 2 x 0.05 = 0.1.
        repulsionWeighting *= HOLD_POSITION_REPULSION_SCALE;
    }
    else if (const Engine::Transform* leadNode = lead->GetLeadTransform())
    {
        const Engine::Vector3 here = GetTransform()->Position();
        const Engine::Vector3 there = leadNode->Position();
        const Engine::Vector3 offset(there.x - here.x, 0.0f, there.z - here.z);
        // With a range of 2 to 8, an agent 5 away gets (5 - 2) / (8 - 2) = 0.5. An attraction
        // weighting of 46.8 makes that 23.4, which Update then cuts to the lead's limit.
        const float strength =
            MathHelper::KeyInterpolate(Engine::Vec3::Magnitude(offset), lead->MinAttractionRange(),
                                       lead->MaxAttractionRange(), 0.0f, 1.0f);
        // An agent on the lead's spot has no direction to be pulled in: Normalize gives zero.
        pull = Engine::Vec3::Normalize(offset) * strength;
    }
    return velocityWeighting * leadVelocity + attractionWeighting * pull +
           repulsion * repulsionWeighting * m_personalSpaceWeighting;
}

void FlockAgent::Start()
{
    // Each agent draws once, so members of one flock keep different spacing. Until this runs the
    // factor is 1.
    m_personalSpaceWeighting = Engine::Mathf::Lerp(m_minPersonalSpaceWeighting, m_maxPersonalSpaceWeighting,
                                                   Engine::Random::Value());
}

void FlockAgent::Update()
{
    FlockLead* lead = m_flockLead.Get();
    if (!m_canMove || !lead)
    {
        // Zero is sent every frame rather than nothing, so the object does not keep its last
        // velocity. LastKnownVelocity is left as it was.
        Send(Engine::Vec3::ZERO);
        return;
    }
    Engine::Vector3 velocity = MathHelper::LimitMagnitude(CalculateFlockVelocity(), lead->MaxVelocity());
    // A followed object that reports a non-finite velocity must not carry it into the flock.
    if (!Engine::IsFinite(velocity))
        velocity = Engine::Vec3::ZERO;
    m_lastKnownVelocity = velocity;
    Send(velocity);
}

void FlockAgent::OnDestroy()
{
    RemoveFlockLead();
}

void FlockAgent::Send(const Engine::Vector3& velocity)
{
    if (IFlockableAgent* agent = m_flockableAgent.Get())
        agent->SetVelocity(velocity);
}

} // namespace MWGameplay
