#pragma once
// Marks an object of a stage scene as part of its root's hierarchy, for authoring tools.

#include "platform/scene/Component.h"

namespace MWGameplay
{

class SceneRootHierarchy : public Engine::Component
{
};

} // namespace MWGameplay
