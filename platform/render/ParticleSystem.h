#pragma once
// A small CPU particle simulator (see ParticleSettings for what it is told to do).
//
// Life cycle: Play starts emitting (a paused system resumes; a playing one goes on unchanged).
// A looping system emits until Stop; a one-shot one emits for its duration. Stop ends emission
// (STOP_EMITTING lets live particles finish; STOP_EMITTING_AND_CLEAR removes them). Pause
// freezes everything. IsPlaying stays true while a finished one-shot's particles live.
//
// The stopped notification: when a system that was playing has stopped emitting and its last
// particle is gone (a finished one-shot, a stopped system, a cleared stopped system), `stopped`
// is sent once, then the stop action runs. It is sent from the render system's late step (also
// headless), after every system has stepped, never from inside Play, Stop or Clear. Playing
// again re-arms it. Deactivating the object stops and clears the system without a
// notification; activating it again plays it if playOnAwake is set.
//
// Stepping: once per frame in the render system's late step, by the frame's delta time (or the
// unscaled one) times the simulation speed. Randomness comes from the system's own generator,
// so runs repeat. Simulate(t) fast-forwards in fixed steps and leaves the system paused, for
// pictures at a fixed moment. Play, Stop, Clear and Simulate act on child systems too unless
// told otherwise.

#include "platform/core/RandomGenerator.h"
#include "platform/events/Event.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSettings.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

#include <vector>

namespace Engine
{

class RenderSystem;

enum class ParticleStopBehavior : int32_t
{
    STOP_EMITTING_AND_CLEAR = 0,
    STOP_EMITTING = 1,
};

class ParticleSystem : public Behaviour
{
public:
    static constexpr float SIMULATE_STEP = 0.02f;
    static constexpr float GRAVITY = -9.81f;

    struct Particle
    {
        Vector3 position; // in the simulation space
        Vector3 velocity;
        float age;
        float lifetime;
        float startSize;
        Color startColor;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    void Reflect(Fields& fields) override;

    // The settings; changes take effect from the next step.
    ParticleSettings& Settings() { return m_settings; }
    const ParticleSettings& Settings() const { return m_settings; }
    void SetSettings(const ParticleSettings& settings);

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::STOP_EMITTING);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Restarts (if asked) and advances by `seconds` in fixed steps, then pauses.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    // Emits `count` particles at once (up to the limit), playing or not.
    void Emit(int32_t count);

    bool IsPlaying() const { return m_state == State::PLAYING; }
    bool IsPaused() const { return m_state == State::PAUSED; }
    bool IsStopped() const { return m_state == State::STOPPED && m_particles.empty(); }
    bool IsEmitting() const;
    // Emitting or with live particles (this system, and its children when asked).
    bool IsAlive(bool withChildren = true) const;
    size_t ParticleCount() const { return m_particles.size(); }
    const std::vector<Particle>& Particles() const { return m_particles; }
    // Seconds into the current cycle.
    float Time() const { return m_time; }

    Material* SharedMaterial() const { return m_material.Get(); }
    void SetSharedMaterial(Material* material);
    const Material* DrawnMaterial() const;
    static Material* DefaultMaterial();

    // Sent once when the system has stopped and its last particle died (see above).
    Event<ParticleSystem*> stopped;

    // Called by the render system: advances by the frame's time; true when the stopped
    // notification is due.
    bool StepFrame(float deltaTime, float unscaledDeltaTime);
    // Sends the notification and runs the stop action.
    void NotifyStopped();
    // Appends the particles as the renderer draws them (world positions, sizes, colours).
    void AppendInstances(std::vector<ParticleInstance>& out) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    size_t m_systemSlot = 0; // where the render system keeps it

    enum class State
    {
        STOPPED,
        PLAYING,
        PAUSED,
    };

    template <class F> void ForEachSystem(bool withChildren, F&& action);
    void Restart();
    void Advance(float dt);
    void AgeParticles(float dt);
    void EmitOver(float from, float to);
    void EmitBursts(float from, float to);
    // A new particle that has already lived `age` seconds of the current step.
    void SpawnParticle(float age);
    void Reseed();

    ParticleSettings m_settings;
    AssetRef<Material> m_material;
    static constexpr size_t RESERVED_PARTICLES = 64;

    std::vector<Particle> m_particles;
    RandomGenerator m_random;
    uint32_t m_autoSeed = 0;
    State m_state = State::STOPPED;
    float m_time = 0.0f;
    double m_emitCarry = 0.0;
    bool m_emissionDone = false; // a one-shot past its duration
    bool m_notifyArmed = false;  // played since the last notification
};

} // namespace Engine
