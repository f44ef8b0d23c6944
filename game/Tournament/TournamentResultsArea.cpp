/*
 * Builds the list of a finished round from the standings the manager hands over. Awake registers
 * the area with the manager, which then calls HandleNonPlayerObjects and HandlePlayerObject in
 * that order: the first clears the old participants, the second adds the player, sets the text and
 * reveals the list. Each participant is an object of its own under the area.
 */
#include "game/Tournament/TournamentResultsArea.h"

#include "game/Tournament/TournamentManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

void TournamentResultsArea::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_list", m_list);
    fields.Field("m_resultText", m_resultText);
}

void TournamentResultsArea::Awake()
{
    if (TournamentManager* manager = TournamentManager::Ensure())
        manager->SetResultsArea(this);
}

void TournamentResultsArea::ClearParticipants()
{
    // A participant may already be gone, so each reference is checked; the rest are destroyed at
    // once, before new ones are made.
    for (const Engine::Ref<MWGameplay::RankedPlayer>& participant : m_participants)
        if (MWGameplay::RankedPlayer* ranked = participant.Get())
            Engine::DestroyImmediate(ranked->GetGameObject());
    m_participants.clear();
}

void TournamentResultsArea::AddParticipant(const TournamentStanding& standing)
{
    Engine::GameObject* object = Engine::GameObject::Create("Result-" + standing.GetName());
    object->GetTransform()->SetParent(GetTransform());
    auto* ranked = object->AddComponent<MWGameplay::RankedPlayer>();
    ranked->Init(standing.GetName(), standing.IsPlayer());
    ranked->SetPoints(standing.GetPoints());
    m_participants.emplace_back(ranked);
}

void TournamentResultsArea::HandleNonPlayerObjects(const std::vector<TournamentStanding>& objects)
{
    ClearParticipants();
    // One place more than the AI competitors, for the player who follows.
    m_participants.reserve(objects.size() + 1);
    for (const TournamentStanding& standing : objects)
        AddParticipant(standing);
}

void TournamentResultsArea::HandlePlayerObject(const TournamentStanding& player)
{
    AddParticipant(player);
    if (Engine::Text* text = m_resultText.Get())
    {
        const TournamentManager* manager = TournamentManager::Ensure();
        // FinishRound has already set this text by the time the manager shows the results.
        text->SetText(manager ? manager->LastResult() : std::string());
    }
    // Switched on last, when all participants exist.
    if (Engine::GameObject* list = m_list.Get())
        list->SetActive(true);
}

void TournamentResultsArea::Close()
{
    if (TournamentManager* manager = TournamentManager::Ensure())
        manager->HideResults();
}
