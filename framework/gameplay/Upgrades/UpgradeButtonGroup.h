#pragma once
// Sets the upgrade buttons below it shaking in a wave: at its first update every active button,
// in hierarchy order, gets its place in the wave and starts checking, the first after
// m_waveDelay seconds, each next one m_waveButtonDelay later, then each every m_waveDelay.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace MWGameplay
{

class UpgradeButtonGroup : public Engine::Behaviour
{
public:
    static constexpr float DEFAULT_WAVE_BUTTON_DELAY = 0.3f;
    static constexpr float DEFAULT_WAVE_DELAY = 2.5f;

    void Reflect(Engine::Fields& fields) override;

    float WaveButtonDelay() const { return m_waveButtonDelay; }
    void SetWaveButtonDelay(float delay) { m_waveButtonDelay = delay; }
    float WaveDelay() const { return m_waveDelay; }
    void SetWaveDelay(float delay) { m_waveDelay = delay; }

protected:
    void Start() override;

private:
    float m_waveButtonDelay = DEFAULT_WAVE_BUTTON_DELAY;
    float m_waveDelay = DEFAULT_WAVE_DELAY;
};

} // namespace MWGameplay
