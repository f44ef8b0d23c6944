/*
 * Simulates the particles of one emitter and turns them into instances for drawing. StepFrame()
 * scales the frame time and hands it to Advance(), which ages the living particles and then emits
 * new ones from the rate and the bursts, all through SpawnParticle(). The state, the cycle time
 * and the emission-done flag decide whether anything is emitted; particles already born keep
 * ageing after a stop, but not during a pause. When the last one is gone, StepFrame() returns true
 * once, the cue for NotifyStopped(). Play, stop, pause, clear and simulate can also run over the
 * systems on child objects.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>

#include "platform/core/Mathf.h"
#include "platform/core/Quat.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <cmath>

namespace Engine
{

namespace
{
// Emission counts are sums of rate x time; this keeps 50 steps of 0.02 s at 10 per second from
// giving 9 particles by rounding.
constexpr double EMIT_TOLERANCE = 1e-6;
// A looping step never walks more cycles than this (a huge step on a tiny duration).
constexpr int MAX_CYCLES_PER_STEP = 64;
// AppendInstances() divides the age by the lifetime, so a lifetime must not be zero.
constexpr float MIN_LIFETIME = 1e-3f;
// Ages are sums of frame times too: a particle of 1 s dies at the 50th step of 0.02 s.
constexpr float AGE_TOLERANCE = 1e-5f;

// Whether a live particle system below `node` emits or has particles.
bool AnyAliveBelow(const Transform& node)
{
    for (const Transform* child : node.Children())
    {
        // Each system is asked about itself alone, since the recursion below already covers its
        // children.
        for (const auto& component : child->GetGameObject()->Components())
            if (const auto* system = dynamic_cast<const ParticleSystem*>(component.get());
                system && system->IsLive() && system->IsAlive(false))
                return true;
        if (AnyAliveBelow(*child))
            return true;
    }
    return false;
}
} // namespace

// Every system counts itself while it exists, so that the render system's lists have room for
// all of them before pooled effects start switching on in the middle of play.
ParticleSystem::ParticleSystem()
{
    RenderSystem::Get().NoteParticleSystemMade();
}

ParticleSystem::~ParticleSystem()
{
    RenderSystem::Get().NoteParticleSystemGone();
}

void ParticleSystem::Reflect(Fields& fields)
{
    Behaviour::Reflect(fields);
    m_settings.Reflect(fields);
    fields.Field("m_material", m_material);
}

void ParticleSystem::SetSettings(const ParticleSettings& settings)
{
    m_settings = settings;
    m_settings.Sanitize();
}

void ParticleSystem::Awake()
{
    // The automatic seed is taken once and kept, so a later Reseed() with no authored seed starts
    // the same sequence again.
    m_autoSeed = RenderSystem::Get().NextParticleSeed();
    Reseed();
}

void ParticleSystem::OnEnable()
{
    // Small systems (trails, bursts: most pooled effects) get room for all their particles up
    // front, so that emitting during play never grows the buffer; big ones for a first share.
    m_particles.reserve(std::min(static_cast<size_t>(m_settings.maxParticles), RESERVED_PARTICLES));
    RenderSystem::Get().AddParticleSystem(this);
    // Without children, because each system below decides by its own setting when it is enabled.
    if (m_settings.playOnAwake)
        Play(false);
}

void ParticleSystem::OnDisable()
{
    RenderSystem::Get().RemoveParticleSystem(this);
    m_particles.clear();
    m_state = State::STOPPED;
    // Disarming means that switching the object off does not count as the system having stopped,
    // so no notification follows. With the state at STOPPED, the next Play() starts from the
    // beginning.
    m_notifyArmed = false;
}

// Runs the action on this system first, whether or not it is live, and then on the live ones
// below. The walk goes on through children that have no system themselves. It iterates the
// hierarchy directly, so the action must not add or remove children or components.
template <class F> void ParticleSystem::ForEachSystem(bool withChildren, F&& action)
{
    action(*this);
    if (!withChildren)
        return;
    // Depth first through the hierarchy, without collecting the systems first.
    struct Walker
    {
        F& action;
        void Visit(Transform* node)
        {
            for (Transform* child : node->Children())
            {
                for (const auto& component : child->GetGameObject()->Components())
                    if (auto* system = dynamic_cast<ParticleSystem*>(component.get());
                        system && system->IsLive())
                        action(*system);
                Visit(child);
            }
        }
    };
    Walker{action}.Visit(GetTransform());
}

void ParticleSystem::Reseed()
{
    m_random.InitState(m_settings.randomSeed ? m_settings.randomSeed : m_autoSeed);
}

// Rewinds the emission but leaves living particles alone. The random sequence starts over only
// with an authored seed and an empty buffer; otherwise the draws continue where they were.
void ParticleSystem::Restart()
{
    m_time = 0.0f;
    m_emitCarry = 0.0;
    m_emissionDone = false;
    m_state = State::PLAYING;
    m_notifyArmed = true;
    if (m_settings.randomSeed != 0 && m_particles.empty())
        Reseed();
}

void ParticleSystem::Play(bool withChildren)
{
    ForEachSystem(withChildren,
                  [](ParticleSystem& system)
                  {
                      // A paused system resumes where it was. A playing one that still emits is
                      // left as it is, while one that has finished emitting starts again even if
                      // some of its particles are still alive.
                      if (system.m_state == State::PAUSED)
                          system.m_state = State::PLAYING;
                      else if (system.m_state == State::STOPPED || system.m_emissionDone)
                          system.Restart();
                  });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior)
{
    ForEachSystem(withChildren,
                  [behavior](ParticleSystem& system)
                  {
                      // The notification stays armed, so the next unpaused StepFrame() that finds
                      // the buffer empty reports the stop. Without clearing, that waits until the
                      // remaining particles have died.
                      system.m_state = State::STOPPED;
                      if (behavior == ParticleStopBehavior::STOP_EMITTING_AND_CLEAR)
                          system.m_particles.clear();
                  });
}

void ParticleSystem::Pause(bool withChildren)
{
    ForEachSystem(withChildren,
                  [](ParticleSystem& system)
                  {
                      if (system.m_state == State::PLAYING)
                          system.m_state = State::PAUSED;
                  });
}

void ParticleSystem::Clear(bool withChildren)
{
    ForEachSystem(withChildren, [](ParticleSystem& system) { system.m_particles.clear(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart)
{
    const float total = std::isfinite(seconds) ? Mathf::Max(seconds, 0.0f) : 0.0f;
    ForEachSystem(withChildren,
                  [total, restart](ParticleSystem& system)
                  {
                      if (restart)
                      {
                          system.m_particles.clear();
                          system.Restart();
                          // Restart() reseeds only for an authored seed; doing it here as well
                          // makes a simulation from the start repeat with the automatic seed too.
                          system.Reseed();
                      }
                      else if (system.m_state != State::PLAYING)
                          system.m_state = State::PLAYING;
                      // The time is cut into steps of at most SIMULATE_STEP, with the remainder as
                      // the last one, so that motion and emission are worked out in small pieces.
                      // The speed scales each step, not the number of steps.
                      for (float done = 0.0f; done < total;)
                      {
                          const float step = Mathf::Min(SIMULATE_STEP, total - done);
                          system.Advance(step * system.m_settings.simulationSpeed);
                          done += step;
                      }
                      // Paused, so that the simulated moment stays as it is until Play() resumes
                      // from it.
                      system.m_state = State::PAUSED;
                  });
}

// Works in any state, even stopped or paused. The particles start at age 0 and the particle limit
// still applies; a count of zero or less does nothing.
void ParticleSystem::Emit(int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        SpawnParticle(0.0f);
}

bool ParticleSystem::IsEmitting() const
{
    return m_state == State::PLAYING && !m_emissionDone;
}

bool ParticleSystem::IsAlive(bool withChildren) const
{
    // A stopped system counts as alive until its last particle has died.
    if (IsEmitting() || !m_particles.empty())
        return true;
    return withChildren && AnyAliveBelow(*GetTransform());
}

void ParticleSystem::SetSharedMaterial(Material* material)
{
    m_material.path.clear();
    m_material.id = material ? material->GetObjectId() : ObjectId{};
}

const Material* ParticleSystem::DrawnMaterial() const
{
    const Material* material = m_material.Get();
    return material ? material : DefaultMaterial();
}

Material* ParticleSystem::DefaultMaterial()
{
    static Material* s_material = []
    {
        auto* material = new Material(std::string("Particles/Standard Unlit")); // process-wide
        material->SetName("Default-Particle");
        return material;
    }();
    return s_material;
}

// Returns true in the one step where the system has come to rest. A paused system neither ages nor
// reports. A zero or non-finite time skips the simulation, but the checks below still run, so a
// cleared system is noticed even while time stands still.
bool ParticleSystem::StepFrame(float deltaTime, float unscaledDeltaTime)
{
    if (m_state == State::PAUSED)
        return false;
    const float dt =
        (m_settings.useUnscaledTime ? unscaledDeltaTime : deltaTime) * m_settings.simulationSpeed;
    if (dt > 0.0f && std::isfinite(dt))
        Advance(dt);
    // This comes before the check below so that a system that has run out is stopped and reported
    // in the same step.
    if (m_state == State::PLAYING && m_emissionDone && m_particles.empty())
        m_state = State::STOPPED;
    if (m_state == State::STOPPED && m_particles.empty() && m_notifyArmed)
    {
        // Only Restart() arms this again, which keeps it to one notification per run.
        m_notifyArmed = false;
        return true;
    }
    return false;
}

void ParticleSystem::NotifyStopped()
{
    stopped.Send(this);
    switch (m_settings.stopAction)
    {
    case ParticleStopAction::DISABLE:
        GetGameObject()->SetActive(false);
        break;
    case ParticleStopAction::DESTROY:
        Destroy(GetGameObject());
        break;
    case ParticleStopAction::NONE:
    case ParticleStopAction::CALLBACK:
        break;
    }
}

// Ageing comes first because newborn particles already receive their share of the step from
// SpawnParticle(); the other order would age them twice.
void ParticleSystem::Advance(float dt)
{
    AgeParticles(dt);
    if (m_state != State::PLAYING || m_emissionDone)
        return;
    const float duration = m_settings.duration;
    if (!m_settings.looping)
    {
        // The last span is cut at the duration: at 4.9 s of 5 with a step of 0.3, only 0.1 s of
        // emission remains and the system is done.
        const float end = Mathf::Min(m_time + dt, duration);
        EmitOver(m_time, end);
        EmitBursts(m_time, end);
        m_emissionDone = m_time + dt >= duration;
        m_time = end;
        return;
    }
    float remaining = dt;
    // A looping step may cross the end of the cycle: at 4.9 s of 5 with a step of 0.3, it covers
    // 4.9 to 5 and then 0 to 0.2. Whatever is left after the largest number of cycles is dropped.
    for (int cycle = 0; remaining > 0.0f && cycle < MAX_CYCLES_PER_STEP; ++cycle)
    {
        const float end = Mathf::Min(m_time + remaining, duration);
        EmitOver(m_time, end);
        EmitBursts(m_time, end);
        remaining -= end - m_time;
        m_time = end >= duration ? 0.0f : end;
    }
}

void ParticleSystem::AgeParticles(float dt)
{
    Vector3 gravity(0.0f, GRAVITY * m_settings.gravityModifier, 0.0f);
    // Local particles are kept in the emitter's axes, so world gravity is turned into them by the
    // inverse rotation; otherwise a tilted emitter would make its particles fall sideways.
    if (m_settings.simulationSpace == ParticleSimulationSpace::LOCAL && gravity.y != 0.0f)
        gravity = Quat::Inverse(GetTransform()->Rotation()) * gravity;
    for (size_t i = 0; i < m_particles.size();)
    {
        Particle& p = m_particles[i];
        p.age += dt;
        if (p.age >= p.lifetime - AGE_TOLERANCE)
        {
            // The last particle fills the gap and the index stays, so the moved one is aged in
            // this same step. This avoids shifting the buffer, but the particles do not keep their
            // order.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        // The velocity changes before the position uses it: from rest, with gravity -10 and a step
        // of 0.1, it becomes -1 and the particle moves by -0.1 at once.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
}

// Carries fractions of a particle from span to span. At rate 10, a span of 0.25 s from a zero
// carry reaches 2.5: two are born, at 0.1 and 0.2 s, with ages 0.15 and 0.05, and 0.5 is carried.
// The next such span reaches 3 and gives three.
void ParticleSystem::EmitOver(float from, float to)
{
    if (to <= from || m_settings.rateOverTime <= 0.0f)
        return;
    const double rate = m_settings.rateOverTime;
    const double before = m_emitCarry;
    m_emitCarry += rate * (to - from);
    const double whole = std::floor(m_emitCarry + EMIT_TOLERANCE);
    // The tolerance can round the count up, which would leave a tiny negative carry.
    m_emitCarry = std::max(m_emitCarry - whole, 0.0);
    // Particle k is born when the count crosses k; by the end of the step it has aged since.
    for (double k = 1.0; k <= whole; k += 1.0)
    {
        const double born = from + (k - before) / rate;
        SpawnParticle(static_cast<float>(std::max(static_cast<double>(to) - born, 0.0)));
    }
}

void ParticleSystem::EmitBursts(float from, float to)
{
    for (const ParticleBurst& burst : m_settings.bursts)
        for (int32_t cycle = 0; cycle < burst.cycles; ++cycle)
        {
            const float at = burst.time + static_cast<float>(cycle) * burst.interval;
            if (at >= from && at < to)
                for (int32_t i = 0; i < burst.count; ++i)
                    SpawnParticle(to - at);
        }
}

void ParticleSystem::SpawnParticle(float age)
{
    // A full buffer refuses the particle before any random number is drawn, so the sequence does
    // not move on.
    if (m_particles.size() >= static_cast<size_t>(m_settings.maxParticles))
        return;
    Vector3 position(0.0f);
    Vector3 direction(0.0f, 0.0f, 1.0f);
    const float radius = m_settings.shapeRadius;
    switch (m_settings.shape)
    {
    case ParticleShape::SPHERE:
    case ParticleShape::HEMISPHERE:
        direction = m_random.OnUnitSphere();
        // Mirroring z keeps the direction's length: (0.6, 0, -0.8) becomes (0.6, 0, 0.8).
        if (m_settings.shape == ParticleShape::HEMISPHERE)
            direction.z = std::fabs(direction.z);
        position = direction * (radius * m_random.Value());
        break;
    case ParticleShape::CONE:
    {
        const Vector2 disc = m_random.InsideUnitCircle();
        // The tilt grows with the distance from the disc's centre: the centre shoots straight
        // along +Z and the rim leans by the full angle. At 45 degrees the tangent is 1, so the rim
        // point (1, 0) gives (1, 0, 1) before normalizing.
        const float spread = std::tan(glm::radians(m_settings.shapeAngle));
        position = Vector3(disc.x * radius, disc.y * radius, 0.0f);
        direction = glm::normalize(Vector3(disc.x * spread, disc.y * spread, 1.0f));
        break;
    }
    }
    Particle p;
    p.age = age;
    // The order of the draws (shape, lifetime, size, speed) is part of what a seed produces;
    // changing it changes the look of seeded effects.
    p.lifetime = Mathf::Max(m_settings.startLifetime.Sample(m_random), MIN_LIFETIME);
    p.startSize = Mathf::Max(m_settings.startSize.Sample(m_random), 0.0f);
    p.startColor = m_settings.startColor;
    const float speed = m_settings.startSpeed.Sample(m_random);
    if (m_settings.simulationSpace == ParticleSimulationSpace::WORLD)
    {
        // The transform is applied once, at birth, so later movement of the emitter does not carry
        // these particles along.
        const Transform* t = GetTransform();
        p.position = t->TransformPoint(position);
        p.velocity = t->TransformDirection(direction) * speed;
    }
    else
    {
        p.position = position;
        p.velocity = direction * speed;
    }
    p.position += p.velocity * age; // where it has got to since it was born in this step
    m_particles.push_back(p);
}

// Adds to the list without clearing it, so several systems can share one. Local particles are
// moved into the world here, with the emitter's current transform.
void ParticleSystem::AppendInstances(std::vector<ParticleInstance>& out) const
{
    const bool local = m_settings.simulationSpace == ParticleSimulationSpace::LOCAL;
    const Matrix4x4 toWorld = local ? GetTransform()->LocalToWorldMatrix() : Matrix4x4(1.0f);
    for (const Particle& p : m_particles)
    {
        // The share of life spent, from 0 to 1, blends the two keys: at age 1 of 4, size keys 1
        // and 0 give 0.75, so a start size of 2 is drawn as 1.5.
        const float life = Mathf::Clamp01(p.age / p.lifetime);
        const float size =
            p.startSize * Mathf::LerpUnclamped(m_settings.sizeAtBirth, m_settings.sizeAtDeath, life);
        const Color color =
            p.startColor * Color::LerpUnclamped(m_settings.colorAtBirth, m_settings.colorAtDeath, life);
        const Vector3 position = local ? Vector3(toWorld * Vector4(p.position, 1.0f)) : p.position;
        out.push_back(ParticleInstance{position, Mathf::Max(size, 0.0f), color});
    }
}

} // namespace Engine
