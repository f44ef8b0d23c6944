#pragma once
// The older drag control ("Use MWDragControl instead."): each frame of a press its one receiver
// hears the pointer's movement since the last frame, in screen widths times the factor.

#include "framework/gameplay/Input/IDragControllable.h"
#include "framework/gameplay/Input/LegacyPressControl.h"

namespace MWGameplay
{

class DragControl : public LegacyPressControl<IDragControllable>
{
public:
    static constexpr const char* REPLACEMENT = "Use MWDragControl instead.";

protected:
    const char* Replacement() const override { return REPLACEMENT; }
    bool FollowsPointer() const override { return true; }
};

} // namespace MWGameplay
