/*
 * Converts between key values and their names, for authored fields and for scripted input. One
 * table, KEY_ENTRIES, serves the lookups in both directions, the validity test and the enum table
 * given to the field code. A key added to the enum therefore needs a row here too; without one it
 * has no name and IsKey rejects it.
 */
#include "platform/input/KeyCode.h"

#include "platform/scene/Fields.h"

#include <cctype>

namespace Engine
{

namespace
{
// Every key with its member name, in increasing value.
constexpr EnumEntry KEY_ENTRIES[] = {
    {"NONE", 0},
    {"BACKSPACE", 8},
    {"TAB", 9},
    {"RETURN", 13},
    {"ESCAPE", 27},
    {"SPACE", 32},
    {"QUOTE", 39},
    {"COMMA", 44},
    {"MINUS", 45},
    {"PERIOD", 46},
    {"SLASH", 47},
    {"ALPHA0", 48},
    {"ALPHA1", 49},
    {"ALPHA2", 50},
    {"ALPHA3", 51},
    {"ALPHA4", 52},
    {"ALPHA5", 53},
    {"ALPHA6", 54},
    {"ALPHA7", 55},
    {"ALPHA8", 56},
    {"ALPHA9", 57},
    {"SEMICOLON", 59},
    {"EQUALS", 61},
    {"LEFT_BRACKET", 91},
    {"BACKSLASH", 92},
    {"RIGHT_BRACKET", 93},
    {"BACK_QUOTE", 96},
    {"A", 97},
    {"B", 98},
    {"C", 99},
    {"D", 100},
    {"E", 101},
    {"F", 102},
    {"G", 103},
    {"H", 104},
    {"I", 105},
    {"J", 106},
    {"K", 107},
    {"L", 108},
    {"M", 109},
    {"N", 110},
    {"O", 111},
    {"P", 112},
    {"Q", 113},
    {"R", 114},
    {"S", 115},
    {"T", 116},
    {"U", 117},
    {"V", 118},
    {"W", 119},
    {"X", 120},
    {"Y", 121},
    {"Z", 122},
    {"DELETE", 127},
    {"KEYPAD0", 256},
    {"KEYPAD1", 257},
    {"KEYPAD2", 258},
    {"KEYPAD3", 259},
    {"KEYPAD4", 260},
    {"KEYPAD5", 261},
    {"KEYPAD6", 262},
    {"KEYPAD7", 263},
    {"KEYPAD8", 264},
    {"KEYPAD9", 265},
    {"KEYPAD_PERIOD", 266},
    {"KEYPAD_DIVIDE", 267},
    {"KEYPAD_MULTIPLY", 268},
    {"KEYPAD_MINUS", 269},
    {"KEYPAD_PLUS", 270},
    {"KEYPAD_ENTER", 271},
    {"UP_ARROW", 273},
    {"DOWN_ARROW", 274},
    {"RIGHT_ARROW", 275},
    {"LEFT_ARROW", 276},
    {"INSERT", 277},
    {"HOME", 278},
    {"END", 279},
    {"PAGE_UP", 280},
    {"PAGE_DOWN", 281},
    {"F1", 282},
    {"F2", 283},
    {"F3", 284},
    {"F4", 285},
    {"F5", 286},
    {"F6", 287},
    {"F7", 288},
    {"F8", 289},
    {"F9", 290},
    {"F10", 291},
    {"F11", 292},
    {"F12", 293},
    {"RIGHT_SHIFT", 303},
    {"LEFT_SHIFT", 304},
    {"RIGHT_CONTROL", 305},
    {"LEFT_CONTROL", 306},
    {"RIGHT_ALT", 307},
    {"LEFT_ALT", 308},
};
constexpr size_t KEY_ENTRY_COUNT = sizeof(KEY_ENTRIES) / sizeof(KEY_ENTRIES[0]);

// A short form accepted on input only; KeyCodeName never returns one.
struct Alias
{
    const char* name;
    KeyCode key;
};
constexpr Alias ALIASES[] = {
    {"up", KeyCode::UP_ARROW},       {"down", KeyCode::DOWN_ARROW}, {"left", KeyCode::LEFT_ARROW},
    {"right", KeyCode::RIGHT_ARROW}, {"enter", KeyCode::RETURN},    {"esc", KeyCode::ESCAPE},
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        // std::tolower is undefined for negative values other than EOF, which a plain char above
        // 127 can be, hence the unsigned bytes.
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (std::tolower(x) != std::tolower(y))
            return false;
    }
    return true;
}
} // namespace

// A linear search, because the values have gaps and cannot index the table directly. NONE has a
// row, so it returns "NONE" rather than null.
const char* KeyCodeName(KeyCode key)
{
    for (const EnumEntry& entry : KEY_ENTRIES)
        if (entry.value == static_cast<int64_t>(key))
            return entry.name;
    return nullptr;
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name)
{
    // The digit is added to ALPHA0: "7" gives 48 + 7 = 55, which is ALPHA7. Single letters need no
    // such step, as their member names are one letter long.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::ALPHA0) + (name[0] - '0'));
    // Aliases must match in full, so "up" is found here while "up_arrow" falls through to the
    // table. "enter" means RETURN, not KEYPAD_ENTER.
    for (const Alias& alias : ALIASES)
        if (EqualsIgnoringCase(name, alias.name))
            return alias.key;
    for (const EnumEntry& entry : KEY_ENTRIES)
        if (EqualsIgnoringCase(name, entry.name))
            return static_cast<KeyCode>(entry.value);
    // Only an unknown name, the empty one included, ends here. "none" succeeds and returns
    // KeyCode::NONE, so a caller that needs a real key must test for that as well.
    return std::nullopt;
}

bool IsKey(KeyCode key)
{
    return key != KeyCode::NONE && KeyCodeName(key) != nullptr;
}

EnumTable EnumNames<KeyCode>::Table()
{
    return EnumTable{KEY_ENTRIES, KEY_ENTRY_COUNT};
}

} // namespace Engine
