#pragma once
// A video player: a clip of frames, here one colour per frame (`m_frameColors`), shown on a
// mesh renderer's own material at `m_frameRate` frames per second. A video keeps real time: the
// time scale does not slow it, so it has to be paused to stand still.

#include "platform/core/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Engine
{

class MeshRenderer;

class VideoPlayer : public Behaviour
{
public:
    void Reflect(Fields& fields) override;

    void Play();
    void Pause() { m_playing = false; }
    // Rewinds to the first frame and stops.
    void Stop();
    bool IsPlaying() const { return m_playing; }
    double Time() const { return m_time; }
    // The frame shown (0 without frames).
    int32_t Frame() const;
    size_t FrameCount() const { return m_frameColors.size(); }
    // Steps the clip by `seconds` of real time (what Update does with the frame's real time).
    void Advance(double seconds);

    std::vector<Color> m_frameColors;
    float m_frameRate = 12.0f;
    bool m_loop = true;
    bool m_playOnAwake = false;
    Ref<MeshRenderer> m_targetRenderer;

protected:
    void Start() override;
    void Update() override;

private:
    void Show();

    double m_time = 0.0;
    bool m_playing = false;
};

} // namespace Engine
