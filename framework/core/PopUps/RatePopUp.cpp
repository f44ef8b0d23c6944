/*
 * Registers the rating pop-up's references and its three state values with the field system, after
 * the base's own fields.
 */
#include "framework/core/PopUps/RatePopUp.h"

#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace MWRating::UI
{

void RatePopUp::Reflect(Engine::Fields& fields)
{
    PopUpBase::Reflect(fields);
    fields.Field("m_stars", m_stars);
    fields.Field("m_title", m_title);
    fields.Field("m_content", m_content);
    fields.Field("m_buttonText", m_buttonText);
    fields.Field("m_button", m_button);
    fields.Field("m_closeButton", m_closeButton);
    fields.Field("m_lockInputLayer", m_lockInputLayer);
    // The state values are reflected like the references, so reflected data can replace their
    // initial 0 and false.
    fields.Field("m_rating", m_rating);
    fields.Field("m_rated", m_rated);
    fields.Field("m_leftFeedback", m_leftFeedback);
}

} // namespace MWRating::UI
