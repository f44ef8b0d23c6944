/*
 * Scans the world once at start for waiting hostages and unexploded tanks, registers each with the
 * indicator widget and remembers it in a list. Each frame the lists are walked again: entries that
 * are gone or finished are dropped, and a tank's arrow is switched by whether the tank is filled.
 * The lists and the widget's records describe the same targets, so a target that is still alive is
 * removed from both together.
 */
#include "game/UI/EdgeIndicators.h"

#include "game/Squad/Player.h"
#include "game/Tank/Tank.h"
#include "platform/scene/World.h"

#include <algorithm>

bool EdgeIndicators::IsWaitingHostage(const Player& player)
{
    return player.CurrentState() == GameEnums::PlayerState::HOSTAGE;
}

void EdgeIndicators::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_indicators", m_indicators);
    fields.Field("m_hostageIndicator", m_hostageIndicator);
    fields.Field("m_tankIndicator", m_tankIndicator);
}

void EdgeIndicators::Start()
{
    TrackStageTargets();
}

// Update does not scan again, so a target that appears after Start gets an arrow only if this is
// called once more. Without a widget nothing is remembered, which leaves a later call free to pick
// everything up.
void EdgeIndicators::TrackStageTargets()
{
    MWGameplay::OnScreenIndicators* indicators = m_indicators.Get();
    if (!indicators)
        return;
    for (const auto& object : Engine::World::Get().Objects())
    {
        if (object->IsTemplate() || !object->ActiveInHierarchy() || object->IsBeingDestroyed())
            continue;
        if (Player* player = object->GetComponent<Player>(); player && IsWaitingHostage(*player))
        {
            // The list is what makes repeated calls harmless: a hostage already in it gets no
            // second arrow.
            const bool known = std::any_of(m_hostages.begin(), m_hostages.end(),
                                           [player](const auto& hostage) { return hostage.Get() == player; });
            if (!known)
            {
                m_hostages.emplace_back(player);
                indicators->AddTarget(object.get(), m_hostageIndicator.Get());
            }
        }
        if (Tank* tank = object->GetComponent<Tank>(); tank && !tank->IsExploded())
        {
            const bool known = std::any_of(m_tanks.begin(), m_tanks.end(),
                                           [tank](const auto& known) { return known.Get() == tank; });
            if (!known)
            {
                m_tanks.emplace_back(tank);
                indicators->AddTarget(object.get(), m_tankIndicator.Get());
            }
        }
    }
}

void EdgeIndicators::Update()
{
    if (MWGameplay::OnScreenIndicators* indicators = m_indicators.Get())
    {
        RefreshHostages(*indicators);
        RefreshTanks(*indicators);
    }
}

void EdgeIndicators::RefreshHostages(MWGameplay::OnScreenIndicators& indicators)
{
    // The predicate does the work as well as the test: returning true drops the handle, returning
    // false keeps the hostage for the next frame.
    std::erase_if(m_hostages,
                  [&indicators](const Engine::Ref<Player>& hostage)
                  {
                      const Player* player = hostage.Get();
                      if (!player)
                          return true; // its record goes with it
                      if (IsWaitingHostage(*player))
                          return false;
                      // The widget has to be told here, because the handle that leads to the
                      // object is dropped on return.
                      indicators.RemoveTarget(player->GetGameObject());
                      return true;
                  });
}

void EdgeIndicators::RefreshTanks(MWGameplay::OnScreenIndicators& indicators)
{
    std::erase_if(m_tanks,
                  [&indicators](const Engine::Ref<Tank>& handle)
                  {
                      const Tank* tank = handle.Get();
                      if (!tank)
                          return true;
                      if (tank->IsExploded())
                      {
                          indicators.RemoveTarget(tank->GetGameObject());
                          return true;
                      }
                      // Looked up afresh each frame instead of stored, so nothing depends on a
                      // record keeping its position when targets are added or removed.
                      const int32_t index = RecordIndexOf(indicators, tank->GetGameObject());
                      indicators.ToggleIndicator(index, !tank->IsFilled());
                      return false;
                  });
}

// Matches by object identity, in the order of the widget's records; -1 means that no record has
// this target.
int32_t EdgeIndicators::RecordIndexOf(const MWGameplay::OnScreenIndicators& indicators,
                                      const Engine::GameObject* target)
{
    const auto& records = indicators.TargetData();
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].target.Get() == target)
            return static_cast<int32_t>(i);
    return -1;
}
