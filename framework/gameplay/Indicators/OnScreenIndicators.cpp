/*
 * Turns the world position of each tracked target into a place for its indicator, once per late
 * update. Dead records go first; then each target is projected to a viewport point, optionally
 * replaced by a point ahead of it, and that point is scaled to the parent rectangle, clamped and
 * applied to the indicator. The records in m_targetData carry what must survive between updates:
 * the notification flags, the cached projection and whether the next placement snaps or glides.
 * Templates live in m_indicators, where entry 0 is the default one that Awake adds. Callbacks run
 * at the very end of a placement because they may add or remove records.
 */
#include "framework/gameplay/Indicators/OnScreenIndicators.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace MWGameplay
{
namespace
{
// Moves `from` towards `to` by at most `maxDistance`.
Engine::Vector3 IndicatorMoveTowards(const Engine::Vector3& from, const Engine::Vector3& to,
                                     float maxDistance)
{
    // From (0, 0, 0) to (30, 40, 0) with a limit of 10 the distance is 50, so the result is (6, 8,
    // 0).
    const Engine::Vector3 delta = to - from;
    const float distance = glm::length(delta);
    // Written as a negated comparison so that a NaN distance also goes straight to the goal; past
    // this test the division below has a positive divisor.
    if (!(distance > maxDistance) || distance <= 0.0f)
        return to;
    return from + delta * (maxDistance / distance);
}

// clamp(value, buffer, size - buffer), or the middle when the buffers overlap.
float IndicatorClampToEdge(float value, float buffer, float size)
{
    // With size 1920 and buffer 50 the range is 50 to 1870; with size 60 the limits cross (50 and
    // 10) and the result is 30.
    const float low = buffer;
    const float high = size - buffer;
    if (!(low <= high))
        return size * 0.5f;
    return std::min(std::max(value, low), high);
}

// The side is used as a divisor when pixels are mapped to parent units, so it is kept at 1 or
// more.
float IndicatorScreenSide(int32_t pixels)
{
    return static_cast<float>(std::max(pixels, 1));
}
} // namespace

// The result of Project. A point out of view still carries a usable aim: its raw viewport position
// when it lies in front of the camera, a point on the view's edge when it does not.
struct OnScreenIndicators::ViewPoint
{
    Engine::Vector3 viewport; // where the indicator aims, in the camera's viewport
    bool inView = false;
};

// Lists only the settings. The speed, the template list, the records and the camera are runtime
// state that Awake and the setters fill in.
void OnScreenIndicators::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_indicatorModel", m_indicatorModel);
    fields.Field("m_rotate", m_rotate);
    fields.Field("m_clearOnScreenExit", m_clearOnScreenExit);
    fields.Field("m_projectDirection", m_projectDirection);
    fields.Field("m_scaleWithDistance", m_scaleWithDistance);
    fields.Field("m_framerateIndependent", m_framerateIndependent);
    fields.Field("m_edgeBuffer", m_edgeBuffer);
    fields.Field("m_projectionStep", m_projectionStep);
    fields.Field("m_maxScale", m_maxScale);
    fields.Field("m_minScale", m_minScale);
    fields.Field("m_showing", m_showing);
}

void OnScreenIndicators::Awake()
{
    s_instance = this;
    // The glide speed is a fraction of the screen diagonal: at 1920 x 1080 that is about 2203 *
    // 0.005, or 11 units. It is computed once here, so a later change of resolution does not alter
    // it.
    const Engine::Vector3 screen(static_cast<float>(Engine::Screen::Width()),
                                 static_cast<float>(Engine::Screen::Height()), 0.0f);
    m_moveSpeedScaled = glm::length(screen) * MOVE_SPEED;
    m_targetCamera = Engine::Camera::Main();
    // A template given through SetIndicatorModel before this point wins over the authored one.
    if (!m_indicatorModelObject.Get())
        m_indicatorModelObject = m_indicatorModel.Get();
    m_indicators.push_back(m_indicatorModelObject);
}

