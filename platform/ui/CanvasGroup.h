#pragma once
// Settings shared by a UI subtree: an alpha that multiplies into every graphic below, whether
// the elements below take part in interaction, and whether they are hit by pointers at all.
// Groups combine down the tree (alphas multiply, the flags must all be set) up to a group that
// ignores its parents' groups. A disabled group has no effect.
//
// Pointer rules: below a group that does not block raycasts, graphics are not hit (pointers
// pass through to what lies behind). Below a non-interactable group, graphics are still hit
// and so keep pointers from what lies behind, but no handler receives the events.

#include "platform/scene/Behaviour.h"

namespace Engine
{

class GameObject;

// The combined effect of the groups above an element.
struct UiGroupState
{
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class CanvasGroup : public Behaviour
{
public:
    void Reflect(Fields& fields) override;

    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha); // limited to [0, 1]
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool value) { m_interactable = value; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { m_blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { m_ignoreParentGroups = value; }

    // Folds this group into the state inherited from above.
    void ApplyTo(UiGroupState& state) const;
    // The state an object is under: its own groups and those of its ancestors.
    static UiGroupState StateOf(const GameObject& object);

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

} // namespace Engine
