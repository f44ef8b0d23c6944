#pragma once
// The background behind an advertising banner; with no banners here its set-up does nothing.

#include "platform/scene/Behaviour.h"

class MAXBannerBackgroundCtrl : public Engine::Behaviour
{
};
