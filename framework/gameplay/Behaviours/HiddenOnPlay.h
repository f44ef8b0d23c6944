#pragma once
// Marks an object that helps while authoring a scene (a guide, a label) and must not be seen in
// play: the object deactivates itself as soon as it is created. The engine has no editing mode,
// so it always runs as "playing".

#include "platform/scene/Behaviour.h"

class HiddenOnPlay : public Engine::Behaviour
{
protected:
    void Awake() override;
};
