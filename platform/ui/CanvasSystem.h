#pragma once
// Keeps the live canvases and buttons, lays canvases out, finds the topmost raycast target
// under a screen point, and draws every canvas over the 3D scene.
//
// Drawing runs as one overlay pass of the render system (step 11 of the frame, after the 3D
// cameras): canvases by increasing sort order (equal orders in creation order), each canvas's
// graphics in hierarchy order (depth first, a parent before its children, siblings in order),
// so that what is drawn last is on top. Inactive objects, disabled graphics and what lies
// under a disabled nested canvas are skipped; a nested canvas with override sorting is drawn
// by its own sort order instead.
//
// Raycasts take the same order backwards: the topmost canvas first, within it the graphic
// drawn last. Only graphics with raycastTarget count, and none below a canvas group that does
// not block raycasts.
//
// One process-wide instance. It joins the render system when the first canvas goes live; a
// world reset empties it.

#include "platform/core/MathTypes.h"
#include "platform/render/Rect.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiBatch.h"

#include <vector>

namespace Engine
{

class Button;
class Canvas;
class GameObject;
class Graphic;
class Renderer;

struct UiRaycastHit
{
    GameObject* object = nullptr; // the raycast target hit, or null
    bool interactable = false;    // false below a non-interactable canvas group
};

class CanvasSystem
{
public:
    // Among the render system's overlay passes.
    static constexpr int OVERLAY_ORDER = 0;

    static CanvasSystem& Get();

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void AddButton(Button* button);
    void RemoveButton(Button* button);
    const std::vector<Canvas*>& Canvases() const { return m_canvases; }

    // Canvases that draw on their own, lowest sort order first.
    const std::vector<Canvas*>& DrawOrder();
    // Drives every root canvas from the screen and writes the local positions of the active
    // rect transforms below it.
    void UpdateLayout();
    UiRaycastHit Raycast(const Vector2& screenPoint);
    // The canvas pass: layout, button transitions, then every canvas.
    void Draw(Renderer& renderer);

private:
    // Pointer events from the input system; the UI uses the input system's pointer ids.
    void OnPointerDown(int32_t pointer, Vector2 position);
    void OnPointerMoved(int32_t pointer, Vector2 position);
    void OnPointerUp(int32_t pointer, Vector2 position);
    void OnPointerCanceled(int32_t pointer, Vector2 position);

    CanvasSystem() = default;
    void EnsureRegistered();
    void Clear();
    void SortCanvases();

    // Calls visit(graphic, groupState, rect) for the canvas's graphics in drawing order, with
    // each graphic's rectangle worked out on the way down (the layout must be current).
    template <class Visit> void Walk(Canvas& canvas, Visit&& visit);
    template <class Visit>
    static void WalkObject(GameObject& object, UiGroupState state, const Rect& parentRect,
                           const Rect* ownRect, Visit& visit);

    std::vector<Canvas*> m_canvases;
    std::vector<Canvas*> m_order;
    std::vector<Button*> m_buttons;
    UiBatch m_batch;
    int m_overlayPassId = 0;
    bool m_listeningToInput = false;
    bool m_resetHookAdded = false;
};

} // namespace Engine
