#pragma once
// The tournament's entry on the level-select screen: its button starts the tournament (a new
// one, or the current one again from its first round with a fresh field) and goes back to the
// start screen, whose start button then plays the first round. The label tells what the button
// will do and the status line what is under way.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace Engine
{
class Text;
}

class TournamentEntry : public Engine::Behaviour
{
public:
    static constexpr const char* START_LABEL = "START TOURNAMENT";
    static constexpr const char* RESTART_LABEL = "RESTART TOURNAMENT";

    void Reflect(Engine::Fields& fields) override;

    // Bound to the tournament button.
    void StartTournament();
    void Refresh();

protected:
    void OnEnable() override;

private:
    Engine::Ref<Engine::Text> m_buttonLabel;
    Engine::Ref<Engine::Text> m_statusText;
};
