#pragma once
// Designer-authored motion of one property of an object: its rotation, scale or position, its
// place along a spline, or just a wait. A pass runs from m_initial to m_end (or back, reversed)
// over m_duration, shaped by m_curve, with extra passes (m_loops; negative repeats without end),
// ping-pong, a phase (m_initialTime: the pass starts that far into its cycle and wraps) and a
// speed multiplier. When the last pass ends the callback gets the time left over, so a Pattern
// can chain movements without gaps. A zero duration ends its pass at once at ratio 1.

#include "framework/gameplay/Motion/Spline.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/Color.h"
#include "platform/core/MathTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <cstdint>
#include <functional>

namespace MWGameplay
{

class PatternMovement : public Engine::Behaviour
{
public:
    enum class TYPE : int32_t
    {
        DELAY = 0,
        ROTATION = 1,
        SCALE = 2,
        POSITION = 3,
        SPLINE = 4,
    };
    enum class DirectionVector : int32_t
    {
        UP = 0,
        DOWN = 1,
        FORWARD = 2,
        BACKWARD = 3,
        LEFT = 4,
        RIGHT = 5,
    };
    using Callback = std::function<void(float)>;

    void Reflect(Engine::Fields& fields) override;

    void Play(Callback callback, float timeOffset, float speedMultiplier);
    void PlayBackwards(Callback callback, float timeOffset, float speedMultiplier);
    void Stop(bool reset);
    void Pause();

    void SetMovementTarget(Engine::Transform* trans)
    {
        m_MovementTransform = Engine::Ref<Engine::Transform>(trans);
    }
    void SetLoops(int32_t loops) { m_loops = loops; }
    void SetEditorValues(const Engine::Color& direction) { m_directionColour = direction; }

    void GrabRotationInitial();
    void GrabRotationEnd();
    void GrabScaleInitial();
    void GrabScaleEnd();
    void SetPositionInitial(const Engine::Vector3& pos) { m_initial = pos; }
    void SetPositionEnd(const Engine::Vector3& pos) { m_end = pos; }
    void ApplyOffset(const Engine::Vector3& offset);

    int32_t Loops() const { return m_loops; }
    TYPE PatternType() const { return m_type; }
    TYPE GetPatternType() const { return m_type; }
    bool PlayAtStart() const { return m_playAtStart; }
    float Duration() const { return m_duration; }
    const Engine::Vector3& Initial() const { return m_initial; }
    const Engine::Vector3& GetStart() const { return m_initial; }
    const Engine::Vector3& End() const { return m_end; }
    const Engine::Vector3& GetEnd() const { return m_end; }
    // The object moved: the target set, or this component's own object.
    Engine::Transform* MovementTransform() const;
    DirectionVector RotationDirectionVector() const { return m_rotationDirectionVector; }
    void SetRotationDirectionVector(DirectionVector direction) { m_rotationDirectionVector = direction; }
    bool Orientate() const { return m_orientateToSplineDirection; }
    void SetOrientate(bool orientate) { m_orientateToSplineDirection = orientate; }

    // Authoring set-up (what the inspector writes).
    void SetPatternType(TYPE type) { m_type = type; }
    void SetDuration(float seconds) { m_duration = seconds; }
    void SetCurve(Engine::AnimationCurve curve) { m_curve = std::move(curve); }
    void SetPingpong(bool pingpong) { m_pingpong = pingpong; }
    bool Pingpong() const { return m_pingpong; }
    void SetReversed(bool reversed) { m_reversed = reversed; }
    void SetInitialTime(float seconds) { m_initialTime = seconds; }
    void SetTimeOffset(float seconds) { m_timeOffset = seconds; }
    float TimeOffset() const { return m_timeOffset; }
    void SetPlayAtStart(bool play) { m_playAtStart = play; }
    void SetSpline(Spline* spline) { m_spline = Engine::Ref<Spline>(spline); }

    // Run state.
    bool IsActive() const { return m_active; }
    float Timer() const { return m_timer; }
    bool InternalReversed() const { return m_internalReversed; }
    int32_t CurrentLoops() const { return m_currentLoops; }

    Engine::Vector3 GetSplinePoint(float t) const;
    // The spline's direction at t, normalised; zero where it has none.
    Engine::Vector3 GetSplineDirection(float t) const;
    int32_t GetSplineCount() const;
    const Engine::Color& GetSplineDirectionColour() const { return m_directionColour; }

    // The interpolated value at a pass ratio, in the current pass's direction.
    Engine::Vector3 GetValue(float ratio) const;
    // Turns the moved object to face along the spline at parameter u.
    void SplineRotation(float distanceAlongSpline);

    // One frame of `deltaTime` seconds (the world calls it with the scaled frame time).
    void Step(float deltaTime);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Begin(Callback callback, float timeOffset, float speedMultiplier, bool reversed);
    void Apply(float ratio);
    // A local position for `value`, undoing the parent's world scale (axes of zero scale kept).
    Engine::Vector3 UnscaledLocal(const Engine::Transform& moved, const Engine::Vector3& value) const;

    TYPE m_type = TYPE::DELAY;
    Engine::Vector3 m_initial{0.0f, 0.0f, 0.0f};
    Engine::Vector3 m_end{1.0f, 1.0f, 1.0f};
    bool m_pingpong = false;
    bool m_reversed = false;
    float m_duration = 1.0f;
    int32_t m_loops = 0;
    Engine::AnimationCurve m_curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float m_initialTime = 0.0f;
    float m_timeOffset = 0.0f;
    bool m_playAtStart = false;
    Engine::Ref<Spline> m_spline;
    DirectionVector m_rotationDirectionVector = DirectionVector::UP;
    bool m_orientateToSplineDirection = false;
    Engine::Color m_directionColour{0.0f, 1.0f, 0.0f, 1.0f};

    float m_timer = 0.0f;
    bool m_active = false;
    bool m_internalReversed = false;
    int32_t m_currentLoops = 0;
    Callback m_callback;
    float m_speedMultiplier = 1.0f;
    Engine::Ref<Engine::Transform> m_MovementTransform;
};

} // namespace MWGameplay

template <> struct Engine::EnumNames<MWGameplay::PatternMovement::TYPE>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {
            {"DELAY", 0}, {"ROTATION", 1}, {"SCALE", 2}, {"POSITION", 3}, {"SPLINE", 4}};
        return EnumTable{ENTRIES, 5};
    }
};

template <> struct Engine::EnumNames<MWGameplay::PatternMovement::DirectionVector>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"UP", 0},       {"DOWN", 1}, {"FORWARD", 2},
                                                {"BACKWARD", 3}, {"LEFT", 4}, {"RIGHT", 5}};
        return EnumTable{ENTRIES, 6};
    }
};
