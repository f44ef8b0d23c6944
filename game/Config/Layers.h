#pragma once
// The game's physics layers: for each, its name, its index and its bit mask (1 << index). The
// numbers are fixed here, not looked up from the engine; the game's physics settings name the
// engine's layers to match.

#include <cstdint>

class Layers
{
public:
    static constexpr const char* DEFAULT = "Default";
    static constexpr int32_t DEFAULT_INDEX = 0;
    static constexpr int32_t DEFAULT_MASK = 1;

    static constexpr const char* TRANSPARENT_FX = "TransparentFX";
    static constexpr int32_t TRANSPARENT_FX_INDEX = 1;
    static constexpr int32_t TRANSPARENT_FX_MASK = 2;

    static constexpr const char* IGNORE_RAYCAST = "Ignore Raycast";
    static constexpr int32_t IGNORE_RAYCAST_INDEX = 2;
    static constexpr int32_t IGNORE_RAYCAST_MASK = 4;

    static constexpr const char* WATER = "Water";
    static constexpr int32_t WATER_INDEX = 4;
    static constexpr int32_t WATER_MASK = 16;

    static constexpr const char* UI = "UI";
    static constexpr int32_t UI_INDEX = 5;
    static constexpr int32_t UI_MASK = 32;

    static constexpr const char* POST_PROCESSING = "PostProcessing";
    static constexpr int32_t POST_PROCESSING_INDEX = 8;
    static constexpr int32_t POST_PROCESSING_MASK = 256;

    static constexpr const char* GROUND = "Ground";
    static constexpr int32_t GROUND_INDEX = 9;
    static constexpr int32_t GROUND_MASK = 512;

    static constexpr const char* CHARACTER = "Character";
    static constexpr int32_t CHARACTER_INDEX = 10;
    static constexpr int32_t CHARACTER_MASK = 1024;

    static constexpr const char* ENEMY = "Enemy";
    static constexpr int32_t ENEMY_INDEX = 11;
    static constexpr int32_t ENEMY_MASK = 2048;

    static constexpr const char* ENVIRONMENT = "Environment";
    static constexpr int32_t ENVIRONMENT_INDEX = 12;
    static constexpr int32_t ENVIRONMENT_MASK = 4096;

    static constexpr const char* BULLET = "Bullet";
    static constexpr int32_t BULLET_INDEX = 13;
    static constexpr int32_t BULLET_MASK = 8192;
};
