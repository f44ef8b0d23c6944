#pragma once
// The small enemy's states: it stands in "New State", runs in "enemy_01" and attacks with
// "enemy_01 kick".

#include "game/Enemies/EnemyAnimationHandler.h"

class SmallEnemyAnimation : public EnemyAnimationHandler
{
public:
    static constexpr const char* ANIM_ENEMY_01 = "enemy_01";
    static constexpr const char* ANIM_ENEMY_01_KICK = "enemy_01 kick";
    static constexpr const char* ANIM_NEW_STATE = "New State";

    bool Idle() override;
    bool Run() override;
    bool Attack(Action onFinish) override;
};