void OnScreenIndicators::OnDestroy()
{
    // A newer instance may have taken over s_instance in its own Awake; that one must stay
    // registered.
    if (s_instance.Get() == this)
        s_instance = nullptr;
}

// Replaces the default template for targets added from now on; indicators that already exist keep
// the look they were made with. Before Awake the list may still be empty, and Awake then adds this
// model itself.
void OnScreenIndicators::SetIndicatorModel(Engine::GameObject* model)
{
    m_indicatorModelObject = model;
    if (!m_indicators.empty())
        m_indicators.front() = model;
}

void OnScreenIndicators::SetScaleRange(float minScale, float maxScale)
{
    m_minScale = minScale;
    m_maxScale = maxScale;
}

Engine::Camera* OnScreenIndicators::TargetCamera() const
{
    // A target camera that has gone (its stage unloaded) gives way to the main camera.
    if (Engine::Camera* camera = m_targetCamera.Get())
        return camera;
    return Engine::Camera::Main();
}

// Null is allowed: TargetCamera then falls back to the main camera.
void OnScreenIndicators::SetTargetCamera(Engine::Camera* camera)
{
    m_targetCamera = camera;
}

void OnScreenIndicators::RegisterIndicatorObject(Engine::GameObject* indicatorTemplate)
{
    m_indicators.emplace_back(indicatorTemplate);
}

// Finds the template's place in m_indicators, registering it on first use, and hands over to the
// index overload. Targets that share a template therefore share one entry.
int32_t OnScreenIndicators::AddTarget(Engine::GameObject* target, Engine::GameObject* indicatorPrefab,
                                      bool forceShowOnScreen, Action enterScreenCallback,
                                      Action exitScreenCallback)
{
    auto found =
        std::find_if(m_indicators.begin(), m_indicators.end(),
                     [indicatorPrefab](const auto& entry) { return entry.Get() == indicatorPrefab; });
    if (found == m_indicators.end())
    {
        RegisterIndicatorObject(indicatorPrefab);
        // Registering may reallocate the vector, so the iterator has to be taken again.
        found = m_indicators.end() - 1;
    }
    const auto index = static_cast<int32_t>(found - m_indicators.begin());
    return AddTarget(target, forceShowOnScreen, index, std::move(enterScreenCallback),
                     std::move(exitScreenCallback));
}

// Makes the indicator copy and the record, and returns the record's id. An index outside
// m_indicators falls back to the default template. With no template at all the record is still
// kept, so its callbacks run although nothing is drawn.
int32_t OnScreenIndicators::AddTarget(Engine::GameObject* target, bool forceShowOnScreen,
                                      int32_t indicatorModelIndex, Action enterScreenCallback,
                                      Action exitScreenCallback)
{
    Engine::GameObject* model = m_indicatorModelObject.Get();
    if (indicatorModelIndex >= 0 && static_cast<size_t>(indicatorModelIndex) < m_indicators.size())
        model = m_indicators[static_cast<size_t>(indicatorModelIndex)].Get();
    OnScreenIndicatorTargetData record;
    record.target = target;
    if (model)
        record.indicator = Engine::Instantiate(model, GetTransform(), false);
    else
        Engine::Log::Warning("OnScreenIndicators: no indicator template for a target; it gets no indicator");
    record.forceShowOnScreen = forceShowOnScreen;
    record.EnterScreenCallback = std::move(enterScreenCallback);
    record.ExitScreenCallback = std::move(exitScreenCallback);
    record.uniqueId = static_cast<int32_t>(m_targetData.size());
    m_targetData.push_back(std::move(record));
    return m_targetData.back().uniqueId;
}

// Removes the first record for this target; if the target was added twice, the second record
// stays. Records behind the removed one move down a place, which changes the positions that
// ToggleIndicator and SetIndicatorPosition take.
void OnScreenIndicators::RemoveTarget(Engine::GameObject* target)
{
    auto found = std::find_if(m_targetData.begin(), m_targetData.end(),
                              [target](const auto& record) { return record.target.Get() == target; });
    if (found == m_targetData.end())
        return;
    if (Engine::GameObject* indicator = found->indicator.Get())
        Engine::Destroy(indicator);
    m_targetData.erase(found);
}

