#pragma once
// A full-screen page of the interface: the component on the root object of each screen
// template. The screen stack makes and destroys the copies.

#include "platform/scene/Behaviour.h"

namespace MWUserInterface
{

class Screen : public Engine::Behaviour
{
public:
    // The system back button and a tap on the dark backdrop both close the top screen.
    virtual void OnBackPressed();
    virtual void OnBlackClicked();
};

} // namespace MWUserInterface
