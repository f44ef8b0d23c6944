#pragma once
// The floating joystick: its base appears where the finger lands, and the finger's offset from
// the base, in units of the joystick's radius, is the output (a unit vector at the rim). Small
// offsets inside the inner dead zone send nothing; from the outer dead zone on the output has
// length 1. With followInput the base is dragged along when the finger goes past the rim. The
// squared shape stretches the output so that each axis reaches 1 on its own.
//
// The receivers get the unscaled output; the scaled one is only recorded. The visuals (a base
// and a handle on a canvas) are optional: a JoystickWidget hands them over.
//
// On a desktop the arrow keys and W, A, S, D steer too: while no finger or mouse press is in
// progress and a touch area is listening, held keys make a press of their own whose output is
// the keys' unit direction (up and W forward), as a finger held past the rim would give. A
// finger pressing takes over from the keys at once; the visuals stay hidden for the keys.
//
// Every joystick is listed from its creation step to its destruction, in creation order, so
// that a widget can pick the first one without searching the scene.

#include "framework/gameplay/Input/MWControlBase.h"
#include "framework/gameplay/Input/VirtualControlSettings.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <vector>

namespace MWGameplay
{

class MWVirtualJoystick : public MWControlBase
{
public:
    struct JoystickSettings : VirtualControlSettings
    {
        enum class JoystickShape : int32_t
        {
            CIRCULAR = 0,
            SQUARED = 1,
        };

        float joystickSize = 0.2f; // diameter, as a fraction of the screen width
        bool followInput = false;  // drag the base along past the rim
        JoystickShape joystickShape = JoystickShape::CIRCULAR;
        bool keyboardSteering = true; // the arrow keys and WASD steer as well

        void Reflect(Engine::Fields& fields);
    };

    // One over the square root of two: where a diagonal unit output lies on each axis.
    static constexpr float SQUARE_ROOT_2 = 0.70710677f;

    // The first live joystick in creation order, or null.
    static MWVirtualJoystick* First();

    void Reflect(Engine::Fields& fields) override;

    JoystickSettings& Settings() { return m_settings; }
    const JoystickSettings& Settings() const { return m_settings; }
    // The unit direction of the steering keys held now (zero when none, or when opposite keys
    // cancel out).
    static Engine::Vector2 KeyboardDirection();

    // The pointer's offset from the press position at the last update, in pixels.
    const Engine::Vector3& ScreenOffset() const { return m_screenOffset; }
    // The press in progress comes from the keyboard.
    bool IsKeySteering() const { return m_keySteering; }

    void UpdateControl(const Engine::Vector3& mousePosition, float screenWidth) override;

    // Takes the visuals and the canvas they are placed on (any may be null: no visuals). During
    // a press they are shown at once; otherwise they are hidden.
    void RegisterUIVisuals(Engine::RectTransform* backVisual, Engine::RectTransform* handleVisual,
                           Engine::Canvas* canvas);
    Engine::RectTransform* UIVisuals() const { return m_uiVisuals.Get(); }
    Engine::RectTransform* UIHandle() const { return m_uiHandle.Get(); }
    Engine::Canvas* GetCanvas() const { return m_canvas.Get(); }

    // Shows the base at the press position and the handle at the finger.
    void UIVisualSet();
    void UIVisualHide();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void DownActions(const Engine::Vector3& mousePosition) override;
    void UpActions() override;

private:
    static void WatchWorldResets();
    // Starts, steers or ends the keyboard's press for this frame.
    void UpdateKeyboard();
    void EndKeySteering();
    // The stick's output for an offset of `v` radii, before the shape is applied.
    Engine::Vector2 ApplyDeadZones(Engine::Vector2 v, float radius);
    Engine::Vector2 ApplyShape(Engine::Vector2 v) const;
    void PlaceVisual(Engine::RectTransform& visual, const Engine::Vector3& screenPoint) const;

    JoystickSettings m_settings;
    Engine::Ref<Engine::Canvas> m_canvas;
    Engine::Ref<Engine::RectTransform> m_uiVisuals;
    Engine::Ref<Engine::RectTransform> m_uiHandle;
    Engine::Vector3 m_screenOffset{0.0f, 0.0f, 0.0f};
    Engine::Vector3 m_pointerPosition{0.0f, 0.0f, 0.0f}; // the last pointer handed in
    bool m_keySteering = false;

    static inline std::vector<Engine::Ref<MWVirtualJoystick>> s_joysticks;
    static inline bool s_resetHookAdded = false;
};

} // namespace MWGameplay

template <> struct Engine::EnumNames<MWGameplay::MWVirtualJoystick::JoystickSettings::JoystickShape>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"CIRCULAR", 0}, {"SQUARED", 1}};
        return EnumTable{ENTRIES, 2};
    }
};
