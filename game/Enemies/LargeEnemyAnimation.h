#pragma once
// The large enemy's states: it stands in "New State", runs in "enemy_02 walk" and attacks with
// "enemy_02 punch".

#include "game/Enemies/EnemyAnimationHandler.h"

class LargeEnemyAnimation : public EnemyAnimationHandler
{
public:
    static constexpr const char* ANIM_ENEMY_02_WALK = "enemy_02 walk";
    static constexpr const char* ANIM_ENEMY_02_PUNCH = "enemy_02 punch";
    static constexpr const char* ANIM_NEW_STATE = "New State";

    bool Idle() override;
    bool Run() override;
    bool Attack(Action onFinish) override;
};
