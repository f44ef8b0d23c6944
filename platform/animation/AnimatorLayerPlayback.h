#pragma once
// One layer of an Animator: the state it plays, the state it fades to, and the request made
// since the last evaluation.
//
// Requests (Play, CrossFade) only take effect at the next Evaluate; of several requests
// between two evaluations the last one counts. A state entered at an evaluation starts at its
// requested time and advances from the following evaluation on. During a cross-fade the source
// stays the current state and the target is the next state, both advancing; the target becomes
// current at the evaluation where the fade's time is up. A cross-fade to the state the layer is
// already fading to is dropped, so re-issuing one every frame does not restart the fade.
// The controller's transitions are checked after the layer advanced, when it is not fading (so
// not at the step that applied a request): the first one whose conditions hold starts a fade.

#include "platform/animation/AnimatorRuntime.h"
#include "platform/animation/AnimatorStateInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

class AnimatorLayerPlayback
{
public:
    void Setup(std::string name, float weight, std::vector<AnimatorRuntimeState> states,
               int32_t defaultState);
    // Back to the default state at time 0: no fade, no request.
    void Restart();

    const std::string& Name() const { return m_name; }
    float Weight() const { return m_weight; }
    void SetWeight(float weight) { m_weight = weight; }
    const std::vector<AnimatorRuntimeState>& States() const { return m_states; }
    // Index of the state whose name or "<layer>.<name>" hashes to `hash`, or -1.
    int32_t FindState(uint32_t hash) const;

    // A non-finite normalizedTime keeps the time when the state is already current, else 0.
    void RequestPlay(int32_t state, float normalizedTime);
    // `duration` is seconds with inSeconds, else a fraction of the current state's length.
    void RequestCrossFade(int32_t state, float duration, bool inSeconds, float normalizedOffset);
    bool HasRequest() const { return m_request.pending; }

    void Evaluate(float dt, std::vector<AnimatorParameterValue>& parameters);

    AnimatorStateInfo CurrentInfo() const { return InfoOf(m_current); }
    AnimatorStateInfo NextInfo() const { return InfoOf(m_next); }
    bool InTransition() const { return m_next.state >= 0; }
    // 0 at the start of a fade, 1 at its end; 0 when not fading.
    float TransitionProgress() const;
    ProceduralMotion CurrentMotion() const { return MotionOf(m_current); }
    ProceduralMotion NextMotion() const { return MotionOf(m_next); }
    float CurrentTime() const { return static_cast<float>(m_current.time); }
    float NextTime() const { return static_cast<float>(m_next.time); }
    // Indices into States(); -1 for none.
    int32_t CurrentState() const { return m_current.state; }
    int32_t NextState() const { return m_next.state; }
    // Grows each time a fade begins, so that a reader can tell a new fade from the one it saw.
    uint32_t FadeCount() const { return m_fadeCount; }

private:
    struct Playing
    {
        int32_t state = -1;
        double time = 0.0; // normalised
    };
    struct Request
    {
        bool pending = false;
        bool crossFade = false;
        bool inSeconds = false;
        int32_t state = -1;
        float duration = 0.0f;
        float time = 0.0f;
    };

    bool ApplyRequest();
    void Enter(int32_t state, double time);
    void StartFade(int32_t state, float seconds, double offset);
    void Advance(float dt);
    void AdvanceState(Playing& playing, float dt) const;
    void FireTransitions(std::vector<AnimatorParameterValue>& parameters);
    bool Holds(const AnimatorRuntimeCondition& condition,
               const std::vector<AnimatorParameterValue>& parameters) const;
    double ClampedTime(int32_t state, double time) const;
    AnimatorStateInfo InfoOf(const Playing& playing) const;
    ProceduralMotion MotionOf(const Playing& playing) const;

    std::string m_name;
    float m_weight = 1.0f;
    std::vector<AnimatorRuntimeState> m_states;
    int32_t m_defaultState = -1;
    Playing m_current;
    Playing m_next;
    float m_fadeSeconds = 0.0f;
    float m_fadeElapsed = 0.0f;
    uint32_t m_fadeCount = 0;
    Request m_request;
};

} // namespace Engine
