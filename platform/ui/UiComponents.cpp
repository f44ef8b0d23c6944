/*
 * Binds component classes to the name strings under which the registry knows them, one call per
 * class.
 */
#include "platform/ui/UiComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Engine
{

void RegisterUiComponents()
{
    ComponentRegistry::RegisterSingle<RectTransform>("RectTransform");
    ComponentRegistry::RegisterSingle<Canvas>("Canvas");
    ComponentRegistry::RegisterSingle<CanvasScaler>("CanvasScaler");
    ComponentRegistry::RegisterSingle<CanvasGroup>("CanvasGroup");
    // The name differs from the class here: data must say "Image", not "UiImage". Changing any of
    // these strings breaks data that uses it.
    ComponentRegistry::RegisterSingle<UiImage>("Image");
    ComponentRegistry::RegisterSingle<Text>("Text");
    ComponentRegistry::RegisterSingle<Button>("Button");
}

} // namespace Engine
