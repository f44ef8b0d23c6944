#pragma once
// A cover shown while a level is being built: it makes its canvas group opaque when created and
// removes its own object when GameplayEvents::LevelGeneratedEvent is sent. m_loadingText is kept
// for whoever wants to write a message on the cover.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace MWGameplay
{

class FakeSplashScreen : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    void HandleLevelGeneratedEvent();

    Engine::Text* LoadingText() const { return m_loadingText.Get(); }
    // Before the object wakes (as authored data sets it).
    void SetCanvasGroup(Engine::CanvasGroup* group) { m_canvasGroup = group; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Text> m_loadingText;
    Engine::Ref<Engine::CanvasGroup> m_canvasGroup;
    bool m_subscribed = false;
};

} // namespace MWGameplay
