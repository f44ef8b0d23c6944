#pragma once
// The game-core access object: the load manager and the progress access, which owns the
// progress manager.

#include "framework/core/Atrium/ProgressManagerAccess.h"
#include "framework/core/Services/MWLoadManager.h"

#include <memory>
#include <utility>

namespace MWCore
{

class GameCoreAccess
{
public:
    explicit GameCoreAccess(std::unique_ptr<MWLoadManager> loadManager = nullptr)
        : m_loadManager(std::move(loadManager))
    {
    }

    ProgressManagerAccess* ProgressManager() { return &m_progressManagerAccess; }
    MWLoadManager* LoadManager() const { return m_loadManager.get(); }

private:
    std::unique_ptr<MWLoadManager> m_loadManager;
    ProgressManagerAccess m_progressManagerAccess;
};

} // namespace MWCore
