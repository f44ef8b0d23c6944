#pragma once
// Holds the game still while the window is in the background, as a phone does with an app that
// loses focus: game time stops (the time scale goes to 0) and the music pauses; when focus
// returns both carry on where they were. Minimising the window does the same. The start-up
// (Bootstrap) saves on the same notification; this only stops the clock.
//
// The time scale in force at the loss is put back, unless something else changed it while the
// game was held (then that value stays). Destroying the component releases a hold.

#include "platform/scene/Behaviour.h"

class FocusPause : public Engine::Behaviour
{
public:
    bool IsHolding() const { return m_holding; }

protected:
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void Hold();
    void Release();
    // Held while either the focus is gone or the application is paused.
    void Refresh();

    bool m_unfocused = false;
    bool m_paused = false;
    bool m_holding = false;
    bool m_musicPausedHere = false;
    float m_timeScaleBefore = 1.0f;
};
