#pragma once
// Plays an enemy's animation states through the animation player on the same object. The base
// plays nothing; each enemy size has a subclass that names its own states. Every state is
// played on the base layer from its start without a cross-fade, and restarted even when it is
// already playing. Each operation returns whether the state started; the finish action of
// Attack runs once, when the attack has finished, and never when it did not start.

#include "framework/gameplay/Animation/AnimatorHelper.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <functional>

class EnemyAnimationHandler : public Engine::Behaviour
{
public:
    using Action = std::function<void()>;

    void Reflect(Engine::Fields& fields) override;

    virtual bool Idle() { return false; }
    virtual bool Run() { return false; }
    virtual bool Attack(Action onFinish)
    {
        (void)onFinish;
        return false;
    }

    // Drops the finish action of an attack that has not ended, so that it never runs.
    void CancelPendingActions();

protected:
    void Awake() override;
    bool Play(const char* state, Action onFinish = {});

private:
    Engine::Ref<MWGameplay::AnimatorHelper> m_animatorHelper;
};
