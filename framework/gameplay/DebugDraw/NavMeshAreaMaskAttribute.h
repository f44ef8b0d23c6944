#pragma once
// An authoring hint: the int field it is attached to is a mask of navigation areas (bit n set
// for area n), so tools offer the area names instead of a number. It changes nothing at run
// time.

#include "framework/gameplay/Math/FieldAttribute.h"

class NavMeshAreaMaskAttribute final : public MWGameplay::FieldAttribute
{
public:
    NavMeshAreaMaskAttribute() = default;
};
