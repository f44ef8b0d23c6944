#include "platform/ui/CanvasSystem.h"

#include "platform/input/InputSystem.h"
#include "platform/ui/UiEventSystem.h"

#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>

namespace Engine
{

namespace
{
constexpr size_t CANVAS_LIST_CAPACITY = 16;
}

CanvasSystem& CanvasSystem::Get()
{
    // Never destroyed: components still call in while the world tears down at process exit.
    static CanvasSystem* instance = new CanvasSystem();
    return *instance;
}

void CanvasSystem::AddCanvas(Canvas* canvas)
{
    EnsureRegistered();
    if (std::find(m_canvases.begin(), m_canvases.end(), canvas) == m_canvases.end())
        m_canvases.push_back(canvas);
}

void CanvasSystem::RemoveCanvas(Canvas* canvas)
{
    std::erase(m_canvases, canvas);
    std::erase(m_order, canvas);
}

void CanvasSystem::AddButton(Button* button)
{
    EnsureRegistered();
    if (std::find(m_buttons.begin(), m_buttons.end(), button) == m_buttons.end())
        m_buttons.push_back(button);
}

void CanvasSystem::RemoveButton(Button* button)
{
    std::erase(m_buttons, button);
}

const std::vector<Canvas*>& CanvasSystem::DrawOrder()
{
    SortCanvases();
    return m_order;
}

void CanvasSystem::UpdateLayout()
{
    for (Canvas* canvas : m_canvases)
        if (canvas->IsRootCanvas())
            if (RectTransform* rect = canvas->GetRectTransform())
                rect->LayoutSubtree(Rect(), true);
}

UiRaycastHit CanvasSystem::Raycast(const Vector2& screenPoint)
{
    UpdateLayout();
    SortCanvases();
    for (size_t i = m_order.size(); i-- > 0;)
    {
        UiRaycastHit hit;
        Walk(*m_order[i],
             [&](Graphic& graphic, const UiGroupState& state, const Rect& rect)
             {
                 // Later graphics are drawn over earlier ones, so the last hit is the topmost.
                 if (!graphic.RaycastTarget() || !state.blocksRaycasts)
                     return;
                 Vector2 p;
                 if (RectTransformUtility::ProjectScreenPoint(*graphic.GetTransform(), screenPoint, nullptr,
                                                              p) &&
                     p.x >= rect.x && p.x <= rect.XMax() && p.y >= rect.y && p.y <= rect.YMax())
                     hit = UiRaycastHit{graphic.GetGameObject(), state.interactable};
             });
        if (hit.object)
            return hit;
    }
    return UiRaycastHit{};
}

void CanvasSystem::Draw(Renderer& renderer)
{
    UpdateLayout();
    for (Button* button : m_buttons)
        button->UpdateTransition();
    SortCanvases();
    for (Canvas* canvas : m_order)
    {
        m_batch.Begin(renderer);
        Walk(*canvas,
             [&](Graphic& graphic, const UiGroupState& state, const Rect& rect)
             {
                 if (graphic.DrawColor(state.alpha).a > 0.0f)
                     graphic.Render(m_batch, state.alpha, rect);
             });
        m_batch.End();
    }
}

void CanvasSystem::EnsureRegistered()
{
    if (!m_resetHookAdded)
    {
        m_resetHookAdded = true;
        World::Get().AddResetHook([this] { Clear(); });
        m_canvases.reserve(CANVAS_LIST_CAPACITY);
        m_order.reserve(CANVAS_LIST_CAPACITY);
        m_buttons.reserve(CANVAS_LIST_CAPACITY);
    }
    if (m_overlayPassId == 0)
        m_overlayPassId = RenderSystem::Get().AddOverlayPass([this](Renderer& r) { Draw(r); }, OVERLAY_ORDER);
    if (!m_listeningToInput)
    {
        // The input system hands pointers over during its step (frame step 4); a world reset
        // clears these subscriptions, and the next live canvas makes them again.
        m_listeningToInput = true;
        InputSystem& input = InputSystem::Get();
        input.pointerDown.Subscribe(this, &CanvasSystem::OnPointerDown);
        input.pointerMoved.Subscribe(this, &CanvasSystem::OnPointerMoved);
        input.pointerUp.Subscribe(this, &CanvasSystem::OnPointerUp);
        input.pointerCanceled.Subscribe(this, &CanvasSystem::OnPointerCanceled);
    }
}

// Pointer ids pass through unchanged: a UI handler reads its event's pointer in Input.
static_assert(UiEventSystem::MOUSE_POINTER_ID == InputSystem::MOUSE_POINTER);

void CanvasSystem::OnPointerDown(int32_t pointer, Vector2 position)
{
    UiEventSystem::Get().PointerDown(pointer, position);
}

void CanvasSystem::OnPointerMoved(int32_t pointer, Vector2 position)
{
    UiEventSystem::Get().PointerMove(pointer, position);
}

void CanvasSystem::OnPointerUp(int32_t pointer, Vector2 position)
{
    UiEventSystem::Get().PointerUp(pointer, position);
}

void CanvasSystem::OnPointerCanceled(int32_t, Vector2)
{
    // The UI releases pointers only all together (without clicks); a cancel means focus or
    // the touch was lost, which ends every press anyway.
    UiEventSystem::Get().CancelAll();
}

void CanvasSystem::Clear()
{
    // The render system drops its overlay passes on a reset as well; the pass is added again
    // when the next canvas goes live.
    if (m_overlayPassId != 0)
        RenderSystem::Get().RemoveOverlayPass(m_overlayPassId);
    m_overlayPassId = 0;
    m_listeningToInput = false;
    m_canvases.clear();
    m_order.clear();
    m_buttons.clear();
}

void CanvasSystem::SortCanvases()
{
    m_order.clear();
    for (Canvas* canvas : m_canvases)
        if (canvas->IsSortingRoot())
            m_order.push_back(canvas);
    std::sort(m_order.begin(), m_order.end(),
              [](const Canvas* a, const Canvas* b)
              {
                  if (a->SortingOrder() != b->SortingOrder())
                      return a->SortingOrder() < b->SortingOrder();
                  return a->CreationOrder() < b->CreationOrder();
              });
}

template <class Visit> void CanvasSystem::Walk(Canvas& canvas, Visit&& visit)
{
    // Groups above a nested canvas still apply to it.
    const Transform* parent = canvas.GetTransform()->Parent();
    const UiGroupState above = parent ? CanvasGroup::StateOf(*parent->GetGameObject()) : UiGroupState{};
    const RectTransform* rect = canvas.GetRectTransform();
    const Rect own = rect ? rect->GetRect() : Rect();
    WalkObject(*canvas.GetGameObject(), above, Rect(), &own, visit);
}

template <class Visit>
void CanvasSystem::WalkObject(GameObject& object, UiGroupState state, const Rect& parentRect,
                              const Rect* ownRect, Visit& visit)
{
    if (!object.ActiveInHierarchy())
        return;
    if (!ownRect)
        if (const Canvas* nested = object.GetComponent<Canvas>())
            if (!nested->Enabled() || nested->OverrideSorting())
                return; // hidden, or drawn on its own
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->Enabled())
        group->ApplyTo(state);
    // Elements below a plain object lay out against an empty rectangle, as in RectTransform.
    const RectTransform* rectTransform = object.GetComponent<RectTransform>();
    const Rect rect = ownRect ? *ownRect : (rectTransform ? rectTransform->RectIn(parentRect) : Rect());
    if (Graphic* graphic = object.GetComponent<Graphic>(); graphic && graphic->IsLive())
        visit(*graphic, state, rect);
    for (Transform* child : object.GetTransform()->Children())
        WalkObject(*child->GetGameObject(), state, rect, nullptr, visit);
}

} // namespace Engine
