#pragma once
// The results area shown between tournament rounds: a scene of its own (loaded by the
// tournament manager as the scenario TOURNAMENT_AREA_KEY over the level-complete screen) with
// the round's final standings as a static ranking list and the round's outcome. It registers
// itself with the manager when it wakes; the manager hands it the AI competitors, then the
// player, and it makes one ranked participant for each. The list (m_list, inactive in the
// scene) is switched on once the player is in, so it is built from the whole field. Its
// continue button closes the area; so does the next stage's start.

#include "framework/gameplay/Ranking/RankedPlayer.h"
#include "framework/gameplay/Tournaments/ITournamentResultsArea.h"
#include "game/Tournament/TournamentStanding.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Engine
{
class GameObject;
class Text;
} // namespace Engine

class TournamentResultsArea : public Engine::Behaviour,
                              public MWGameplay::ITournamentResultsArea<TournamentStanding>
{
public:
    void Reflect(Engine::Fields& fields) override;

    void HandleNonPlayerObjects(const std::vector<TournamentStanding>& objects) override;
    void HandlePlayerObject(const TournamentStanding& player) override;
    // Bound to the continue button: the area goes, the level-complete screen stays.
    void Close();

    const std::vector<Engine::Ref<MWGameplay::RankedPlayer>>& Participants() const { return m_participants; }

protected:
    void Awake() override;

private:
    void AddParticipant(const TournamentStanding& standing);
    void ClearParticipants();

    Engine::Ref<Engine::GameObject> m_list;
    Engine::Ref<Engine::Text> m_resultText;
    std::vector<Engine::Ref<MWGameplay::RankedPlayer>> m_participants;
};
