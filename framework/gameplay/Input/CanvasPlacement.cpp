/*
 * Converts a screen point to a world position on the canvas's plane and moves the visual there,
 * with the raw pixels as the fallback.
 */
#include "framework/gameplay/Input/CanvasPlacement.h"

#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace MWGameplay
{

void PlaceOnCanvas(Engine::RectTransform& visual, Engine::Canvas* canvas, const Engine::Vector3& screenPoint)
{
    const Engine::Vector2 screen(screenPoint.x, screenPoint.y);
    // The fallback keeps the visual's own depth; it stands when there is no canvas, no canvas
    // rectangle or no hit on it.
    Engine::Vector3 world(screen.x, screen.y, visual.GetTransform()->Position().z);
    Engine::RectTransform* canvasRect = canvas ? canvas->GetRectTransform() : nullptr;
    Engine::Vector2 local;
    if (canvasRect &&
        Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, screen, nullptr, local))
        world = canvas->GetTransform()->TransformPoint(Engine::Vector3(local.x, local.y, 0.0f));
    visual.GetTransform()->SetPosition(world);
}

} // namespace MWGameplay
