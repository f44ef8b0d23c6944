/*
 * Derives a button's state from its interactable flags and two pointer counts, and shows it as a
 * tint on the target graphic. Press, release, enter and exit change a count and then call
 * UpdateTransition, which works the state out anew, so no stored state can go stale. While
 * enabled, the button is listed in CanvasSystem, whose draw pass repeats that update. Clicks take
 * a separate path and leave the counts alone.
 */
#include "platform/ui/Button.h"

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Engine
{

void ColorBlock::Reflect(Fields& fields)
{
    fields.Field("m_normalColor", normalColor);
    fields.Field("m_highlightedColor", highlightedColor);
    fields.Field("m_pressedColor", pressedColor);
    fields.Field("m_disabledColor", disabledColor);
    fields.Field("m_colorMultiplier", colorMultiplier);
}

void Button::Reflect(Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_interactable", m_interactable);
    fields.Field("m_transition", m_transition);
    fields.Field("m_targetGraphic", m_targetGraphic);
    fields.Field("m_colors", m_colors);
    fields.Field("m_onClick", m_onClick);
}

void Button::SetInteractable(bool value)
{
    m_interactable = value;
    UpdateTransition();
}

bool Button::IsInteractable() const
{
    return m_interactable && CanvasGroup::StateOf(*GetGameObject()).interactable;
}

void Button::SetTargetGraphic(Graphic* graphic)
{
    // Whitens the old graphic before the reference changes; later updates reach only the new one,
    // so the old would keep its last tint.
    if (Graphic* previous = m_targetGraphic.Get(); previous && previous != graphic)
        previous->SetTint(Color::WHITE);
    m_targetGraphic = graphic;
    UpdateTransition();
}

void Button::SetTransition(ButtonTransition transition)
{
    m_transition = transition;
    UpdateTransition();
}

void Button::SetColors(const ColorBlock& colors)
{
    m_colors = colors;
    UpdateTransition();
}

// The first match wins: a pressed button that is also hovered is PRESSED, and one that isn't
// interactable is DISABLED whatever its counts.
SelectionState Button::CurrentSelectionState() const
{
    if (!IsInteractable())
        return SelectionState::DISABLED;
    if (m_pressCount > 0)
        return SelectionState::PRESSED;
    if (m_hoverCount > 0)
        return SelectionState::HIGHLIGHTED;
    return SelectionState::NORMAL;
}

void Button::UpdateTransition()
{
    Graphic* target = m_targetGraphic.Get();
    if (!target)
        return;
    if (m_transition != ButtonTransition::COLOR_TINT || !IsLive())
    {
        target->SetTint(Color::WHITE);
        return;
    }
    target->SetTint(TintFor(CurrentSelectionState()));
}

// Presses are counted, not flagged: with two pointers down, lifting one leaves 1 and the button
// stays PRESSED.
void Button::OnPointerDown(PointerEventData&)
{
    ++m_pressCount;
    UpdateTransition();
}

void Button::OnPointerUp(PointerEventData&)
{
    // Without the guard, a release after OnDisable had zeroed the count would make it -1, and the
    // next press would reach only 0 and not show.
    if (m_pressCount > 0)
        --m_pressCount;
    UpdateTransition();
}

void Button::OnPointerClick(PointerEventData&)
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    onClick.Send();
    m_onClick.Invoke();
}

void Button::OnPointerEnter(PointerEventData&)
{
    ++m_hoverCount;
    UpdateTransition();
}

void Button::OnPointerExit(PointerEventData&)
{
    if (m_hoverCount > 0)
        --m_hoverCount;
    UpdateTransition();
}

void Button::Awake()
{
    RectTransform::Require(*GetGameObject());
    if (!m_targetGraphic)
        m_targetGraphic = GetGameObject()->GetComponent<Graphic>();
}

void Button::OnEnable()
{
    CanvasSystem::Get().AddButton(this);
    UpdateTransition();
}

void Button::OnDisable()
{
    CanvasSystem::Get().RemoveButton(this);
    // Cleared so that pointers counted now don't leave the button PRESSED or HIGHLIGHTED when it
    // is enabled again.
    m_pressCount = 0;
    m_hoverCount = 0;
    UpdateTransition();
}

Color Button::TintFor(SelectionState state) const
{
    switch (state)
    {
    case SelectionState::DISABLED:
        return m_colors.disabledColor * m_colors.colorMultiplier;
    case SelectionState::PRESSED:
        return m_colors.pressedColor * m_colors.colorMultiplier;
    case SelectionState::HIGHLIGHTED:
        return m_colors.highlightedColor * m_colors.colorMultiplier;
    case SelectionState::NORMAL:
        break;
    }
    return m_colors.normalColor * m_colors.colorMultiplier;
}

} // namespace Engine