void OnScreenIndicators::ClearAllTargets()
{
    // The indicators are separate scene objects, so they have to be destroyed before the records
    // that refer to them are dropped.
    for (const auto& record : m_targetData)
        if (Engine::GameObject* indicator = record.indicator.Get())
            Engine::Destroy(indicator);
    m_targetData.clear();
}

// Takes a position in m_targetData, not an id. The flag is applied at the next placement; true
// lifts the block but does not show an indicator that the view rules hide.
void OnScreenIndicators::ToggleIndicator(int32_t indicatorIndex, bool isActive)
{
    if (indicatorIndex >= 0 && static_cast<size_t>(indicatorIndex) < m_targetData.size())
        m_targetData[static_cast<size_t>(indicatorIndex)].active = isActive;
}

// Gives the current position of the first record with this id, or -1 when there is none.
int32_t OnScreenIndicators::GetIndicatorIndex(int32_t uniqueID) const
{
    for (size_t i = 0; i < m_targetData.size(); ++i)
        if (m_targetData[i].uniqueId == uniqueID)
            return static_cast<int32_t>(i);
    return -1;
}

Engine::Vector3 OnScreenIndicators::Vector3Maximize(const Engine::Vector3& vector)
{
    // The 0 in the list makes a vector without a positive component fail the test below. For
    // example (2, 4, -8) is divided by 4 and gives (0.5, 1, -2).
    const float largest = std::max({vector.x, vector.y, vector.z, 0.0f});
    if (!(largest > 0.0f) || !std::isfinite(largest))
        return vector;
    return vector / largest;
}

void OnScreenIndicators::LateUpdate()
{
    // Comes first so that indicators of dead targets are also removed while everything is hidden
    // or no camera exists.
    DropDeadTargets();
    if (!m_showing || !TargetCamera())
    {
        // Only the indicators are switched off. The records keep their flags, and no enter or exit
        // callback runs until placement resumes.
        for (const auto& record : m_targetData)
            if (Engine::GameObject* indicator = record.indicator.Get())
                indicator->SetActive(false);
        return;
    }
    // By index: a callback may add or remove records.
    for (size_t i = 0; i < m_targetData.size(); ++i)
        SetIndicatorPosition(m_targetData[i].target.Get(), i);
}

void OnScreenIndicators::DropDeadTargets()
{
    // The predicate also destroys the indicator, which is sound because erase_if applies it
    // exactly once to each record.
    std::erase_if(m_targetData,
                  [](const OnScreenIndicatorTargetData& record)
                  {
                      // The handle can still be set while the object is already on its way out, so
                      // both states count as dead.
                      const Engine::GameObject* target = record.target.Get();
                      if (target && !target->IsBeingDestroyed())
                          return false;
                      if (Engine::GameObject* indicator = record.indicator.Get())
                          Engine::Destroy(indicator);
                      return true;
                  });
}

// Maps a world point to a viewport point, where 0 to 1 spans the view on both axes. In front of
// the camera the point is returned as it is, even far outside that range; the caller does the
// clamping.
OnScreenIndicators::ViewPoint OnScreenIndicators::Project(const Engine::Camera& camera,
                                                          const Engine::Vector3& world) const
{
    const Engine::Vector3 v = camera.WorldToViewportPoint(world);
    const bool finite = std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    if (finite && v.z > 0.0f)
        return {v, v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f};
    // Behind the camera (or on its plane) the projection is mirrored through the centre: undo
    // that and aim at the edge where the direction leaves the view.
    Engine::Vector2 direction = finite ? Engine::Vector2(0.5f - v.x, 0.5f - v.y) : Engine::Vector2(0.0f);
    // Scaling the larger component to 0.5 puts the point on the view's border. A point behind that
    // projects to (0.7, 0.5) gives the direction (-0.2, 0), which becomes (-0.5, 0) and so the
    // viewport point (0, 0.5), the middle of the left edge.
    const float largest = std::max(std::abs(direction.x), std::abs(direction.y));
    if (!(largest > 1e-6f) || !std::isfinite(largest))
        direction = Engine::Vector2(0.0f, -0.5f); // straight behind: the bottom edge
    else
        direction *= 0.5f / largest;
    return {Engine::Vector3(0.5f + direction.x, 0.5f + direction.y, finite ? v.z : 0.0f), false};
}

