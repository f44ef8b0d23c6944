#pragma once
// Shows the straight paths of a pattern's position movements: on its first update, one line
// from m_initial to m_end per POSITION movement on its object, each on a child of its own (a
// copy of the line template, or a new "LineRender" child).

#include "platform/core/AnimationCurve.h"
#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

namespace MWGameplay
{

class PatternDrawer : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

protected:
    void Start() override;

private:
    Engine::AssetRef<Engine::GameObject> m_lineRenderPrefab;
    Engine::AssetRef<Engine::Material> m_lineMat;
    Engine::AnimationCurve m_lineCurve;
};

} // namespace MWGameplay
