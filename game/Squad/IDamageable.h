#pragma once
// Something a shot can hurt. Soldiers are deliberately not damageable, so the squad's own shots
// never hurt it.

#include <cstdint>

class IDamageable
{
public:
    virtual ~IDamageable() = default;

    virtual void SufferDamage(int32_t damage) = 0;

protected:
    IDamageable() = default;
    IDamageable(const IDamageable&) = default;
    IDamageable& operator=(const IDamageable&) = default;
};
