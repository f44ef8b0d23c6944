#include "game/Weapons/WeaponController.h"

#include "game/Enemies/Enemy.h"
#include "platform/scene/GameObject.h"

void WeaponController::Activate()
{
    if (m_isActivated)
        return;
    m_isActivated = true;
}

bool WeaponController::IsTargetAlive() const
{
    const Enemy* target = m_target.Get();
    return target != nullptr && target->GetGameObject()->ActiveInHierarchy();
}
