#pragma once
// An agent that walks the navigation mesh as a member of the one crowd. It joins the crowd
// while it is live (enabled on an active object) and leaves it at once when it is not: its
// transform is then free for other motion (a jump tween), and when it comes back it joins again
// where its transform stands, projected onto the mesh.
//
// Each navigation step (after Update and routines) the crowd moves the agents, then each agent
// writes its position to its transform and turns it toward its velocity at AngularSpeed (the
// crowd itself never turns anything).
//
// SetDestination may be called every frame. Nothing happens until the point is more than the
// crowd's replan distance from the last point acted on; then a move shorter than the slide
// distance slides the end of the path along the surface, a search under way is left to finish
// (and its end slid afterwards), and only otherwise is the path searched for again. A point off
// the mesh goes to the nearest point on it; an unreachable one to the nearest reachable point
// (a partial path). Whatever its speed and acceleration, an agent brakes for the end of its
// path in time to stop there (at its stopping distance). SetVelocity(zero) stops the agent
// where it is and holds it there until it is given a destination or a velocity again. Moving
// the transform by hand puts the agent there (on the mesh) with its destination kept. Enabling
// an agent clears its path and its stopped flag.
//
// An agent that has a path and has not got anywhere for the crowd's stuck time searches its path
// again, and the next time it is nudged a little along its path, so nothing stays wedged in a
// corridor for ever. Agents pressing toward a goal a touching neighbour shares are queueing, not
// stuck, and are left alone.

#include "platform/core/MathTypes.h"
#include "platform/navigation/NavAgentParams.h"
#include "platform/scene/Behaviour.h"

#include <DetourNavMesh.h>

#include <cstdint>
#include <string>

namespace Engine
{

class NavCrowd;
class NavigationWorld;

class NavMeshAgent : public Behaviour
{
public:
    float Speed() const { return m_speed; }
    void SetSpeed(float speed);
    float AngularSpeed() const { return m_angularSpeed; } // degrees per second
    void SetAngularSpeed(float degreesPerSecond);
    float Acceleration() const { return m_acceleration; }
    void SetAcceleration(float acceleration);
    float StoppingDistance() const { return m_stoppingDistance; }
    void SetStoppingDistance(float distance);
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    float Height() const { return m_height; }
    void SetHeight(float height);
    // 0 (most important) .. 99. Kept for authoring: the crowd treats all agents alike.
    int32_t AvoidancePriority() const { return m_avoidancePriority; }
    void SetAvoidancePriority(int32_t priority);
    ObstacleAvoidance AvoidanceQuality() const { return m_avoidance; }
    void SetAvoidanceQuality(ObstacleAvoidance quality);
    bool UpdatePosition() const { return m_updatePosition; }
    void SetUpdatePosition(bool update);
    bool UpdateRotation() const { return m_updateRotation; }
    void SetUpdateRotation(bool update) { m_updateRotation = update; }

    // False when the agent is not live, not on the mesh (the point is kept and used once it
    // is), or no mesh is near the point.
    bool SetDestination(const Vector3& point);
    // Where the agent is going: the destination projected onto the mesh.
    Vector3 Destination() const { return m_destination; }
    Vector3 Velocity() const { return m_velocity; }
    void SetVelocity(const Vector3& velocity);
    bool IsStopped() const { return m_isStopped; }
    void SetIsStopped(bool stopped);
    // Along the path to its end (the straight-line distance while the path is being searched;
    // 0 with no path).
    float RemainingDistance() const;
    bool HasPath() const;
    bool PathPending() const;
    bool IsPathPartial() const;
    // Puts the agent at the point projected onto the mesh and drops its path. False (with a
    // warning naming the object) when no mesh is near.
    bool Warp(const Vector3& point);
    void ResetPath();
    bool IsOnNavMesh() const;
    // Where the crowd has the agent (the transform follows only with UpdatePosition).
    Vector3 NextPosition() const { return m_nextPosition; }

    int32_t AgentClass() const { return m_agentClass; }
    // Full path searches asked of the crowd, and nudges by the unstick rule, since the agent was made.
    int32_t ReplanCount() const { return m_replanCount; }
    int32_t UnstickCount() const { return m_unstickCount; }

    void Reflect(Fields& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;

    enum class Motion : uint8_t
    {
        NONE,     // no path, no velocity: coasts to a stop
        PATH,     // following a path
        ARRIVED,  // within the stopping distance of the path's end; held there
        VELOCITY, // steering at m_manualVelocity (zero holds)
    };

    bool InCrowd() const { return m_crowdIndex >= 0; }
    bool HasGoal() const { return m_motion == Motion::PATH || m_motion == Motion::ARRIVED; }
    NavAgentParams Params() const;
    void PushParams();
    void SanitiseFields();
    std::string Describe() const;

    // Called by the navigation world.
    void OnJoined(NavigationWorld& world, int32_t crowdIndex, const Vector3& position);
    void OnLeft();
    void ApplyMotion(NavigationWorld& world);
    dtPolyRef CurrentPolygon(NavigationWorld& world) const;
    bool RequestPath(NavigationWorld& world);
    bool Retarget(NavigationWorld& world, const Vector3& point);
    void PrepareStep(NavigationWorld& world, float dt);
    bool NeedsBraking() const;
    void LimitSpeedToStop(NavCrowd& crowd, float dt);
    void FinishStep(NavigationWorld& world, float dt);
    void TrackProgress(NavigationWorld& world, const Vector3& position, float dt);
    void WriteTransform(const Vector3& position, const Vector3& velocity, float dt);
    void Arrive(NavigationWorld& world);

    // Authored
    float m_speed = 3.5f;
    float m_angularSpeed = 120.0f;
    float m_acceleration = 8.0f;
    float m_stoppingDistance = 0.0f;
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int32_t m_avoidancePriority = 50;
    ObstacleAvoidance m_avoidance = ObstacleAvoidance::GOOD;
    bool m_updatePosition = true;
    bool m_updateRotation = true;

    // Run time
    int32_t m_crowdIndex = -1;
    int32_t m_registryIndex = -1;
    int32_t m_agentClass = 0;
    Motion m_motion = Motion::NONE;
    bool m_isStopped = false;
    bool m_waitingForMesh = false; // live but not placed yet
    bool m_offMeshWarned = false;
    bool m_listedOffMesh = false; // on the world's list of agents to place when the mesh changes
    bool m_destinationWarned = false;
    bool m_radiusWarned = false;
    bool m_hasRequest = false;             // m_requestedPoint holds the point of the last request
    bool m_hasPathResult = false;          // a search for the current goal has come back
    bool m_pathPartial = false;            // ... and found no way all the way
    bool m_destinationUnreachable = false; // the point asked for is where the agent cannot walk
    bool m_hasPendingDestination = false;  // set before the agent was placed
    bool m_hasDeferredPoint = false;       // set while a search was under way
    Vector3 m_requestedPoint{0.0f};
    Vector3 m_pendingDestination{0.0f};
    Vector3 m_deferredPoint{0.0f};
    Vector3 m_destination{0.0f};
    Vector3 m_manualVelocity{0.0f};
    Vector3 m_velocity{0.0f};
    Vector3 m_nextPosition{0.0f};
    Vector3 m_writtenPosition{0.0f};
    float m_lastRequestTime = 0.0f;
    float m_heldRemaining = 0.0f; // the distance left while stopped or arrived
    Vector3 m_stuckAnchor{0.0f};
    float m_stuckTime = 0.0f;
    bool m_replannedWhileStuck = false;
    int32_t m_replanCount = 0;
    int32_t m_unstickCount = 0;
};

} // namespace Engine
