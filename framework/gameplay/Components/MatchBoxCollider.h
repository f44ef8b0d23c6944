#pragma once
// An authoring marker that scenes may carry: it has no fields and does nothing while the game
// runs.

#include "platform/scene/Component.h"

namespace MWGameplay
{

class MatchBoxCollider final : public Engine::Component
{
};

} // namespace MWGameplay
