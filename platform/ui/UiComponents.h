#pragma once
// Registers the UI toolkit's components with the ComponentRegistry under the names authored
// data uses: RectTransform, Canvas, CanvasScaler, CanvasGroup, Image, Text, Button. Calling it
// again is harmless.

namespace Engine
{

void RegisterUiComponents();

} // namespace Engine
