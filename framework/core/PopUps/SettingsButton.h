#pragma once
// The settings button: opens the settings pop-up (its OnPress is bound to the button's click).

#include "platform/scene/Behaviour.h"

namespace MWUserInterface
{

class SettingsButton : public Engine::Behaviour
{
public:
    void OnPress();
};

} // namespace MWUserInterface
