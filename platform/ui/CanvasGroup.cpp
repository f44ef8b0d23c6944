/*
 * Combines alpha and interaction flags of nested groups into one UiGroupState. ApplyTo folds one
 * group in on the way down the tree, StateOf collects the same result from an object upwards.
 * ApplyTo doesn't test whether the group is enabled, so its caller must.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/Mathf.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <cmath>

namespace Engine
{

void CanvasGroup::Reflect(Fields& fields)
{
    Behaviour::Reflect(fields);
    float alpha = m_alpha;
    fields.Field("m_alpha", alpha);
    fields.Field("m_interactable", m_interactable);
    fields.Field("m_blocksRaycasts", m_blocksRaycasts);
    fields.Field("m_ignoreParentGroups", m_ignoreParentGroups);
    if (fields.IsReading())
        SetAlpha(alpha);
}

void CanvasGroup::SetAlpha(float alpha)
{
    // Infinity becomes 0 like NaN, not 1.
    m_alpha = std::isfinite(alpha) ? Mathf::Clamp01(alpha) : 0.0f;
}

void CanvasGroup::ApplyTo(UiGroupState& state) const
{
    // The reset comes first, so the group's own values still count.
    if (m_ignoreParentGroups)
        state = UiGroupState{};
    state.alpha *= m_alpha;
    state.interactable = state.interactable && m_interactable;
    state.blocksRaycasts = state.blocksRaycasts && m_blocksRaycasts;
}

UiGroupState CanvasGroup::StateOf(const GameObject& object)
{
    // Alphas multiply and flags combine in any order, so folding from the object upwards gives
    // what the top-down canvas pass gives.
    UiGroupState state;
    for (const Transform* t = object.GetTransform(); t; t = t->Parent())
    {
        const CanvasGroup* group = t->GetGameObject()->GetComponent<CanvasGroup>();
        // Skipped before the ignore flag is read, so a disabled group doesn't end the walk. Nested
        // alphas of 0.5 and 0.5 give 0.25.
        if (!group || !group->Enabled())
            continue;
        state.alpha *= group->m_alpha;
        state.interactable = state.interactable && group->m_interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->m_blocksRaycasts;
        if (group->m_ignoreParentGroups)
            break;
    }
    return state;
}

} // namespace Engine
