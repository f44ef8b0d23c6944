#pragma once
// Shows a spline as a line: on its first update it makes its line (from a template or a new
// "LineRender" child) and fills it with m_accuracy + 1 samples from t = 0 to t = 1; with
// m_updateInRealtime it refills at every physics step, so an edited spline stays drawn.

#include "framework/gameplay/Motion/Spline.h"
#include "platform/core/AnimationCurve.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace MWGameplay
{

class SplineDrawer : public Engine::Behaviour
{
public:
    // More samples than this are not taken, whatever m_accuracy says.
    static constexpr float MAX_ACCURACY = 10000.0f;

    void Reflect(Engine::Fields& fields) override;

    Engine::LineRenderer* LineRender() const { return m_lr.Get(); }
    Spline* GetSpline() const { return m_spline.Get(); }
    void SetSpline(Spline* spline) { m_spline = Engine::Ref<Spline>(spline); }
    float Accuracy() const { return m_accuracy; }
    void SetAccuracy(float accuracy) { m_accuracy = accuracy; }
    // The template whose copy carries the line; null makes a "LineRender" child instead.
    void SetLineRenderPrefab(Engine::GameObject* lineTemplate)
    {
        m_lineRenderPrefab.path.clear();
        m_lineRenderPrefab.id = lineTemplate ? lineTemplate->GetObjectId() : Engine::ObjectId{};
    }
    bool UpdateInRealtime() const { return m_updateInRealtime; }
    void SetUpdateInRealtime(bool realtime) { m_updateInRealtime = realtime; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void Fill();

    Engine::Ref<Spline> m_spline;
    bool m_updateInRealtime = false;
    Engine::AssetRef<Engine::GameObject> m_lineRenderPrefab;
    Engine::AssetRef<Engine::Material> m_lineMat;
    Engine::AnimationCurve m_lineCurve;
    float m_accuracy = 100.0f;
    Engine::Ref<Engine::LineRenderer> m_lr;
    bool m_ready = false;
    std::vector<Engine::Vector3> m_samples; // kept between refills
};

} // namespace MWGameplay
