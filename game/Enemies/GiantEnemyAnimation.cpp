/*
 * Turns the idle, run and attack requests into fixed state names handed to the inherited Play.
 */
#include "game/Enemies/GiantEnemyAnimation.h"

#include <utility>

bool GiantEnemyAnimation::Idle()
{
    return Play(ANIM_NEW_STATE);
}

bool GiantEnemyAnimation::Run()
{
    return Play(ANIM_ENEMY_03_SLOW);
}

bool GiantEnemyAnimation::Attack(Action onFinish)
{
    return Play(ANIM_ENEMY_03_KICK, std::move(onFinish));
}
