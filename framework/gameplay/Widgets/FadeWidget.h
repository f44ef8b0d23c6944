#pragma once
// Fades a UI group in and out: the canvas group's alpha and, when there is one, a background
// image's colour, over a time and an easing curve, in scaled or real time. FADE_IN shows the
// object and fades to opaque; FADE_OUT fades to transparent and then hides the object; NOTHING
// hides it at once. A new fade replaces the one in progress (whose callback is then never
// called).
//
// Defined ends: a fade whose object is deactivated (or whose host cannot run routines) does not
// stop half-way: the group and image take the fade's end values at once. The canvas group is
// looked up when first needed, so a fade asked for before the first update works too. A fade
// time below 0 counts as 0.

#include "framework/gameplay/Tweens/MWEase.h"
#include "platform/core/Color.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <functional>

namespace Engine
{
class CanvasGroup;
class UiImage;
} // namespace Engine

namespace MWGameplay
{

class FadeWidget : public Engine::Behaviour
{
public:
    enum class FadeAction : int32_t
    {
        NOTHING = 0,
        FADE_IN = 1,
        FADE_OUT = 2,
    };
    using Action = std::function<void()>;

    void Reflect(Engine::Fields& fields) override;

    // easeType NONE uses m_fadeType; a timeOverrideMs below 0 uses m_fadeTimeMs.
    void Fade(FadeAction fadeAction, Action fadeCompleteCallback = {},
              MWEase::Type easeType = MWEase::Type::NONE, int32_t timeOverrideMs = -1,
              bool unscaledTime = false);
    // Deactivates the object and makes the group transparent.
    void Hide();
    // Restarts both fades from the given values; `callback` runs when the alpha fade ends.
    void LerpVisuals(float startAlpha, float endAlpha, Engine::Color startColor, Engine::Color endColor,
                     MWEase::Type easeType, float time, Action callback, bool unscaledTime);

    bool IsFading() const { return m_fading; }
    void SetFadeTimeMs(int32_t milliseconds) { m_fadeTimeMs = milliseconds; }
    void SetFadeType(MWEase::Type type) { m_fadeType = type; }
    void SetFadeActionOnStart(FadeAction action) { m_fadeActionOnStart = action; }
    void SetColors(const Engine::Color& opaque, const Engine::Color& transparent);
    void SetBackgroundImage(Engine::UiImage* image);

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::CanvasGroup* Group();
    void StopFades();
    void SettleAtEnd();

    Engine::Color m_opaqueColor{0.0f, 0.0f, 0.0f, 1.0f};
    Engine::Color m_transparentColor{0.0f, 0.0f, 0.0f, 0.0f};
    Engine::Ref<Engine::UiImage> m_backgroundImage;
    int32_t m_fadeTimeMs = 0;
    MWEase::Type m_fadeType = MWEase::Type::LINEAR;
    FadeAction m_fadeActionOnStart = FadeAction::NOTHING;
    Engine::Ref<Engine::CanvasGroup> m_canvasGroup;
    Engine::RoutineHandle m_canvasFadeCoroutine;
    Engine::RoutineHandle m_imageColorCoroutine;

    // The fade in progress, so that an interruption can settle at its end.
    bool m_fading = false;
    float m_endAlpha = 0.0f;
    Engine::Color m_endColor{};
};

} // namespace MWGameplay

template <> struct Engine::EnumNames<MWGameplay::FadeWidget::FadeAction>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"NOTHING", 0}, {"FADE_IN", 1}, {"FADE_OUT", 2}};
        return EnumTable{ENTRIES, 3};
    }
};
