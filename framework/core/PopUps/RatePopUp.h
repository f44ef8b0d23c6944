/*
 * Declares a pop-up whose members are references to scene objects plus a small rating state that
 * outside code can only read. Reflect is the one route shown by which those members are filled;
 * the string and timing constants are public and shared by all instances.
 */
#pragma once
// The rating pop-up: stars, texts and buttons, authored. It carries data only: this build asks
// for no rating (Atrium's rating access never shows it).

#include "framework/core/PopUps/PopUpBase.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine
{
// Forward declarations are enough for the references held here; the .cpp that reflects them
// includes the full types.
class Animator;
class Button;
class Text;
} // namespace Engine

namespace MWRating::UI
{

class RatePopUp : public MWCore::UI::PopUpBase
{
public:
    static constexpr std::string_view TITLE_KEY = "RatingWidget.Title";
    static constexpr std::string_view GAME_NAME_KEY = "Generic.GameName";
    static constexpr std::string_view PLEASE_RATE_KEY = "RatingWidget.PleaseRate";
    static constexpr std::string_view FEEDBACK_KEY = "RatingWidget.Feedback";
    static constexpr std::string_view LOW_KEY = "RatingWidget.Low";
    static constexpr std::string_view HIGH_PRIZE_KEY = "RatingWidget.HighPrize";
    static constexpr std::string_view THANKS_KEY = "RatingWidget.Thanks";
    static constexpr std::string_view DISMISS_KEY = "RatingWidget.Dismiss";
    static constexpr std::string_view RATE_KEY = "RatingWidget.Rate";
    static constexpr std::string_view ANIM_FILLED_IN = "FilledIn";
    static constexpr std::string_view ANIM_FILLED_LOOP = "FilledLoop";
    static constexpr std::string_view ANIM_EMPTY = "Empty";
    static constexpr std::string_view PRIZE_CATEGORY = "beat";
    static constexpr float STAR_DELAY = 0.1f;
    static constexpr float SHOW_BUTTON_DELAY = 1.5f;

    void Reflect(Engine::Fields& fields) override;

    // The state is exposed by value with no setters, so callers cannot change it through these.
    int32_t Rating() const { return m_rating; }
    bool Rated() const { return m_rated; }
    bool LeftFeedback() const { return m_leftFeedback; }

private:
    // One animator reference per star, so the number of stars follows the list's length rather
    // than a constant.
    std::vector<Engine::Ref<Engine::Animator>> m_stars;
    Engine::Ref<Engine::Text> m_title;
    Engine::Ref<Engine::Text> m_content;
    Engine::Ref<Engine::Text> m_buttonText;
    Engine::Ref<Engine::Button> m_button;
    Engine::Ref<Engine::Button> m_closeButton;
    Engine::Ref<Engine::GameObject> m_lockInputLayer;
    // Until reflected data says otherwise, a new pop-up reads as rating 0, not rated and without
    // feedback.
    int32_t m_rating = 0;
    bool m_rated = false;
    // A runtime handle, and the one member that Reflect does not list.
    Engine::RoutineHandle m_showButtonsCoroutine;
    bool m_leftFeedback = false;
};

} // namespace MWRating::UI
