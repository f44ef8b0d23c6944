#pragma once
// How the brain moves from one virtual camera to the next: a style and a duration. A cut (the
// CUT style, or any style with a duration of zero or less) switches at once.

#include "platform/scene/Fields.h"

#include <cstdint>
#include <string>

namespace Engine
{

enum class CameraBlendStyle : int32_t
{
    CUT = 0,
    LINEAR = 1,
    EASE_IN_OUT = 2,
};

struct CameraBlendDefinition
{
    CameraBlendStyle style = CameraBlendStyle::EASE_IN_OUT;
    float time = 2.0f; // seconds

    void Reflect(Fields& fields);

    bool IsCut() const;
    // The weight of the incoming camera after `elapsed` seconds, in [0, 1].
    float Weight(float elapsed) const;
};

// A blend used for one pair of cameras instead of the brain's default. The names are those of
// the virtual cameras' objects; an empty name matches any camera.
struct CameraCustomBlend
{
    std::string from;
    std::string to;
    CameraBlendDefinition blend;

    void Reflect(Fields& fields);
};

} // namespace Engine

template <> struct Engine::EnumNames<Engine::CameraBlendStyle>
{
    static EnumTable Table()
    {
        static const EnumEntry ENTRIES[] = {{"CUT", 0}, {"LINEAR", 1}, {"EASE_IN_OUT", 2}};
        return EnumTable{ENTRIES, 3};
    }
};
