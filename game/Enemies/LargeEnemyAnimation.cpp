/*
 * Answers idle, run and attack by passing one state name each to the inherited Play.
 */
#include "game/Enemies/LargeEnemyAnimation.h"

#include <utility>

bool LargeEnemyAnimation::Idle()
{
    return Play(ANIM_NEW_STATE);
}

bool LargeEnemyAnimation::Run()
{
    return Play(ANIM_ENEMY_02_WALK);
}

bool LargeEnemyAnimation::Attack(Action onFinish)
{
    return Play(ANIM_ENEMY_02_PUNCH, std::move(onFinish));
}
