/*
 * Runs a fade as two routines of equal length, one on the canvas group's alpha and one on the
 * image's colour; the first, or a plain delay in its place, reports the end. For the two fading
 * actions, Fade picks the time, curve and end values and hands them to LerpVisuals, which starts
 * the routines or, when they cannot run, settles at once. m_fading ties the rest together: it is
 * true from LerpVisuals until the end, Hide or StopFades, and tells OnDisable whether there are
 * end values to apply.
 */
#include "framework/gameplay/Widgets/FadeWidget.h"

#include "framework/gameplay/Tweens/CoroutineUtils.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"

#include <iterator>
#include <utility>

namespace MWGameplay
{
namespace
{
// The easing curves by name, for the authored m_fadeType.
const Engine::EnumTable& FadeWidgetEaseTable()
{
    // Reflect casts these numbers straight to MWEase::Type, so each must equal the value of its
    // enumerator.
    static constexpr Engine::EnumEntry ENTRIES[] = {
        {"LINEAR", 0},        {"IN_SINE", 1},      {"OUT_SINE", 2},       {"IN_OUT_SINE", 3},
        {"IN_BACK", 4},       {"OUT_BACK", 5},     {"IN_OUT_BACK", 6},    {"IN_QUAD", 7},
        {"OUT_QUAD", 8},      {"IN_OUT_QUAD", 9},  {"IN_CUBIC", 10},      {"OUT_CUBIC", 11},
        {"IN_OUT_CUBIC", 12}, {"IN_QUART", 13},    {"OUT_QUART", 14},     {"IN_OUT_QUART", 15},
        {"IN_QUINT", 16},     {"OUT_QUINT", 17},   {"IN_OUT_QUINT", 18},  {"IN_EXPO", 19},
        {"OUT_EXPO", 20},     {"IN_OUT_EXPO", 21}, {"IN_CIRC", 22},       {"OUT_CIRC", 23},
        {"IN_OUT_CIRC", 24},  {"IN_ELASTIC", 25},  {"OUT_ELASTIC", 26},   {"IN_OUT_ELASTIC", 27},
        {"IN_BOUNCE", 28},    {"OUT_BOUNCE", 29},  {"IN_OUT_BOUNCE", 30}, {"NONE", 31},
    };
    static const Engine::EnumTable table{ENTRIES, std::size(ENTRIES)};
    return table;
}
} // namespace

void FadeWidget::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_opaqueColor", m_opaqueColor);
    fields.Field("m_transparentColor", m_transparentColor);
    fields.Field("m_backgroundImage", m_backgroundImage);
    fields.Field("m_fadeTimeMs", m_fadeTimeMs);
    // The type travels through a 64-bit local, which is stored back only when reading.
    int64_t fadeType = static_cast<int64_t>(m_fadeType);
    fields.EnumField("m_fadeType", fadeType, FadeWidgetEaseTable());
    if (fields.IsReading())
        m_fadeType = static_cast<MWEase::Type>(fadeType);
    fields.Field("m_fadeActionOnStart", m_fadeActionOnStart);
}

void FadeWidget::SetColors(const Engine::Color& opaque, const Engine::Color& transparent)
{
    m_opaqueColor = opaque;
    m_transparentColor = transparent;
}

void FadeWidget::SetBackgroundImage(Engine::UiImage* image)
{
    m_backgroundImage = image;
}

void FadeWidget::Start()
{
    Group();
    // NONE and -1 select the authored curve and time. With the default start action, NOTHING, the
    // object hides itself here.
    Fade(m_fadeActionOnStart, {}, MWEase::Type::NONE, -1, false);
}

Engine::CanvasGroup* FadeWidget::Group()
{
    // Looked up again whenever the reference yields nothing, so a group added later is still
    // found.
    if (!m_canvasGroup.Get())
        m_canvasGroup = GetGameObject()->GetComponent<Engine::CanvasGroup>();
    return m_canvasGroup.Get();
}

