#pragma once
// Freezes game time while its object exists: when created it remembers the time scale it finds
// (m_timeScale) and sets the scale to 0, sets it to 0 again every frame, and gives time back
// when it goes. Several stoppers share one count: time comes back only when the last of them
// goes, and then to the scale the first of them found, whatever order they go in. Scaled waits,
// tweens and physics stand still meanwhile; unscaled ones go on.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

#include <cstdint>

class TimeStopper : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    // The time scale found when this stopper was created.
    float TimeScale() const { return m_timeScale; }
    // How many stoppers hold time now.
    static int32_t ActiveCount() { return s_activeCount; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void WatchWorldResets();

    float m_timeScale = 1.0f;
    bool m_holding = false;

    static inline int32_t s_activeCount = 0;
    static inline float s_scaleToRestore = 1.0f;
};
