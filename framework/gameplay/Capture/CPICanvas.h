#pragma once
// The capture scene's canvas: keeps the completion screen hidden until the sequence completes.

#include "platform/events/Delegate.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Engine
{
class GameObject;
}

class CPICanvas : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    Engine::Ref<Engine::GameObject> m_levelCompleteScreen;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelComplete();

    Engine::Delegate<> m_completeListener;
};
