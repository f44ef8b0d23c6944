#pragma once
// A component for the camera's debug page, with no data and no behaviour of its own: a scene
// may carry it on a camera object.

#include "platform/scene/Behaviour.h"

namespace MWGameplay
{

class CameraDebugPageCreator : public Engine::Behaviour
{
};

} // namespace MWGameplay