// Walks from the target along its forward direction until a point comes into view, so that the
// indicator marks where the target is heading. A hit is cached in the record. Without one the last
// point is returned and the walk is repeated at the next update, at a cost of up to MAX_ITERATIONS
// projections.
Engine::Vector3 OnScreenIndicators::ForwardProjection(const Engine::Camera& camera,
                                                      OnScreenIndicatorTargetData& record,
                                                      const Engine::Vector3& start) const
{
    const Engine::GameObject* target = record.target.Get();
    const Engine::Vector3 step =
        (target ? target->GetTransform()->Forward() : Engine::Vector3(0.0f)) * m_projectionStep;
    // A step that is not finite would spoil the point and the cache, so the target's own position
    // is used and the record stays untouched.
    if (!std::isfinite(step.x) || !std::isfinite(step.y) || !std::isfinite(step.z))
        return start;
    Engine::Vector3 point = start;
    bool found = false;
    for (int32_t i = 0; i < MAX_ITERATIONS && !found; ++i)
    {
        point += step;
        found = Project(camera, point).inView;
    }
    record.projectedPosition = point;
    record.projectionCalculated = found;
    return point;
}

// The size of the area in which indicators are placed, in the parent's own units; the screen's
// pixel size stands in when the parent has no rectangle.
Engine::Vector2 OnScreenIndicators::ParentSize() const
{
    const Engine::Transform* parent = GetTransform()->Parent();
    const Engine::RectTransform* rect =
        parent ? parent->GetGameObject()->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect)
        return Engine::Vector2(static_cast<float>(Engine::Screen::Width()),
                               static_cast<float>(Engine::Screen::Height()));
    const Engine::Rect area = rect->GetRect();
    return Engine::Vector2(std::max(area.width, 0.0f), std::max(area.height, 0.0f));
}

