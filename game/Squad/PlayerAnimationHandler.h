#pragma once
// Plays a soldier's (or hostage's) named animation states through the animation player on the
// same object. Every operation plays its state on the base layer from its start, and only when
// the layer is not already playing it: calling one every frame does not restart the animation,
// and a call that does not play registers no finish action. Each returns whether it played.

#include "framework/gameplay/Animation/AnimatorHelper.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <functional>

class PlayerAnimationHandler : public Engine::Behaviour
{
public:
    using Action = std::function<void()>;

    static constexpr const char* ANIM_RUN = "run";
    static constexpr const char* ANIM_SHOOTING_RUN = "shooting run";
    static constexpr const char* ANIM_IDLE = "idle";
    static constexpr const char* ANIM_SHOOTING = "shooting";
    static constexpr const char* ANIM_NEW_STATE = "New State";
    static constexpr const char* ANIM_HOSTAGE_IDLE = "Hostage_Idle";
    static constexpr const char* ANIM_HOSTAGE_GETUP = "hostage_getup";
    static constexpr const char* ANIM_IDLE_01 = "idle_01";
    static constexpr const char* ANIM_JUMP_DOWN = "jump down";
    static constexpr const char* ANIM_JUMP_ON_AIR = "jump on air";
    static constexpr const char* ANIM_JUMP_UP = "jump up";
    // The standing and lying states fade in over this fraction of the current state's length;
    // the running and jumping ones cut in at once.
    static constexpr float CROSS_FADE = 0.05f;

    void Reflect(Engine::Fields& fields) override;

    bool Run();
    bool ShootRun();
    bool Idle();
    bool ShootIdle();
    bool HostageIdle();
    // onFinish runs once, when the get-up has finished.
    bool HostageGetup(Action onFinish);
    bool JumpDown();
    bool InAir();
    // onFinish runs once, when the take-off has finished.
    bool JumpUp(Action onFinish);

protected:
    void Awake() override;

private:
    bool Play(const char* state, float crossFade, Action onFinish = {});

    Engine::Ref<MWGameplay::AnimatorHelper> m_animatorHelper;
};
