#pragma once
// The data-protection consent pop-up: its texts, groups and button, authored. It carries data
// only: this build collects nothing that needs consent, so nothing opens it.

#include "framework/core/PopUps/PopUpBase.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace Engine
{
class Button;
class Text;
} // namespace Engine

namespace MWGDPR::UI
{

class PopUpGDPR : public MWCore::UI::PopUpBase
{
public:
    void Reflect(Engine::Fields& fields) override;

private:
    Engine::Ref<Engine::Text> m_title;
    Engine::Ref<Engine::Text> m_body;
    Engine::Ref<Engine::Text> m_link;
    Engine::Ref<Engine::Text> m_footer;
    Engine::Ref<Engine::Text> m_selectAcceptCheck;
    Engine::Ref<Engine::Text> m_textOk;
    // The engine has no layout groups: the object that holds the texts.
    Engine::Ref<Engine::GameObject> m_textGroup;
    Engine::Ref<Engine::GameObject> m_tick;
    Engine::Ref<Engine::GameObject> m_acceptGroup;
    Engine::Ref<Engine::GameObject> m_revokeGroup;
    Engine::Ref<Engine::GameObject> m_noThanks;
    Engine::Ref<Engine::Button> m_ok;
};

} // namespace MWGDPR::UI
