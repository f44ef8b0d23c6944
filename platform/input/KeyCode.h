#pragma once
// Keyboard keys, numbered like classic SDL key symbols: printable keys by their ASCII code
// (letters lower case), the others from 256 up. Every value is below KEY_CODE_LIMIT, so key
// state fits a flat table.
//
// Authored fields store a key by member name ("SPACE", "ALPHA1", "UP_ARROW"). Scripted input
// accepts those names in any case, and a few short forms: "up", "down", "left", "right",
// "enter", "esc", and a single digit for the digit keys of the top row ("1" is ALPHA1).

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine
{

struct EnumTable;
template <class E> struct EnumNames;

enum class KeyCode : int32_t
{
    NONE = 0,
    BACKSPACE = 8,
    TAB = 9,
    RETURN = 13,
    ESCAPE = 27,
    SPACE = 32,
    QUOTE = 39,
    COMMA = 44,
    MINUS = 45,
    PERIOD = 46,
    SLASH = 47,
    ALPHA0 = 48,
    ALPHA1 = 49,
    ALPHA2 = 50,
    ALPHA3 = 51,
    ALPHA4 = 52,
    ALPHA5 = 53,
    ALPHA6 = 54,
    ALPHA7 = 55,
    ALPHA8 = 56,
    ALPHA9 = 57,
    SEMICOLON = 59,
    EQUALS = 61,
    LEFT_BRACKET = 91,
    BACKSLASH = 92,
    RIGHT_BRACKET = 93,
    BACK_QUOTE = 96,
    A = 97,
    B = 98,
    C = 99,
    D = 100,
    E = 101,
    F = 102,
    G = 103,
    H = 104,
    I = 105,
    J = 106,
    K = 107,
    L = 108,
    M = 109,
    N = 110,
    O = 111,
    P = 112,
    Q = 113,
    R = 114,
    S = 115,
    T = 116,
    U = 117,
    V = 118,
    W = 119,
    X = 120,
    Y = 121,
    Z = 122,
    DELETE = 127,
    KEYPAD0 = 256,
    KEYPAD1 = 257,
    KEYPAD2 = 258,
    KEYPAD3 = 259,
    KEYPAD4 = 260,
    KEYPAD5 = 261,
    KEYPAD6 = 262,
    KEYPAD7 = 263,
    KEYPAD8 = 264,
    KEYPAD9 = 265,
    KEYPAD_PERIOD = 266,
    KEYPAD_DIVIDE = 267,
    KEYPAD_MULTIPLY = 268,
    KEYPAD_MINUS = 269,
    KEYPAD_PLUS = 270,
    KEYPAD_ENTER = 271,
    UP_ARROW = 273,
    DOWN_ARROW = 274,
    RIGHT_ARROW = 275,
    LEFT_ARROW = 276,
    INSERT = 277,
    HOME = 278,
    END = 279,
    PAGE_UP = 280,
    PAGE_DOWN = 281,
    F1 = 282,
    F2 = 283,
    F3 = 284,
    F4 = 285,
    F5 = 286,
    F6 = 287,
    F7 = 288,
    F8 = 289,
    F9 = 290,
    F10 = 291,
    F11 = 292,
    F12 = 293,
    RIGHT_SHIFT = 303,
    LEFT_SHIFT = 304,
    RIGHT_CONTROL = 305,
    LEFT_CONTROL = 306,
    RIGHT_ALT = 307,
    LEFT_ALT = 308,
};

constexpr int32_t KEY_CODE_LIMIT = 320;

// The member name ("SPACE"), or null for a value that is not a key.
const char* KeyCodeName(KeyCode key);
// A member name in any case, or one of the short forms above.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// True for a value that names a key other than NONE.
bool IsKey(KeyCode key);

template <> struct EnumNames<KeyCode>
{
    static EnumTable Table();
};

} // namespace Engine
