#pragma once
// The service locator of the core: one access object per service, each null until its
// initialiser has run. Created on first use and never destroyed; a world reset drops the
// access objects (and the services behind them), so that each test world starts without any.
//
// This build carries the services the stage flow needs: the core access (saved values, the
// explicit save, the tracking-consent prompt) and the game-core access (the progress manager).

#include <memory>

namespace MWCore
{

namespace SaveData
{
class SaveDataManager;
}

class CoreAccess;
class GameCoreAccess;

class Atrium
{
public:
    static Atrium& Instance();

    // The access objects of the instance; null until initialised.
    static CoreAccess* Core();
    static GameCoreAccess* GameCore();

    // The save store is not owned and must outlive the access (or the next world reset). Null
    // gives a core access whose saved-value getters return the caller's default and whose
    // setters do nothing.
    void InitialiseCoreAtrium(SaveData::SaveDataManager* saveDataManager);
    // Makes the progress manager, which reads the saved indices through the core access: so
    // initialise the core first.
    void InitialiseGameCoreAtrium();

    Atrium(const Atrium&) = delete;
    Atrium& operator=(const Atrium&) = delete;

private:
    Atrium();
    ~Atrium();
    void Clear();

    std::unique_ptr<CoreAccess> m_coreAccess;
    std::unique_ptr<GameCoreAccess> m_gameCoreAccess;
};

} // namespace MWCore
