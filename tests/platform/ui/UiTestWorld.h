/*
 * Gives UI tests a world with a fixed portrait screen and static helpers that build canvases,
 * rectangles and images in it. A test makes a root canvas first and passes its game object as the
 * parent of the rectangles; MakeImage builds on MakeRect. Fixtures that override SetUp must call
 * this one first, because canvas scaling depends on the screen size set here.
 */
#pragma once
// A test world with a 1080 x 1920 screen and helpers that build UI trees in code.

#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "support/TestWorld.h"

#include <string>

namespace Squad::Testing
{

class UiTestWorld : public TestWorld
{
protected:
    static constexpr int32_t SCREEN_WIDTH = 1080;
    static constexpr int32_t SCREEN_HEIGHT = 1920;

    void SetUp() override
    {
        TestWorld::SetUp();
        Engine::Screen::SetSize(SCREEN_WIDTH, SCREEN_HEIGHT);
    }
    void TearDown() override
    {
        TestWorld::TearDown();
        // The screen size is static state that outlives the test's world, so it is put back for
        // the tests that follow.
        Engine::Screen::ResetSize();
    }

    // A root canvas (scale factor 1 unless a scaler is added).
    static Engine::Canvas* MakeCanvas(const std::string& name, int32_t sortingOrder = 0)
    {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        // Added before the canvas, so that the rectangle is already there when the canvas joins
        // the object.
        object->AddComponent<Engine::RectTransform>();
        Engine::Canvas* canvas = object->AddComponent<Engine::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }

    // With equal anchors sizeDelta is the size itself; with spread anchors it is added to the span
    // between them, so -20 under a parent 540 wide gives 520.
    static Engine::RectTransform* MakeRect(const std::string& name, Engine::GameObject* parent,
                                           Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                                           Engine::Vector2 pivot, Engine::Vector2 anchoredPosition,
                                           Engine::Vector2 sizeDelta)
    {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        // Parented before the rect transform is added, so the anchors and offsets below are set on
        // a rectangle that already has its parent.
        object->GetTransform()->SetParent(parent->GetTransform(), false);
        Engine::RectTransform* rect = object->AddComponent<Engine::RectTransform>();
        rect->SetAnchorMin(anchorMin);
        rect->SetAnchorMax(anchorMax);
        rect->SetPivot(pivot);
        rect->SetAnchoredPosition(anchoredPosition);
        rect->SetSizeDelta(sizeDelta);
        return rect;
    }

    // An image of the given size centred at `position` from its parent's centre.
    static Engine::UiImage* MakeImage(const std::string& name, Engine::GameObject* parent,
                                      Engine::Vector2 position, Engine::Vector2 size)
    {
        const Engine::Vector2 half(0.5f, 0.5f);
        Engine::RectTransform* rect = MakeRect(name, parent, half, half, half, position, size);
        return rect->GetGameObject()->AddComponent<Engine::UiImage>();
    }
};

} // namespace Squad::Testing
