/*
 * Remembers the component that woke last and announces its target group, so a listener that missed
 * the event can still ask through LastTargetGroup.
 */
#include "game/Cameras/RegisterCMTargetGroup.h"

#include "platform/scene/Fields.h"

Engine::CameraTargetGroup* RegisterCMTargetGroup::LastTargetGroup()
{
    const RegisterCMTargetGroup* last = s_lastAwoken.Get();
    return last ? last->CameraTargetGroup() : nullptr;
}

void RegisterCMTargetGroup::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_cameraTargetGroup", m_cameraTargetGroup);
}

void RegisterCMTargetGroup::Awake()
{
    s_lastAwoken = this;
    Awoken.Send(m_cameraTargetGroup.Get());
}
