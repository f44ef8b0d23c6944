#pragma once
// The game-core access object: holds the progress access, which owns the progress manager.

#include "framework/core/Atrium/ProgressManagerAccess.h"

namespace MWCore
{

class GameCoreAccess
{
public:
    ProgressManagerAccess* ProgressManager() { return &m_progressManagerAccess; }

private:
    ProgressManagerAccess m_progressManagerAccess;
};

} // namespace MWCore
