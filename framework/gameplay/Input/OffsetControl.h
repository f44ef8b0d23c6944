#pragma once
// The older offset control ("Use MWOffsetControl instead."): each frame of a press its one
// receiver hears the pointer's offset from where the press began, in screen widths times the
// factor. A control that starts while a touch area is already pressed takes that press at once.

#include "framework/gameplay/Input/IOffsetControllable.h"
#include "framework/gameplay/Input/LegacyPressControl.h"

namespace MWGameplay
{

class OffsetControl : public LegacyPressControl<IOffsetControllable>
{
public:
    static constexpr const char* REPLACEMENT = "Use MWOffsetControl instead.";

protected:
    const char* Replacement() const override { return REPLACEMENT; }
    bool FollowsPointer() const override { return false; }
    void Start() override;
};

} // namespace MWGameplay
