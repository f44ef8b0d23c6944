#pragma once
// Screen-edge indicators for world targets. For each registered target it keeps a copy of an
// indicator template under its own UI object (whose parent is a rectangle filling the screen,
// centred on its origin). While a target is out of the camera's view its indicator sits at the
// screen edge (m_edgeBuffer canvas units inside) in the target's direction, optionally turned to
// point away from the screen centre and scaled by the distance from it; while the target is in
// view the indicator hides, or in the m_clearOnScreenExit mode shows until the target has been
// seen and lost. The first time a target is in view, and the first time it leaves after that,
// its record's callbacks run (once each). Indicators snap to their place when they first show
// and glide after that.
//
// Sound behaviour: a target behind the camera counts as out of view and its indicator points
// the way the target really lies (behind, straight on: the bottom edge), never at its mirror
// image; a target at the screen centre or at the camera gives finite values; a target that is
// destroyed takes its indicator with it at the next update; a target camera that has gone is
// replaced by the main camera of the moment, and with no camera at all indicators hide.

#include "framework/gameplay/Indicators/OnScreenIndicatorTargetData.h"
#include "platform/core/MathTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine
{
class Camera;
}

namespace MWGameplay
{

class OnScreenIndicators : public Engine::Behaviour
{
public:
    static constexpr int32_t MAX_ITERATIONS = 1000;
    static constexpr float SCALE_SPEED = 0.05f;
    static constexpr float MOVE_SPEED = 0.005f;
    static constexpr float DOUBLE_SCREEN_SIZE = 2.0f;

    using Action = std::function<void()>;

    void Reflect(Engine::Fields& fields) override;

    // The last created instance still alive.
    static OnScreenIndicators* Instance() { return s_instance.Get(); }

    void RegisterIndicatorObject(Engine::GameObject* indicatorTemplate);
    int32_t AddTarget(Engine::GameObject* target, Engine::GameObject* indicatorPrefab,
                      bool forceShowOnScreen = false, Action enterScreenCallback = {},
                      Action exitScreenCallback = {});
    int32_t AddTarget(Engine::GameObject* target, bool forceShowOnScreen = false,
                      int32_t indicatorModelIndex = 0, Action enterScreenCallback = {},
                      Action exitScreenCallback = {});
    void RemoveTarget(Engine::GameObject* target);
    void ClearAllTargets();
    void SetTargetCamera(Engine::Camera* camera);
    void Show() { m_showing = true; }
    void Hide() { m_showing = false; }
    void ToggleIndicator(int32_t indicatorIndex, bool isActive);
    int32_t GetIndicatorIndex(int32_t uniqueID) const;
    // The vector over its largest component, counting only positive ones; a vector without a
    // positive component comes back unchanged.
    static Engine::Vector3 Vector3Maximize(const Engine::Vector3& vector);

    // Places one record's indicator now (the late update does it for every record).
    void SetIndicatorPosition(Engine::GameObject* target, size_t index);

    const std::vector<OnScreenIndicatorTargetData>& TargetData() const { return m_targetData; }
    const std::vector<Engine::Ref<Engine::GameObject>>& Indicators() const { return m_indicators; }
    Engine::Camera* TargetCamera() const;
    bool IsShowing() const { return m_showing; }
    float MoveSpeedScaled() const { return m_moveSpeedScaled; }

    void SetIndicatorModel(Engine::GameObject* model);
    void SetRotate(bool rotate) { m_rotate = rotate; }
    void SetClearOnScreenExit(bool clear) { m_clearOnScreenExit = clear; }
    void SetProjectDirection(bool project) { m_projectDirection = project; }
    void SetScaleWithDistance(bool scale) { m_scaleWithDistance = scale; }
    void SetFramerateIndependent(bool independent) { m_framerateIndependent = independent; }
    void SetEdgeBuffer(float buffer) { m_edgeBuffer = buffer; }
    void SetProjectionStep(float step) { m_projectionStep = step; }
    void SetScaleRange(float minScale, float maxScale);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct ViewPoint;
    ViewPoint Project(const Engine::Camera& camera, const Engine::Vector3& world) const;
    Engine::Vector3 ForwardProjection(const Engine::Camera& camera, OnScreenIndicatorTargetData& record,
                                      const Engine::Vector3& start) const;
    Engine::Vector2 ParentSize() const;
    void DropDeadTargets();

    Engine::AssetRef<Engine::GameObject> m_indicatorModel;
    Engine::Ref<Engine::GameObject> m_indicatorModelObject; // set in code, else the authored one
    bool m_rotate = false;
    bool m_clearOnScreenExit = false;
    bool m_projectDirection = false;
    bool m_scaleWithDistance = false;
    bool m_framerateIndependent = false;
    float m_edgeBuffer = 50.0f;
    float m_projectionStep = 1.0f;
    float m_maxScale = 2.0f;
    float m_minScale = 1.0f;
    float m_moveSpeedScaled = 0.0f;
    bool m_showing = true;
    std::vector<OnScreenIndicatorTargetData> m_targetData;
    std::vector<Engine::Ref<Engine::GameObject>> m_indicators;
    Engine::Ref<Engine::Camera> m_targetCamera;

    static inline Engine::Ref<OnScreenIndicators> s_instance;
};

} // namespace MWGameplay
