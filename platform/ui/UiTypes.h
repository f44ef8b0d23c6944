#pragma once
// The enumerations of the UI toolkit, with the member names authored data uses.

#include "platform/scene/Fields.h"

#include <cstdint>
#include <iterator>

namespace Engine
{

enum class RenderMode : int32_t
{
    SCREEN_SPACE_OVERLAY = 0, // drawn over the 3D scene in screen pixels
};

enum class ScaleMode : int32_t
{
    CONSTANT_PIXEL_SIZE = 0, // the scaler's own scale factor
    SCALE_WITH_SCREEN_SIZE = 1,
};

enum class ScreenMatchMode : int32_t
{
    MATCH_WIDTH_OR_HEIGHT = 0, // log-space blend of the width and height ratios
    EXPAND = 1,                // the smaller ratio: the reference area fits inside the screen
    SHRINK = 2,                // the larger ratio: the reference area covers the screen
};

enum class ImageType : int32_t
{
    SIMPLE = 0,
    FILLED = 3,
};

enum class FillMethod : int32_t
{
    HORIZONTAL = 0,
    VERTICAL = 1,
    RADIAL_90 = 2,
    RADIAL_180 = 3,
    RADIAL_360 = 4,
};

// Where a fill starts. Which members apply depends on the method:
//   HORIZONTAL: 0 left, 1 right              VERTICAL: 0 bottom, 1 top
//   RADIAL_90: the pivot corner, 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right
//   RADIAL_180: the pivot edge, 0 bottom, 1 left, 2 top, 3 right
//   RADIAL_360: the starting direction, 0 bottom, 1 right, 2 top, 3 left
enum class FillOrigin : int32_t
{
    ORIGIN_0 = 0,
    ORIGIN_1 = 1,
    ORIGIN_2 = 2,
    ORIGIN_3 = 3,
};

enum class TextAnchor : int32_t
{
    UPPER_LEFT = 0,
    UPPER_CENTER = 1,
    UPPER_RIGHT = 2,
    MIDDLE_LEFT = 3,
    MIDDLE_CENTER = 4,
    MIDDLE_RIGHT = 5,
    LOWER_LEFT = 6,
    LOWER_CENTER = 7,
    LOWER_RIGHT = 8,
};

enum class HorizontalWrapMode : int32_t
{
    WRAP = 0,     // lines break at spaces (or inside a word longer than the box)
    OVERFLOW = 1, // lines run past the box
};

enum class VerticalWrapMode : int32_t
{
    TRUNCATE = 0, // lines that do not fit the box entirely are not shown
    OVERFLOW = 1,
};

enum class ButtonTransition : int32_t
{
    NONE = 0,
    COLOR_TINT = 1,
};

template <> struct EnumNames<RenderMode>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"SCREEN_SPACE_OVERLAY", 0}};
        return {ENTRIES, std::size(ENTRIES)};
    }
};

template <> struct EnumNames<ScaleMode>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"CONSTANT_PIXEL_SIZE", 0}, {"SCALE_WITH_SCREEN_SIZE", 1}};
        return {ENTRIES, std::size(ENTRIES)};
    }
};

template <> struct EnumNames<ScreenMatchMode>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"MATCH_WIDTH_OR_HEIGHT", 0}, {"EXPAND", 1}, {"SHRINK", 2}};
        return {ENTRIES, std::size(ENTRIES)};
    }
};

template <> struct EnumNames<ImageType>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"SIMPLE", 0}, {"FILLED", 3}};
        return {ENTRIES, std::size(ENTRIES)};
    }
};

template <> struct EnumNames<FillMethod>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {
            {"HORIZONTAL", 0}, {"VERTICAL", 1}, {"RADIAL_90", 2}, {"RADIAL_180", 3}, {"RADIAL_360", 4}};
        return {ENTRIES, std::size(ENTRIES)};
    }
};

template <> struct EnumNames<FillOrigin>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {
            {"ORIGIN_0", 0}, {"ORIGIN_1", 1}, {"ORIGIN_2", 2}, {"ORIGIN_3", 3}};
        return {ENTRIES, std::size(ENTRIES)};
    }
};

template <> struct EnumNames<TextAnchor>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"UPPER_LEFT", 0},  {"UPPER_CENTER", 1},  {"UPPER_RIGHT", 2},
                                                {"MIDDLE_LEFT", 3}, {"MIDDLE_CENTER", 4}, {"MIDDLE_RIGHT", 5},
                                                {"LOWER_LEFT", 6},  {"LOWER_CENTER", 7},  {"LOWER_RIGHT", 8}};
        return {ENTRIES, std::size(ENTRIES)};
    }
};

template <> struct EnumNames<HorizontalWrapMode>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"WRAP", 0}, {"OVERFLOW", 1}};
        return {ENTRIES, std::size(ENTRIES)};
    }
};

template <> struct EnumNames<VerticalWrapMode>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"TRUNCATE", 0}, {"OVERFLOW", 1}};
        return {ENTRIES, std::size(ENTRIES)};
    }
};

template <> struct EnumNames<ButtonTransition>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"NONE", 0}, {"COLOR_TINT", 1}};
        return {ENTRIES, std::size(ENTRIES)};
    }
};

} // namespace Engine
