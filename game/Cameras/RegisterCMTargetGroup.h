#pragma once
// Hands the follow camera's target group to the game manager when it is created. Like the
// camera handler it only announces the group; the manager listens, and takes the group of a
// component that woke before it when it sets up.

#include "platform/camera/CameraTargetGroup.h"
#include "platform/events/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class RegisterCMTargetGroup : public Engine::Behaviour
{
public:
    // Sent from each component's Awake with its group (null when none is set).
    static inline Engine::Event<Engine::CameraTargetGroup*> Awoken{Engine::EventScope::STATIC};
    // The group of the component that woke last and still lives; null when there is none.
    static Engine::CameraTargetGroup* LastTargetGroup();

    void Reflect(Engine::Fields& fields) override;

    Engine::CameraTargetGroup* CameraTargetGroup() const { return m_cameraTargetGroup.Get(); }
    void SetCameraTargetGroup(Engine::CameraTargetGroup* group) { m_cameraTargetGroup = group; }

protected:
    void Awake() override;

private:
    static inline Engine::Ref<RegisterCMTargetGroup> s_lastAwoken;
    Engine::Ref<Engine::CameraTargetGroup> m_cameraTargetGroup;
};
