/*
 * Selects the state for idle, run or attack and passes it to the inherited Play.
 */
#include "game/Enemies/SmallEnemyAnimation.h"

#include <utility>

bool SmallEnemyAnimation::Idle()
{
    return Play(ANIM_NEW_STATE);
}

bool SmallEnemyAnimation::Run()
{
    return Play(ANIM_ENEMY_01);
}

bool SmallEnemyAnimation::Attack(Action onFinish)
{
    return Play(ANIM_ENEMY_01_KICK, std::move(onFinish));
}
