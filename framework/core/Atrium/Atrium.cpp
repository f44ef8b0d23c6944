#include "framework/core/Atrium/Atrium.h"

#include "framework/core/Atrium/CoreAccess.h"
#include "framework/core/Atrium/GameCoreAccess.h"
#include "platform/scene/World.h"

namespace MWCore
{

Atrium& Atrium::Instance()
{
    // Never destroyed: services may still be reached while statics are torn down at exit.
    static Atrium* s_instance = new Atrium();
    return *s_instance;
}

Atrium::Atrium()
{
    Engine::World::Get().AddResetHook([this] { Clear(); });
}

Atrium::~Atrium() = default;

CoreAccess* Atrium::Core()
{
    return Instance().m_coreAccess.get();
}

GameCoreAccess* Atrium::GameCore()
{
    return Instance().m_gameCoreAccess.get();
}

void Atrium::InitialiseCoreAtrium(SaveData::SaveDataManager* saveDataManager)
{
    m_coreAccess = std::make_unique<CoreAccess>(saveDataManager);
}

void Atrium::InitialiseGameCoreAtrium()
{
    m_gameCoreAccess = std::make_unique<GameCoreAccess>();
}

void Atrium::Clear()
{
    m_gameCoreAccess.reset();
    m_coreAccess.reset();
}

} // namespace MWCore
