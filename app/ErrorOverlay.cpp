/*
 * Builds a dark band with red text across the top of the screen and puts the latest message in it.
 * The first message creates the objects; later ones replace the text through the kept reference to
 * the line. The objects belong to the scene world rather than to this class, which is why that
 * reference is tested before each use.
 */
#include "app/ErrorOverlay.h"

#include "platform/core/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Squad
{
namespace
{
constexpr float BAND_BOTTOM = 0.8f; // the band covers the top fifth of the screen
constexpr float TEXT_INSET = 8.0f;  // pixels between the band's edge and the text
constexpr int32_t FONT_SIZE = 16;
constexpr Engine::Color BAND_COLOUR(0.0f, 0.0f, 0.0f, 0.8f);
constexpr Engine::Color TEXT_COLOUR(1.0f, 0.25f, 0.2f, 1.0f);

// Ties the object's edges to fractions of its parent, so it follows a resize. The size is then
// relative to the anchored area: an inset of 8 gives -16 on each axis, and the centred pivot
// splits that into 8 pixels per side.
Engine::RectTransform* Stretched(Engine::GameObject& object, Engine::Vector2 anchorMin,
                                 Engine::Vector2 anchorMax, float inset)
{
    Engine::RectTransform* rect = Engine::RectTransform::Require(object);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot(Engine::Vector2(0.5f, 0.5f));
    rect->SetAnchoredPosition(Engine::Vector2(0.0f, 0.0f));
    rect->SetSizeDelta(Engine::Vector2(-2.0f * inset, -2.0f * inset));
    return rect;
}

Engine::GameObject* Child(Engine::GameObject& parent, const char* name)
{
    Engine::GameObject* child = Engine::GameObject::Create(name);
    child->GetTransform()->SetParent(parent.GetTransform(), false);
    return child;
}
} // namespace

void ErrorOverlay::Show(const std::string& text)
{
    if (!m_line)
        Build();
    // Fetched again after the build, so that a line that isn't there is skipped rather than
    // dereferenced.
    if (Engine::Text* line = m_line.Get())
        line->SetText(text);
}

Engine::Text* ErrorOverlay::Line() const
{
    return m_line.Get();
}

void ErrorOverlay::Build()
{
    Engine::GameObject* root = Engine::GameObject::Create("ErrorOverlay");
    Engine::RectTransform::Require(*root);
    root->AddComponent<Engine::Canvas>()->SetSortingOrder(SORTING_ORDER);
    // Set on the root, which holds the band and the text beneath it.
    Engine::DontDestroyOnLoad(root);

    Engine::GameObject* band = Child(*root, "Band");
    Stretched(*band, Engine::Vector2(0.0f, BAND_BOTTOM), Engine::Vector2(1.0f, 1.0f), 0.0f);
    Engine::UiImage* background = band->AddComponent<Engine::UiImage>();
    background->SetColor(BAND_COLOUR);
    // The band would otherwise catch presses meant for the game's controls under it; the text is
    // set the same way.
    background->SetRaycastTarget(false);

    Engine::GameObject* lineObject = Child(*band, "Text");
    Stretched(*lineObject, Engine::Vector2(0.0f, 0.0f), Engine::Vector2(1.0f, 1.0f), TEXT_INSET);
    Engine::Text* line = lineObject->AddComponent<Engine::Text>();
    line->SetColor(TEXT_COLOUR);
    line->SetFontSize(FONT_SIZE);
    line->SetRaycastTarget(false);
    m_line = line;
}

} // namespace Squad