// Decides whether the record's indicator shows, places it if so, and notes which callback is due.
// The target passed in supplies the position, while the flags, the indicator and the forward
// projection come from the record at index, so the two must belong together.
void OnScreenIndicators::SetIndicatorPosition(Engine::GameObject* target, size_t index)
{
    if (index >= m_targetData.size())
        return;
    OnScreenIndicatorTargetData& record = m_targetData[index];
    Engine::GameObject* indicator = record.indicator.Get();
    const Engine::Camera* camera = TargetCamera();
    if (!target || !camera)
    {
        if (indicator)
            indicator->SetActive(false);
        return;
    }

    Engine::Vector3 p = target->GetTransform()->Position();
    ViewPoint view = Project(*camera, p);
    // Kept from the target's own position: the forward projection below may replace view with a
    // point that is in view while the target itself is not.
    const bool outOfView = !view.inView;
    Action notify;
    if (outOfView)
    {
        if (m_projectDirection)
        {
            // The cached point is reused until the target has been in view again, even if the
            // target moves or turns meanwhile.
            p = record.projectionCalculated ? record.projectedPosition
                                            : ForwardProjection(*camera, record, p);
            view = Project(*camera, p);
        }
        // Leaving counts only after the target has been seen, so one that starts out of view
        // triggers no exit callback.
        if (record.onScreenNotified && !record.outOfScreenNotified)
        {
            record.outOfScreenNotified = true;
            notify = record.ExitScreenCallback;
        }
    }
    else
    {
        // Being in view ends one out-of-view spell: the next one computes a new forward point, and
        // its first placement snaps instead of gliding in from an old place.
        record.projectionCalculated = false;
        record.wasOnScreen = true;
        if (!record.onScreenNotified)
        {
            record.onScreenNotified = true;
            notify = record.EnterScreenCallback;
        }
        record.onceOnScreen = true;
    }

    // The two reasons to hide. In the m_clearOnScreenExit mode it is a target that was seen and is
    // now out of view; forceShowOnScreen does not override this. Otherwise it is a target in view,
    // unless forceShowOnScreen is set.
    const bool seenAndLost = outOfView && record.onceOnScreen && m_clearOnScreenExit;
    const bool visibleAsUsual = !outOfView && !m_clearOnScreenExit && !record.forceShowOnScreen;
    if (indicator && (seenAndLost || visibleAsUsual))
        indicator->SetActive(false);
    else if (indicator)
    {
        // Pixels are scaled to parent units, clamped, then shifted so that the centre is the
        // origin. With a 1920-wide screen and parent and a buffer of 50, a target far to the right
        // is clamped to 1870 and ends at x = 910.
        const Engine::Vector3 s = camera->ViewportToScreenPoint(view.viewport);
        const float screenWidth = IndicatorScreenSide(Engine::Screen::Width());
        const float screenHeight = IndicatorScreenSide(Engine::Screen::Height());
        const Engine::Vector2 size = ParentSize();
        const float x =
            IndicatorClampToEdge(s.x * size.x / screenWidth, m_edgeBuffer, size.x) - size.x * 0.5f;
        const float y =
            IndicatorClampToEdge(s.y * size.y / screenHeight, m_edgeBuffer, size.y) - size.y * 0.5f;
        Engine::Transform* placed = indicator->GetTransform();
        const Engine::Vector3 goal(x, y, 0.0f);
        if (record.wasOnScreen)
            placed->SetLocalPosition(goal);
        else
        {
            // The step is m_moveSpeedScaled units per update, or that many per second when
            // m_framerateIndependent is set.
            const float speed =
                m_moveSpeedScaled * (m_framerateIndependent ? Engine::Time::DeltaTime() : 1.0f);
            placed->SetLocalPosition(IndicatorMoveTowards(placed->LocalPosition(), goal, speed));
        }
        if (m_rotate)
        {
            // From up (0, 1) to (x, y), positive to the left; atan2 gives 0 at the centre.
            const float angle = glm::degrees(std::atan2(-x, y));
            placed->SetLocalEulerAngles(Engine::Vector3(0.0f, 0.0f, angle));
        }
        if (m_scaleWithDistance)
        {
            // Uses the point before clamping, as fractions of the screen, so a target further
            // outside the view still counts as further away.
            const float dx = (s.x - screenWidth * 0.5f) / screenWidth;
            const float dy = (s.y - screenHeight * 0.5f) / screenHeight;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float low = std::min(m_minScale, m_maxScale);
            const float high = std::max(m_minScale, m_maxScale);
            // The scale shrinks with distance. With a range of 1 to 2, the centre (d = 0) gives c
            // = 1 and k = 2, while d = 1 gives c = 2 and k = 1. Up to d = 0.5 the lower limit
            // holds c at 1, so the scale stays at 2.
            const float c = std::min(std::max((m_maxScale - m_minScale) * 2.0f * d, low), high);
            const float k = m_maxScale - c + m_minScale;
            const Engine::Vector3 scale(k);
            // SCALE_SPEED limits the length of the change over all three axes together: going from
            // 1 to 2 is a length of about 1.73 and takes 35 updates.
            placed->SetLocalScale(
                record.wasOnScreen ? scale : IndicatorMoveTowards(placed->LocalScale(), scale, SCALE_SPEED));
        }
        // A switched-off indicator is still placed, so it is at its current position when it is
        // switched on again.
        indicator->SetActive(record.active);
        record.wasOnScreen = false;
    }
    // Last: the callback may change the records.
    if (notify)
        notify();
}

} // namespace MWGameplay
