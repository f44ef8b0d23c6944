#include "game/Tank/TankBullet.h"

#include "game/Pools/PoolManager.h"
#include "platform/scene/GameObject.h"

void TankBullet::ReturnToPool()
{
    if (!PrepareReturn())
        return;
    if (HasPools())
        PoolManager::Instance()->ReturnTankBulletToPool(this);
    else
        GetGameObject()->SetActive(false);
}
