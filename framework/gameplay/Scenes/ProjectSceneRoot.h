#pragma once
// Marks the top object of a project's own scene, for authoring tools.

#include "platform/scene/Component.h"

class ProjectSceneRoot : public Engine::Component
{
};
