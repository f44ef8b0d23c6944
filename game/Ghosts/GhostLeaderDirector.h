#pragma once
// Shows the ghost leader while a stage is played again: when play starts (GameStarted) and the
// settings switch is on, the stage's fastest earlier run is loaded and the ghost leader (made
// from its template the first time, kept across stages) replays it. A restart, a game over and
// the switch turned off hide it; so does the end of the stage. It also wires the ghost switch
// of the settings pop-up when one opens. Sits on the object that carries the GhostManager.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <string_view>

class GhostLeader;

class GhostLeaderDirector : public Engine::Behaviour
{
public:
    static constexpr std::string_view TEMPLATE_PATH = "Prefabs/Units/GhostLeader";

    // The ghost leader, once made; null before the first replay.
    GhostLeader* Leader() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameStarted();
    void OnStopped();
    void OnSwitchChanged(bool enabled);
    // A pop-up opened: the settings pop-up gets its ghost switch.
    void OnPopUpShown(int32_t popUpsActive);
    GhostLeader* MakeLeader();

    Engine::Ref<GhostLeader> m_leader;
};
