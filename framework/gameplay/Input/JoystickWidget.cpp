/*
 * Supplies the UI rects and canvas a virtual joystick draws with, and keeps the widget's own
 * square equal to that joystick's diameter. Enabling caches the widget's rect and parent canvas,
 * then binds. Update binds again whenever the joystick handle reads empty and resizes once there
 * is one. Disabling clears the joystick's visuals if they are still this widget's.
 */
#include "framework/gameplay/Input/JoystickWidget.h"

#include "framework/gameplay/Input/JoystickSprites.h"
#include "framework/gameplay/Input/MWVirtualJoystick.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

#include <algorithm>

namespace MWGameplay
{

void JoystickWidget::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_background", m_background);
    fields.Field("m_handle", m_handle);
}

MWVirtualJoystick* JoystickWidget::VirtualJoystick() const
{
    return m_virtualJoystick.Get();
}

void JoystickWidget::Awake()
{
    GiveSprite(m_background.Get(), m_backgroundSprite, "JoystickRing", RING_THICKNESS);
    GiveSprite(m_handle.Get(), m_handleSprite, "JoystickHandle", 1.0f);
}

void JoystickWidget::GiveSprite(Engine::RectTransform* visual, std::unique_ptr<Engine::Texture2D>& sprite,
                                const char* name, float thickness)
{
    Engine::UiImage* image = visual ? visual->GetGameObject()->GetComponent<Engine::UiImage>() : nullptr;
    // A sprite already set on the image is kept, and a visual without an image is skipped. The
    // image is handed a raw pointer, so the widget's unique_ptr has to keep the texture alive
    // while the image shows it.
    if (!image || image->Sprite())
        return;
    sprite = JoystickSprites::MakeRing(name, JoystickSprites::DEFAULT_SIZE, thickness);
    image->SetSprite(sprite.get());
}

void JoystickWidget::OnEnable()
{
    m_rectTransform = GetGameObject()->GetComponent<Engine::RectTransform>();
    Engine::Canvas* parentCanvas = GetGameObject()->GetComponentInParent<Engine::Canvas>();
    m_parentCanvasTransform = parentCanvas ? parentCanvas->GetRectTransform() : nullptr;
    Bind();
}

void JoystickWidget::OnDisable()
{
    MWVirtualJoystick* joystick = m_virtualJoystick.Get();
    // Another widget may have taken the joystick over since: leave its visuals alone then.
    if (joystick && joystick->UIVisuals() == m_background.Get())
        joystick->RegisterUIVisuals(nullptr, nullptr, nullptr);
    m_virtualJoystick = nullptr;
}

void JoystickWidget::Update()
{
    MWVirtualJoystick* joystick = m_virtualJoystick.Get();
    if (!joystick)
    {
        Bind();
        joystick = m_virtualJoystick.Get();
    }
    if (joystick)
        MatchJoystickSize(*joystick);
}

void JoystickWidget::Bind()
{
    MWVirtualJoystick* joystick = MWVirtualJoystick::First();
    m_virtualJoystick = joystick;
    if (!joystick)
        return;
    // This canvas is searched from the hierarchy's root downwards and is the one the joystick
    // places its visuals on. Sizing uses m_parentCanvasTransform instead, found from the widget
    // upwards.
    Engine::GameObject* root = GetTransform()->Root()->GetGameObject();
    m_canvas = root->GetComponentInChildren<Engine::Canvas>();
    joystick->RegisterUIVisuals(m_background.Get(), m_handle.Get(), m_canvas.Get());
}

void JoystickWidget::MatchJoystickSize(const MWVirtualJoystick& joystick)
{
    Engine::RectTransform* own = m_rectTransform.Get();
    const Engine::RectTransform* canvasRect = m_parentCanvasTransform.Get();
    if (!own || !canvasRect)
        return;
    // joystickSize is a fraction of the canvas width: 0.25 on a canvas 800 wide gives a square of
    // 200. A negative setting is held at zero.
    const float size = std::max(joystick.Settings().joystickSize * canvasRect->GetRect().width, 0.0f);
    // Each axis is written only when it differs, so a settled size is not set again every frame.
    if (own->GetRect().width != size)
        own->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::HORIZONTAL, size);
    if (own->GetRect().height != size)
        own->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::VERTICAL, size);
}

} // namespace MWGameplay
