#pragma once
// A timeline player: a sequence of fixed length that plays in game time, so that a time scale
// of 0 holds it where it is. It carries one track, a move of a target's local position from
// `m_moveFrom` to `m_moveTo` over the sequence (optional), and a signal at its end,
// `m_onFinished`, the authored calls made once when the end is reached. At the end the
// sequence stops and holds its last state.
//
// The track moves its object's local position, so a target under a moving parent moves with it.

#include "platform/assets/EventBindings.h"
#include "platform/core/MathTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Engine
{

class GameObject;

class PlayableDirector : public Behaviour
{
public:
    void Reflect(Fields& fields) override;

    // Starts the sequence from its beginning.
    void Play();
    void Pause() { m_playing = false; }
    void Resume();
    // Rewinds and stops, without the end signal.
    void Stop();

    bool IsPlaying() const { return m_playing; }
    // Seconds into the sequence.
    double Time() const { return m_time; }
    void SetTime(double seconds);
    float Duration() const { return m_duration; }
    void SetDuration(float seconds); // finite and > 0; other values are refused with a warning
    // Steps the sequence by `seconds` of game time (what Update does with the frame's time).
    void Evaluate(double seconds);

    const EventBindings<>& Finished() const { return m_onFinished; }

    Ref<GameObject> m_moveTarget; // the object the track moves; none: no move
    Vector3 m_moveFrom{0.0f};
    Vector3 m_moveTo{0.0f};

protected:
    void Start() override;
    void Update() override;

private:
    void ApplyTracks();

    float m_duration = 1.0f;
    bool m_playOnAwake = false;
    EventBindings<> m_onFinished;
    double m_time = 0.0;
    bool m_playing = false;
};

} // namespace Engine
