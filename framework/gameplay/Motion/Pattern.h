#pragma once
// Chains the pattern movements on its object into an endless sequence: each movement hands the
// time left over at its end to the next, so the chain runs without gaps. Without ping-pong it
// wraps to the first movement; with ping-pong it bounces between the ends. m_timeOffset carries
// the left-over time and, at start, a head start through the chain (whole cycles of it are
// dropped, so a large offset or movements of no length cannot spin). A movement destroyed while
// the chain runs is skipped.

#include "framework/gameplay/Motion/PatternMovement.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace MWGameplay
{

class Pattern : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    void PlayPattern() { PlayNext(); }
    void PlayNext();
    void Play();
    void StopPattern();

    int32_t Current() const { return m_current; }
    bool BackWards() const { return m_backWards; }
    size_t MovementCount() const { return m_movements.size(); }
    PatternMovement* GetMovement(size_t index) const;
    float TimeOffset() const { return m_timeOffset; }
    void SetTimeOffset(float seconds) { m_timeOffset = seconds; }
    float SpeedMultiplier() const { return m_speedMultiplier; }
    void SetSpeedMultiplier(float multiplier) { m_speedMultiplier = multiplier; }
    bool Pingpong() const { return m_pingpong; }
    void SetPingpong(bool pingpong) { m_pingpong = pingpong; }
    bool PlayOnStart() const { return m_playOnStart; }
    void SetPlayOnStart(bool play) { m_playOnStart = play; }
    // Gathers the pattern movements on this object again (in component order).
    void GatherMovements();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Step();
    float DurationOf(int32_t index) const;
    // Drops whole cycles of the chain from the carried offset; returns the cycle's length.
    float ReduceOffset();
    void OnMovementFinished(float excess);

    std::vector<Engine::Ref<PatternMovement>> m_movements;
    int32_t m_current = -1;
    bool m_backWards = false;
    bool m_playing = false;
    float m_speedMultiplier = 1.0f;
    float m_timeOffset = 0.0f;
    bool m_pingpong = false;
    bool m_playOnStart = true;
};

} // namespace MWGameplay