void FadeWidget::Fade(FadeAction fadeAction, Action fadeCompleteCallback, MWEase::Type easeType,
                      int32_t timeOverrideMs, bool unscaledTime)
{
    // An override of 0 counts as given and yields 0 seconds; 250 yields 0.25.
    const int32_t milliseconds = timeOverrideMs >= 0 ? timeOverrideMs : m_fadeTimeMs;
    const float seconds = milliseconds > 0 ? static_cast<float>(milliseconds) / 1000.0f : 0.0f;
    const MWEase::Type type = easeType == MWEase::Type::NONE ? m_fadeType : easeType;
    switch (fadeAction)
    {
    case FadeAction::FADE_IN:
        // Activated first, because LerpVisuals starts no routine on an inactive object.
        GetGameObject()->SetActive(true);
        LerpVisuals(0.0f, 1.0f, m_transparentColor, m_opaqueColor, type, seconds,
                    std::move(fadeCompleteCallback), unscaledTime);
        break;
    case FadeAction::FADE_OUT:
    {
        GetGameObject()->SetActive(true);
        Engine::Ref<FadeWidget> self(this);
        LerpVisuals(
            1.0f, 0.0f, m_opaqueColor, m_transparentColor, type, seconds,
            [self, callback = std::move(fadeCompleteCallback)]
            {
                // Hide comes before the caller's callback, which therefore finds the object
                // already deactivated.
                if (FadeWidget* live = self.Get())
                    live->Hide();
                if (callback)
                    callback();
            },
            unscaledTime);
        break;
    }
    // No fade runs here, so fadeCompleteCallback is dropped uncalled.
    case FadeAction::NOTHING:
        StopFades();
        Hide();
        break;
    default:
        break;
    }
}

void FadeWidget::LerpVisuals(float startAlpha, float endAlpha, Engine::Color startColor,
                             Engine::Color endColor, MWEase::Type easeType, float time, Action callback,
                             bool unscaledTime)
{
    StopFades();
    m_fading = true;
    // Recorded before the active check, since SettleAtEnd reads both values there as well as from
    // OnDisable.
    m_endAlpha = endAlpha;
    m_endColor = endColor;
    if (!IsActiveAndEnabled())
    {
        // Routines cannot run here (an inactive parent): finish at once.
        SettleAtEnd();
        // Called before LerpVisuals returns, so a caller must have its own state ready before
        // asking for a fade.
        if (callback)
            callback();
        return;
    }
    if (Engine::UiImage* image = m_backgroundImage.Get())
        m_imageColorCoroutine = StartRoutine(CoroutineUtils::LerpGraphicColour(
            image, startColor, endColor, time, easeType, {}, {}, true, unscaledTime));
    Engine::CanvasGroup* group = Group();
    if (!group)
        Engine::Log::Warning("FadeWidget: '" + GetGameObject()->Name() + "' has no canvas group to fade");
    Action finished = [this, callback = std::move(callback)]
    {
        // Runs inside this behaviour's routine, which ends with it.
        m_fading = false;
        // m_fading is cleared before this call, so a callback that starts another fade does not
        // have the new fade's flag wiped afterwards.
        if (callback)
            callback();
    };
    // Without a group, a delay of the same length still ends the fade and calls back, in step with
    // the image.
    if (group)
        m_canvasFadeCoroutine = StartRoutine(CoroutineUtils::LerpAlpha(
            group, startAlpha, endAlpha, time, easeType, {}, std::move(finished), true, unscaledTime));
    else
        m_canvasFadeCoroutine = StartRoutine(CoroutineUtils::Delay(time, std::move(finished)));
}

void FadeWidget::Hide()
{
    // Deactivating ends the fades; Hide may run inside the alpha fade's own last step, so that
    // routine is not stopped here.
    m_fading = false;
    // With m_fading cleared above, the deactivation below does not make OnDisable apply the end
    // values: hiding during a fade-in would otherwise put alpha back to 1.
    if (Engine::CanvasGroup* group = Group())
        group->SetAlpha(0.0f);
    GetGameObject()->SetActive(false);
}

void FadeWidget::OnDisable()
{
    // False after a finished fade or Hide, so values set since then are left alone.
    if (m_fading)
        SettleAtEnd();
}

void FadeWidget::OnDestroy()
{
    StopFades();
}

// Leaves alpha and colour where they are; as m_fading ends up false, a later OnDisable does not
// settle them either.
void FadeWidget::StopFades()
{
    StopRoutine(m_canvasFadeCoroutine);
    StopRoutine(m_imageColorCoroutine);
    m_canvasFadeCoroutine = {};
    m_imageColorCoroutine = {};
    m_fading = false;
}

// Applies the visuals only. LerpVisuals calls back by itself, while a fade cut short through
// OnDisable ends without its callback.
void FadeWidget::SettleAtEnd()
{
    m_fading = false;
    if (Engine::CanvasGroup* group = Group())
        group->SetAlpha(m_endAlpha);
    if (Engine::UiImage* image = m_backgroundImage.Get())
        image->SetColor(m_endColor);
}

} // namespace MWGameplay
