/*
 * Plays a clip by accumulating seconds in m_time and working out the frame from that each time, so
 * no frame counter has to be kept in step. Update feeds real time to Advance while playing, and
 * Advance, Play, Stop and Start end in Show, which puts the current frame's colour on the target's
 * material.
 */
#include "platform/render/VideoPlayer.h"

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Time.h"

#include <cmath>

namespace Engine
{

void VideoPlayer::Reflect(Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_frameColors", m_frameColors);
    fields.Field("m_frameRate", m_frameRate);
    fields.Field("m_loop", m_loop);
    fields.Field("m_playOnAwake", m_playOnAwake);
    fields.Field("m_targetRenderer", m_targetRenderer);
}

void VideoPlayer::Start()
{
    // Show runs even when the clip does not start by itself, so the target has the current frame's
    // colour from the beginning.
    if (m_playOnAwake)
        Play();
    Show();
}

// Continues from the current m_time, so playing after Pause resumes where it was; Stop is what
// rewinds.
void VideoPlayer::Play()
{
    m_playing = true;
    Show();
}

void VideoPlayer::Stop()
{
    m_playing = false;
    m_time = 0.0;
    Show();
}

int32_t VideoPlayer::Frame() const
{
    // Without frames the modulo below would divide by zero. The negated comparison also catches a
    // NaN rate.
    if (m_frameColors.empty() || !(m_frameRate > 0.0f))
        return 0;
    const int64_t frame = static_cast<int64_t>(std::floor(m_time * m_frameRate));
    const int64_t count = static_cast<int64_t>(m_frameColors.size());
    // At 12 frames per second, 0.5 seconds is frame 6; a clip of 4 frames shows 6 % 4 = 2 when
    // looping and holds frame 3 otherwise.
    return static_cast<int32_t>(m_loop ? frame % count : (frame < count ? frame : count - 1));
}

void VideoPlayer::Update()
{
    if (m_playing)
        Advance(Time::UnscaledDeltaTime());
}

void VideoPlayer::Advance(double seconds)
{
    // Written as a negation so that a NaN step is refused along with negative ones; either would
    // spoil m_time. Zero is allowed.
    if (!m_playing || !(seconds >= 0.0))
        return;
    m_time += seconds;
    // A clip that does not loop stops on its last frame.
    if (!m_loop && m_frameRate > 0.0f && m_time * m_frameRate >= static_cast<double>(m_frameColors.size()))
        m_playing = false;
    // Comes after the end check but does not depend on m_playing, so the step that ends the clip
    // still shows its last frame.
    Show();
}

void VideoPlayer::Show()
{
    MeshRenderer* renderer = m_targetRenderer.Get();
    // Frame() returns 0 for an empty clip, which would be out of range as an index, so the empty
    // case has to leave here.
    if (!renderer || m_frameColors.empty())
        return;
    if (Material* material = renderer->GetMaterial())
        material->SetColor(m_frameColors[static_cast<size_t>(Frame())]);
}

} // namespace Engine
