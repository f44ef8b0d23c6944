#pragma once
// The shared routine host under the gameplay framework's name; it lives in the core, whose
// services (audio fades, analytics uploads) run routines on it too.

#include "framework/core/Utils/CoroutineHelper.h"

namespace MWGameplay
{
using CoroutineHelper = MWCore::Utils::CoroutineHelper;
}
