#pragma once
// Replays one recording into a controller (IGhostPlayer): at each step the playback time
// advances by the step time x the speed factor (the controller's rubber-banding value when the
// recorder asks for it, times m_topSpeedModifier), the pose is interpolated between the two
// samples around it, the events of every sample passed are delivered once each, from bit 0
// upward, and during the first m_lerpTime seconds the position blends in from where the object
// stood at the reset. When the last sample is reached its events are delivered, Finish is
// called once and the recording is dropped.
//
// Steps run in the physics step with the fixed step time (m_fixedUpdate, the default) or in the
// late update with the scaled frame time. A step without a controller does nothing (logged
// once); playback time never goes below 0, and a recording without samples or with a frame
// rate that is not positive finishes at once. Every live player resets on SendGhostResetEvent.

#include "framework/gameplay/Ghosts/GhostManager.h"
#include "framework/gameplay/Ghosts/IGhostPlayer.h"
#include "platform/events/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace MWGameplay
{

class GhostPlayer : public Engine::Behaviour
{
public:
    using BasicDelegate = Engine::Delegate<>;

    static constexpr float DEFAULT_LERP_TIME = 3.0f;

    // Shared by every player: each adds its reset handler when created and removes it when
    // destroyed.
    static inline Engine::Event<> GhostReset{Engine::EventScope::STATIC};
    static void SendGhostResetEvent() { GhostReset.Send(); }

    void Reflect(Engine::Fields& fields) override;

    // Sets the recording to play; the playback time is not reset.
    void StartPlayback(GhostManager::GhostData ghostData);
    void RegisterAIController(IGhostPlayer* ai);
    void SetSpeedModifier(float a);
    // Moves the playback time back, never below 0; events already delivered are not repeated.
    void Rewind(float timeToRewind);
    float LerpTime() const { return m_lerpTime; }
    void SetLerpTime(float seconds) { m_lerpTime = seconds; }
    bool FixedUpdateMode() const { return m_fixedUpdate; }
    void SetFixedUpdateMode(bool fixed) { m_fixedUpdate = fixed; }

    void GameplayEvents_RestartedGame();
    void CalculateRubberBanding();
    void InternalUpdate(float deltaTime);
    void TriggerEvents(int32_t a, const std::vector<GhostManager::Metadata>* metadata);

    // ---- State, read-only -----------------------------------------------------------------------
    bool IsPlaying() const { return m_ghostData != nullptr; }
    const GhostManager::GhostData* GhostData() const { return m_ghostData.get(); }
    float PlaybackTime() const { return m_time; }
    int32_t LastFrame() const { return m_lastFrame; }
    float RubberBandSpeedControl() const { return m_rubberBandSpeedControl; }
    float TopSpeedModifier() const { return m_topSpeedModifier; }
    const Engine::Vector3& InitialPosition() const { return m_initialPos; }

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Delivers the events of the samples after m_lastFrame up to `last`.
    void DeliverEventsUpTo(int32_t last);
    void Reset();

    Engine::Ref<IGhostPlayer> m_aiController;
    // Shared so that a step keeps the samples it reads alive while a controller's callback sets
    // another recording.
    std::shared_ptr<const GhostManager::GhostData> m_ghostData;
    Engine::Vector3 m_initialPos{0.0f, 0.0f, 0.0f};
    float m_time = 0.0f;
    int32_t m_lastFrame = 0;
    float m_rubberBandSpeedControl = 1.0f;
    float m_topSpeedModifier = 1.0f;
    bool m_doRubberBanding = false;
    float m_lerpTime = DEFAULT_LERP_TIME;
    bool m_fixedUpdate = true;
    bool m_warnedNoController = false;
};

} // namespace MWGameplay
