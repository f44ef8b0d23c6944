#pragma once
// The tank's shell. For now it flies and hits as a soldier's bullet does and goes back to the
// shell pool; its own flight and its blast come with the tank's driving and crushing.

#include "game/Weapons/Bullet.h"

class TankBullet : public Bullet
{
public:
    // Stops the body and, while the shell is in use, gives it back to the shell pool.
    void ReturnToPool() override;
};
