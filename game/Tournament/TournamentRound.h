#pragma once
// A tournament round as it is played: on the play screen, while a tournament is under way, it
// makes one ranked participant for the player and one per AI competitor, gives each AI
// competitor its drawn pace, and counts the player's kills as points. The live ranking widget
// under m_panel shows them; without a tournament the panel is hidden and nothing is counted.
//
// Kills are the enemies that die during play (Enemy::Killed). Scores stop with
// play, so the 4 s before the stage completes change nothing. The round's standings go to the
// tournament manager when the stage completes; a game over loses the round.

#include "framework/gameplay/Ranking/RankedPlayer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class GameObject;
class Text;
} // namespace Engine

class TournamentRound : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    bool IsRoundOpen() const { return m_open; }
    MWGameplay::RankedPlayer* LocalPlayer() const { return m_player.Get(); }
    int32_t Kills() const { return m_kills; }
    double PlayTime() const { return m_playTime; }
    // The participants in creation order: the player first, then the AI competitors.
    const std::vector<Engine::Ref<MWGameplay::RankedPlayer>>& Participants() const { return m_participants; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Competitor
    {
        Engine::Ref<MWGameplay::RankedPlayer> ranked;
        int32_t badgeID = -1;
        float pace = 0.0f;
    };

    void BeginRound();
    void OnStageComplete();
    void OnGameOver();
    void OnEnemyKilled();
    void UpdateAIScores();
    MWGameplay::RankedPlayer* AddParticipant(const std::string& name, bool isPlayer);

    Engine::Ref<Engine::GameObject> m_panel;
    Engine::Ref<Engine::Text> m_roundText;

    bool m_open = false;
    bool m_subscribed = false;
    double m_playTime = 0.0;
    int32_t m_kills = 0;
    Engine::Ref<MWGameplay::RankedPlayer> m_player;
    std::vector<Competitor> m_competitors;
    std::vector<Engine::Ref<MWGameplay::RankedPlayer>> m_participants;
};
