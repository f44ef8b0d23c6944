#pragma once
// A clickable element: a click (pointer pressed and released over it) sends onClick, then calls
// the authored on-click bindings (m_onClick), while the button is interactable (its own flag and
// every canvas group above it). With the COLOR_TINT
// transition the target graphic (the graphic on the button's object unless set) is tinted by
// the colour of the button's state, times the colour multiplier; tints change at once.
//   DISABLED     not interactable
//   PRESSED      a pointer that pressed it is still down
//   HIGHLIGHTED  a pointer hovers it
//   NORMAL       otherwise
// The button itself needs a raycast target on its object or below it to be hit.

#include "platform/assets/EventBindings.h"
#include "platform/core/Color.h"
#include "platform/events/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiTypes.h"

namespace Engine
{

class Graphic;

struct ColorBlock
{
    Color normalColor = Color::WHITE;
    Color highlightedColor{0.961f, 0.961f, 0.961f, 1.0f};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1.0f;

    void Reflect(Fields& fields);
};

enum class SelectionState : int32_t
{
    NORMAL = 0,
    HIGHLIGHTED = 1,
    PRESSED = 2,
    DISABLED = 3,
};

class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler
{
public:
    // Sent on each click, in subscription order, before the authored bindings are called.
    Event<> onClick;

    void Reflect(Fields& fields) override;

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool value);
    // The button's own flag and every canvas group above it.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    ButtonTransition Transition() const { return m_transition; }
    void SetTransition(ButtonTransition transition);
    const ColorBlock& Colors() const { return m_colors; }
    void SetColors(const ColorBlock& colors);

    // The calls authored under "m_onClick", made on each click after onClick.
    const EventBindings<>& OnClickBindings() const { return m_onClick; }

    SelectionState CurrentSelectionState() const;
    // Writes the tint of the current state into the target graphic. The canvas pass calls it
    // every frame, which picks up changes of the canvas groups above.
    void UpdateTransition();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Color TintFor(SelectionState state) const;

    Ref<Graphic> m_targetGraphic;
    ButtonTransition m_transition = ButtonTransition::COLOR_TINT;
    ColorBlock m_colors;
    EventBindings<> m_onClick;
    bool m_interactable = true;
    int32_t m_pressCount = 0;
    int32_t m_hoverCount = 0;
};

} // namespace Engine
