#include "platform/navigation/NavMeshAgent.h"

#include "platform/core/FiniteCheck.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quat.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

namespace
{
// An agent this close to the end of its path (with no stopping distance) has arrived.
constexpr float ARRIVAL_DISTANCE = 0.05f;
// A failed path search is tried again after this long.
constexpr float FAILED_RETRY_SECONDS = 0.5f;
// Slower than this, an agent keeps its heading.
constexpr float TURN_MIN_SPEED = 0.05f;
// The share of its acceleration an agent brakes with for the end of its path. The crowd changes
// an agent's velocity by at most its acceleration in any direction, braking and turning alike:
// braking at 0.6 leaves 0.8 for turning onto the goal, so that an agent coming out of a corner
// wide at speed (a fast agent turns on a radius of v^2 / a) still stops on its goal instead of
// sailing past it.
constexpr float BRAKING_SHARE = 0.6f;
// A transform further than this from where the agent last put it was moved by someone else.
constexpr float MOVED_ELSEWHERE_SQUARED = 1e-6f;

// How far an agent at `speed` goes before it stands still, slowing at `deceleration` in steps
// of dt (each step moves at the speed it leaves the agent with): v^2 / 2a + v dt / 2.
float BrakingDistance(float speed, float deceleration, float dt)
{
    return speed * speed / (2.0f * deceleration) + speed * dt * 0.5f;
}

// The highest speed from which an agent stops within `distance`: BrakingDistance inverted.
float StoppingSpeed(float distance, float deceleration, float dt)
{
    const float half = deceleration * dt * 0.5f;
    return std::sqrt(half * half + 2.0f * deceleration * distance) - half;
}

float GroundDistance(const Vector3& a, const Vector3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

Vector3 ToVector(const float* v)
{
    return Vector3(v[0], v[1], v[2]);
}

// `from` turned toward facing along a ground heading by at most maxDegrees: what RotateTowards
// toward LookRotation(heading) gives. A rotation about the vertical alone (how agents stand) is
// turned by its yaw angle, at a fraction of the cost; anything tilted goes the general way.
Quaternion TurnTowards(const Quaternion& from, const Vector3& heading, float maxDegrees)
{
    constexpr float TILT = 1e-6f;
    if (std::abs(from.x) > TILT || std::abs(from.z) > TILT)
        return Quat::RotateTowards(from, Quat::LookRotation(heading), maxDegrees);
    const float yaw = 2.0f * std::atan2(from.y, from.w); // radians about +Y, +Z facing at 0
    const float turn = std::remainder(std::atan2(heading.x, heading.z) - yaw, 2.0f * Mathf::PI);
    const float step = maxDegrees * Mathf::DEG2RAD;
    const float turned = yaw + (std::abs(turn) <= step ? turn : std::copysign(step, turn));
    return Quaternion(std::cos(turned * 0.5f), 0.0f, std::sin(turned * 0.5f), 0.0f);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Settings

void NavMeshAgent::Reflect(Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_speed", m_speed);
    fields.Field("m_angularSpeed", m_angularSpeed);
    fields.Field("m_acceleration", m_acceleration);
    fields.Field("m_stoppingDistance", m_stoppingDistance);
    fields.Field("m_radius", m_radius);
    fields.Field("m_height", m_height);
    fields.Field("m_avoidancePriority", m_avoidancePriority);
    fields.Field("m_obstacleAvoidance", m_avoidance);
    fields.Field("m_updatePosition", m_updatePosition);
    fields.Field("m_updateRotation", m_updateRotation);
}

std::string NavMeshAgent::Describe() const
{
    std::string path;
    for (const Transform* t = GetTransform(); t; t = t->Parent())
        path = t->GetGameObject()->Name() + (path.empty() ? "" : "/" + path);
    return "NavMeshAgent on '" + path + "'";
}

namespace
{
// Checks one numeric setting; false (with an error naming the agent and the field) when refused.
bool Accept(const std::string& who, const char* field, float value, float minimum, bool minimumAllowed)
{
    if (std::isfinite(value) && (value > minimum || (minimumAllowed && value == minimum)))
        return true;
    Log::Error(who + ": " + field + " must be " + (minimumAllowed ? "at least " : "above ") +
               std::to_string(minimum) + " (was " + std::to_string(value) + ")");
    return false;
}
} // namespace

void NavMeshAgent::SanitiseFields()
{
    const NavMeshAgent defaults;
    const std::string who = Describe();
    if (!Accept(who, "m_speed", m_speed, 0.0f, true))
        m_speed = defaults.m_speed;
    if (!Accept(who, "m_angularSpeed", m_angularSpeed, 0.0f, true))
        m_angularSpeed = defaults.m_angularSpeed;
    if (!Accept(who, "m_acceleration", m_acceleration, 0.0f, true))
        m_acceleration = defaults.m_acceleration;
    if (!Accept(who, "m_stoppingDistance", m_stoppingDistance, 0.0f, true))
        m_stoppingDistance = defaults.m_stoppingDistance;
    if (!Accept(who, "m_radius", m_radius, 0.0f, false))
        m_radius = defaults.m_radius;
    if (!Accept(who, "m_height", m_height, 0.0f, false))
        m_height = defaults.m_height;
    m_avoidancePriority = std::clamp(m_avoidancePriority, 0, 99);
}

void NavMeshAgent::SetSpeed(float speed)
{
    if (Accept(Describe(), "m_speed", speed, 0.0f, true))
    {
        m_speed = speed;
        PushParams();
    }
}

void NavMeshAgent::SetAngularSpeed(float degreesPerSecond)
{
    if (Accept(Describe(), "m_angularSpeed", degreesPerSecond, 0.0f, true))
        m_angularSpeed = degreesPerSecond;
}

void NavMeshAgent::SetAcceleration(float acceleration)
{
    if (Accept(Describe(), "m_acceleration", acceleration, 0.0f, true))
    {
        m_acceleration = acceleration;
        PushParams();
    }
}

void NavMeshAgent::SetStoppingDistance(float distance)
{
    if (Accept(Describe(), "m_stoppingDistance", distance, 0.0f, true))
        m_stoppingDistance = distance;
}

void NavMeshAgent::SetRadius(float radius)
{
    if (Accept(Describe(), "m_radius", radius, 0.0f, false))
    {
        m_radius = radius;
        m_radiusWarned = false;
        PushParams();
    }
}

void NavMeshAgent::SetHeight(float height)
{
    if (Accept(Describe(), "m_height", height, 0.0f, false))
    {
        m_height = height;
        PushParams();
    }
}

void NavMeshAgent::SetAvoidancePriority(int32_t priority)
{
    m_avoidancePriority = std::clamp(priority, 0, 99);
}

void NavMeshAgent::SetAvoidanceQuality(ObstacleAvoidance quality)
{
    m_avoidance = quality;
    PushParams();
}

void NavMeshAgent::SetUpdatePosition(bool update)
{
    // Taking the transform back must not read as someone else having moved it.
    if (update && !m_updatePosition && GetTransform())
        m_writtenPosition = GetTransform()->Position();
    m_updatePosition = update;
}

NavAgentParams NavMeshAgent::Params() const
{
    return NavAgentParams{m_radius, m_height, m_speed, m_acceleration, m_avoidance, m_agentClass};
}

void NavMeshAgent::PushParams()
{
    if (!InCrowd())
        return;
    NavigationWorld& world = NavigationWorld::Get();
    m_agentClass = world.Clearance().ClassFor(m_radius);
    world.Crowd().SetParams(m_crowdIndex, Params());
}

// ---------------------------------------------------------------------------------------------
// Life

void NavMeshAgent::Awake()
{
    SanitiseFields();
}

void NavMeshAgent::OnEnable()
{
    m_motion = Motion::NONE;
    m_isStopped = false;
    m_hasRequest = false;
    m_hasPathResult = false;
    m_hasPendingDestination = false;
    m_velocity = Vector3(0.0f);
    m_destination = m_nextPosition = GetTransform()->Position();
    NavigationWorld::Get().AddAgent(*this);
}

void NavMeshAgent::OnDisable()
{
    NavigationWorld::Get().RemoveAgent(*this);
    m_motion = Motion::NONE;
    m_hasPendingDestination = false;
    m_offMeshWarned = false;
    m_destinationWarned = false;
}

void NavMeshAgent::OnJoined(NavigationWorld& world, int32_t crowdIndex, const Vector3& position)
{
    m_crowdIndex = crowdIndex;
    m_nextPosition = position;
    m_velocity = Vector3(0.0f);
    Transform* transform = GetTransform();
    if (m_updatePosition)
        transform->SetPosition(position);
    m_writtenPosition = transform->Position();
    m_stuckAnchor = position;
    m_stuckTime = 0.0f;
    m_replannedWhileStuck = false;
    ApplyMotion(world);
}

void NavMeshAgent::OnLeft()
{
    m_crowdIndex = -1;
    m_hasDeferredPoint = false;
    m_velocity = Vector3(0.0f);
    m_hasPathResult = false;
}

void NavMeshAgent::ApplyMotion(NavigationWorld& world)
{
    if (m_hasPendingDestination)
    {
        m_hasPendingDestination = false;
        m_hasRequest = false;
        SetDestination(m_pendingDestination);
        return;
    }
    NavCrowd& crowd = world.Crowd();
    if (m_isStopped)
    {
        crowd.RequestVelocity(m_crowdIndex, Vector3(0.0f));
        return;
    }
    switch (m_motion)
    {
    case Motion::PATH:
        RequestPath(world);
        break;
    case Motion::ARRIVED:
        crowd.RequestVelocity(m_crowdIndex, Vector3(0.0f));
        break;
    case Motion::VELOCITY:
        crowd.RequestVelocity(m_crowdIndex, m_manualVelocity);
        break;
    case Motion::NONE:
        crowd.ResetTarget(m_crowdIndex);
        break;
    }
}

dtPolyRef NavMeshAgent::CurrentPolygon(NavigationWorld& world) const
{
    return world.Crowd().Agent(m_crowdIndex).corridor.getFirstPoly();
}

bool NavMeshAgent::RequestPath(NavigationWorld& world)
{
    // From the point asked for, not from where that led last time: the mesh may have changed.
    const Vector3 wanted = m_hasRequest ? m_requestedPoint : m_destination;
    Vector3 target;
    dtPolyRef ref = 0;
    if (!world.ProjectDestination(wanted, m_agentClass, CurrentPolygon(world), target, ref,
                                  m_destinationUnreachable))
        return false;
    m_destination = target;
    world.Crowd().RequestTarget(m_crowdIndex, ref, target);
    m_lastRequestTime = Time::Elapsed();
    ++m_replanCount;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Moving

bool NavMeshAgent::SetDestination(const Vector3& point)
{
    if (!IsActiveAndEnabled())
        return false;
    if (!IsFinite(point))
    {
        Log::Error(Describe() + ": SetDestination to a point that is not finite is refused");
        return false;
    }
    NavigationWorld& world = NavigationWorld::Get();
    world.Refresh();
    if (!InCrowd())
    {
        // Kept for when the agent gets onto the mesh.
        m_pendingDestination = point;
        m_hasPendingDestination = true;
        return false;
    }
    return Retarget(world, point);
}

bool NavMeshAgent::Retarget(NavigationWorld& world, const Vector3& point)
{
    NavCrowd& crowd = world.Crowd();
    const NavCrowdSettings& settings = world.CrowdSettings();
    const dtCrowdAgent& detour = crowd.Agent(m_crowdIndex);
    const bool following = HasGoal() && m_hasRequest;
    const bool moved = !following || glm::distance(point, m_requestedPoint) > settings.replanDistance;
    const bool failed = following && !m_isStopped && detour.targetState == DT_CROWDAGENT_TARGET_FAILED &&
                        Time::Elapsed() - m_lastRequestTime >= FAILED_RETRY_SECONDS;
    if (!moved && !failed)
    {
        m_hasDeferredPoint = false;
        return true;
    }
    // A search under way is left to finish (asking again would start it over, and a target
    // that moves every frame would keep it from ever finishing); the end then slides here.
    if (following && !m_isStopped && NavCrowd::IsPending(detour) &&
        glm::distance(point, m_requestedPoint) <= settings.slideDistance)
    {
        m_deferredPoint = point;
        m_hasDeferredPoint = true;
        return true;
    }
    m_hasDeferredPoint = false;

    Vector3 target;
    dtPolyRef ref = 0;
    bool unreachable = false;
    if (!world.ProjectDestination(point, m_agentClass, CurrentPolygon(world), target, ref, unreachable))
    {
        if (!m_destinationWarned)
            Log::Warning(Describe() + ": SetDestination found no navigation mesh near " +
                         NavigationWorld::Coordinates(point) + "; the agent keeps to what it was doing");
        m_destinationWarned = true;
        return false;
    }
    const Vector3 previousTarget = m_destination;
    const bool wasFollowing = HasGoal();
    if (!HasGoal())
    {
        m_stuckAnchor = m_nextPosition;
        m_stuckTime = 0.0f;
        m_replannedWhileStuck = false;
    }
    m_requestedPoint = point;
    m_hasRequest = true;
    m_destination = target;
    m_destinationUnreachable = unreachable;
    m_motion = Motion::PATH;
    if (m_isStopped)
    {
        m_heldRemaining = GroundDistance(m_nextPosition, target);
        return true; // searched for when the agent goes on
    }
    if (wasFollowing && !failed && GroundDistance(previousTarget, target) <= settings.slideDistance &&
        crowd.SlideTarget(m_crowdIndex, target))
        return true;
    crowd.RequestTarget(m_crowdIndex, ref, target);
    m_lastRequestTime = Time::Elapsed();
    ++m_replanCount;
    return true;
}

void NavMeshAgent::SetVelocity(const Vector3& velocity)
{
    if (!IsFinite(velocity))
    {
        Log::Error(Describe() + ": SetVelocity with a velocity that is not finite is refused");
        return;
    }
    m_manualVelocity = velocity;
    m_hasDeferredPoint = false;
    m_motion = Motion::VELOCITY;
    m_hasRequest = false;
    m_hasPathResult = false;
    m_hasPendingDestination = false;
    if (!InCrowd() || m_isStopped)
        return;
    m_velocity = velocity;
    NavigationWorld::Get().Crowd().RequestVelocity(m_crowdIndex, velocity);
}

void NavMeshAgent::SetIsStopped(bool stopped)
{
    if (m_isStopped == stopped)
        return;
    // The crowd drops the corridor of an agent it holds; the distance left stays as it is.
    if (stopped)
        m_heldRemaining = RemainingDistance();
    m_isStopped = stopped;
    if (!InCrowd())
        return;
    NavigationWorld& world = NavigationWorld::Get();
    if (stopped)
    {
        world.Crowd().RequestVelocity(m_crowdIndex, Vector3(0.0f));
        m_velocity = Vector3(0.0f);
    }
    else
    {
        ApplyMotion(world);
    }
}

void NavMeshAgent::ResetPath()
{
    m_hasDeferredPoint = false;
    m_motion = Motion::NONE;
    m_hasRequest = false;
    m_hasPathResult = false;
    m_hasPendingDestination = false;
    if (InCrowd())
        NavigationWorld::Get().Crowd().ResetTarget(m_crowdIndex);
}

bool NavMeshAgent::Warp(const Vector3& point)
{
    if (!IsActiveAndEnabled())
        return false;
    if (!IsFinite(point))
    {
        Log::Error(Describe() + ": Warp to a point that is not finite is refused");
        return false;
    }
    NavigationWorld& world = NavigationWorld::Get();
    world.Refresh();
    m_agentClass = world.Clearance().ClassFor(m_radius);
    Vector3 onMesh;
    dtPolyRef ref = 0;
    const Vector3 extents = NavigationWorld::PlacementExtents(*this);
    if (!world.Project(point, m_agentClass, extents, onMesh, ref))
    {
        Log::Warning(Describe() + ": Warp found no navigation mesh within " +
                     std::to_string(static_cast<int>(extents.x)) + " m of " +
                     NavigationWorld::Coordinates(point) + "; the agent stays where it was");
        return false;
    }
    m_motion = Motion::NONE;
    m_hasRequest = false;
    m_hasPathResult = false;
    m_hasPendingDestination = false;
    m_hasDeferredPoint = false;
    m_destination = onMesh;
    if (InCrowd())
    {
        world.Crowd().Teleport(m_crowdIndex, ref, onMesh);
        OnJoined(world, m_crowdIndex, onMesh);
    }
    else
    {
        world.TryJoin(*this, onMesh);
    }
    return InCrowd();
}

// ---------------------------------------------------------------------------------------------
// Reading

float NavMeshAgent::RemainingDistance() const
{
    if (!InCrowd())
        return m_hasPendingDestination ? GroundDistance(GetTransform()->Position(), m_pendingDestination)
                                       : 0.0f;
    if (!HasGoal())
        return 0.0f;
    NavCrowd& crowd = NavigationWorld::Get().Crowd();
    const dtCrowdAgent& detour = crowd.Agent(m_crowdIndex);
    if (m_isStopped || m_motion == Motion::ARRIVED)
        return m_heldRemaining;
    if (NavCrowd::IsPending(detour))
        return GroundDistance(ToVector(detour.npos), m_destination);
    return crowd.PathDistance(m_crowdIndex);
}

bool NavMeshAgent::HasPath() const
{
    return InCrowd() && HasGoal() && m_hasPathResult;
}

bool NavMeshAgent::PathPending() const
{
    if (!InCrowd())
        return m_hasPendingDestination;
    return m_motion == Motion::PATH && !m_isStopped &&
           NavCrowd::IsPending(NavigationWorld::Get().Crowd().Agent(m_crowdIndex));
}

bool NavMeshAgent::IsPathPartial() const
{
    if (!InCrowd() || !HasGoal())
        return false;
    // A held agent's corridor is gone; the last word of its search stands.
    if (m_isStopped || m_motion == Motion::ARRIVED)
        return m_pathPartial;
    return m_destinationUnreachable || NavigationWorld::Get().Crowd().Agent(m_crowdIndex).partial;
}

bool NavMeshAgent::IsOnNavMesh() const
{
    NavigationWorld& world = NavigationWorld::Get();
    world.Refresh(); // an agent enabled this frame is placed now
    return InCrowd() && world.Crowd().Agent(m_crowdIndex).state == DT_CROWDAGENT_STATE_WALKING;
}

// ---------------------------------------------------------------------------------------------
// The navigation step

void NavMeshAgent::PrepareStep(NavigationWorld& world, float dt)
{
    if (m_updatePosition)
    {
        const Vector3 position = GetTransform()->Position();
        const Vector3 offset = position - m_writtenPosition;
        if (glm::dot(offset, offset) > MOVED_ELSEWHERE_SQUARED)
        {
            world.Relocate(*this, position);
            if (!InCrowd())
                return;
        }
    }
    LimitSpeedToStop(world.Crowd(), dt);
}

bool NavMeshAgent::NeedsBraking() const
{
    // The crowd slows an agent down only within twice its radius of the end of its path: enough
    // while the agent can stop from full speed in that distance, v^2 / 2a <= 2r.
    return m_stoppingDistance > 0.0f || m_speed * m_speed > 4.0f * m_acceleration * m_radius;
}

void NavMeshAgent::LimitSpeedToStop(NavCrowd& crowd, float dt)
{
    // The top speed is held to the speed from which the agent can still stop at its stopping
    // distance from the end. While a search is under way the path ends wherever the quick part
    // of it got to, so the limit is left as it was.
    const dtCrowdAgent& detour = crowd.Agent(m_crowdIndex);
    float cap = m_speed;
    if (m_motion == Motion::PATH && !m_isStopped && NeedsBraking())
    {
        if (detour.targetState != DT_CROWDAGENT_TARGET_VALID)
            return;
        const float deceleration = BRAKING_SHARE * m_acceleration;
        const float horizon = BrakingDistance(m_speed, deceleration, dt) + m_stoppingDistance;
        const float toEnd = crowd.DistanceToEnd(m_crowdIndex, horizon);
        if (std::isfinite(toEnd))
        {
            const float brake = StoppingSpeed(std::max(0.0f, toEnd - m_stoppingDistance), deceleration, dt);
            // The crowd scales the top speed down near the end itself; the limit allows for that.
            const float slowDown = crowd.EndSlowDown(m_crowdIndex);
            if (slowDown * m_speed > brake)
                cap = brake / slowDown;
        }
    }
    if (detour.params.maxSpeed != cap)
        crowd.SetMaxSpeed(m_crowdIndex, cap);
}

void NavMeshAgent::FinishStep(NavigationWorld& world, float dt)
{
    NavCrowd& crowd = world.Crowd();
    const dtCrowdAgent& detour = crowd.Agent(m_crowdIndex);
    if (detour.state == DT_CROWDAGENT_STATE_INVALID)
    {
        // Its polygon went with a rebuilt tile and nothing was near.
        world.LeaveCrowd(*this);
        world.MarkOffMesh(*this, m_nextPosition);
        return;
    }
    const Vector3 position = ToVector(detour.npos);
    m_nextPosition = position;
    m_velocity = ToVector(detour.vel);
    WriteTransform(position, m_velocity, dt);

    if (m_motion != Motion::PATH || m_isStopped)
        return;
    switch (detour.targetState)
    {
    case DT_CROWDAGENT_TARGET_VALID:
        m_hasPathResult = true;
        m_pathPartial = detour.partial || m_destinationUnreachable;
        if (m_hasDeferredPoint)
        {
            m_hasDeferredPoint = false;
            Retarget(world, m_deferredPoint);
            return;
        }
        if (crowd.CornerDistance(m_crowdIndex) <= std::max(m_stoppingDistance, ARRIVAL_DISTANCE))
            Arrive(world);
        else
            TrackProgress(world, position, dt);
        break;
    case DT_CROWDAGENT_TARGET_FAILED:
        if (Time::Elapsed() - m_lastRequestTime >= FAILED_RETRY_SECONDS)
            RequestPath(world);
        break;
    default:
        break;
    }
}

void NavMeshAgent::WriteTransform(const Vector3& position, const Vector3& velocity, float dt)
{
    // Turned before it is moved: the rotation is read while the world pose is still up to date,
    // so the pose is worked out again once per step (for the read-back below), not twice.
    Transform* transform = GetTransform();
    if (m_updateRotation)
    {
        const Vector3 heading(velocity.x, 0.0f, velocity.z);
        if (glm::dot(heading, heading) > TURN_MIN_SPEED * TURN_MIN_SPEED)
            transform->SetRotation(TurnTowards(transform->Rotation(), heading, m_angularSpeed * dt));
    }
    if (m_updatePosition)
        transform->SetPosition(position);
    m_writtenPosition = transform->Position();
}

void NavMeshAgent::Arrive(NavigationWorld& world)
{
    m_heldRemaining = world.Crowd().CornerDistance(m_crowdIndex);
    world.Crowd().RequestVelocity(m_crowdIndex, Vector3(0.0f));
    m_velocity = Vector3(0.0f);
    m_motion = Motion::ARRIVED;
}

void NavMeshAgent::TrackProgress(NavigationWorld& world, const Vector3& position, float dt)
{
    // Progress is judged over windows of the stuck time: less than the stuck distance from where
    // the window began means stuck (an agent jostled to and fro gets nowhere either).
    const NavCrowdSettings& settings = world.CrowdSettings();
    m_stuckTime += dt;
    if (m_stuckTime < settings.stuckTime)
        return;
    const bool stuck = GroundDistance(position, m_stuckAnchor) < settings.stuckDistance;
    m_stuckAnchor = position;
    m_stuckTime = 0.0f;
    if (!stuck || m_speed <= 0.0f || world.IsQueueing(*this))
    {
        m_replannedWhileStuck = false;
        return;
    }
    if (!m_replannedWhileStuck)
    {
        m_replannedWhileStuck = true;
        RequestPath(world);
        return;
    }
    m_replannedWhileStuck = false;
    world.Nudge(*this);
}

} // namespace Engine
