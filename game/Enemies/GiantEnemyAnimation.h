#pragma once
// The giant enemy's states: it stands in "New State", runs in "enemy_03_Slow" and attacks with
// "enemy_03 kick".

#include "game/Enemies/EnemyAnimationHandler.h"

class GiantEnemyAnimation : public EnemyAnimationHandler
{
public:
    static constexpr const char* ANIM_ENEMY_03_SLOW = "enemy_03_Slow";
    static constexpr const char* ANIM_ENEMY_03_KICK = "enemy_03 kick";
    static constexpr const char* ANIM_NEW_STATE = "New State";

    bool Idle() override;
    bool Run() override;
    bool Attack(Action onFinish) override;
};
