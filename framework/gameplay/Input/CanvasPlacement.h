#pragma once
// Puts a UI element of a control's visuals under a screen point.

#include "platform/core/MathTypes.h"

namespace Engine
{
class Canvas;
class RectTransform;
} // namespace Engine

namespace MWGameplay
{

// Under an overlay canvas world space is screen pixels; through the canvas's rectangle the point
// also lands on the canvas's plane, whatever its depth. Without a canvas the pixels are used.
void PlaceOnCanvas(Engine::RectTransform& visual, Engine::Canvas* canvas, const Engine::Vector3& screenPoint);

} // namespace MWGameplay
