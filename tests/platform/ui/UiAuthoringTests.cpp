// UI screens authored as scene files: every component's fields by their authored names, a rect
// transform added for a graphic that has none, and a bad value failing the load with its field
// named.

#include "UiTestWorld.h"

#include "platform/assets/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace Engine;

namespace
{

// Loads UI screens from JSON text and compares the resulting components with what was authored.
// SCREEN is a complete screen for the successful case; the other tests use short scenes with one
// fault or with numbers out of range. Each goes through Load, which prepares the scene and
// activates it only when that succeeded, after which the tests find objects in the world by name
// and read them through their getters. A value of the wrong kind fails the whole load, while a
// number out of range is replaced and the load goes on.
const char* const SCREEN = R"({ "objects": [ {
  "name": "Canvas",
  "components": [
    { "type": "RectTransform" },
    { "type": "Canvas", "fields": { "m_sortingOrder": 3 } },
    { "type": "CanvasScaler", "fields": { "m_uiScaleMode": "SCALE_WITH_SCREEN_SIZE",
        "m_referenceResolution": [540, 960], "m_screenMatchMode": "MATCH_WIDTH_OR_HEIGHT",
        "m_matchWidthOrHeight": 0.5 } } ],
  "children": [
    { "name": "Bar",
      "components": [
        { "type": "RectTransform", "fields": { "m_anchorMin": [0, 1], "m_anchorMax": [1, 1],
            "m_pivot": [0.5, 1], "m_anchoredPosition": [0, -10], "m_sizeDelta": [-20, 30] } },
        { "type": "CanvasGroup", "fields": { "m_alpha": 0.5, "m_interactable": false,
            "m_blocksRaycasts": false, "m_ignoreParentGroups": true } },
        { "type": "Image", "fields": { "m_color": "#FF000080", "m_raycastTarget": false,
            "m_type": "FILLED", "m_fillMethod": "RADIAL_180", "m_fillOrigin": "ORIGIN_2",
            "m_fillAmount": 0.25, "m_fillClockwise": false, "m_preserveAspect": true,
            "m_uvRect": { "x": 0.5, "y": 0, "width": 0.5, "height": 1 } } },
        { "type": "Button", "fields": { "m_interactable": false, "m_transition": "NONE",
            "m_colors": { "m_pressedColor": [0.5, 0.5, 0.5, 1], "m_colorMultiplier": 2 } } } ] },
    { "name": "Label",
      "components": [
        { "type": "Text", "fields": { "m_text": "Niveau 3 — prêt", "m_fontSize": 32,
            "m_alignment": "MIDDLE_CENTER", "m_horizontalOverflow": "OVERFLOW",
            "m_verticalOverflow": "OVERFLOW", "m_lineSpacing": 1.5 } } ] } ] } ] })";

class UiAuthoringTest : public Squad::Testing::UiTestWorld
{
protected:
    void SetUp() override
    {
        UiTestWorld::SetUp();
        // The scene texts name UI components by type, so the types are registered before a test
        // loads anything.
        RegisterUiComponents();
    }

    // Runs both loading steps. When preparing fails, nothing is activated, the prepared objects go
    // away with the local variable, and the result carries the error text.
    LoadResult Load(const std::string& text)
    {
        SceneLoader::Prepared prepared;
        LoadResult result =
            SceneLoader::PrepareFromText("Screen", "Scenes/Screen.scene.json", text, -1, prepared);
        if (result)
            SceneLoader::Activate(prepared);
        return result;
    }
};

TEST_F(UiAuthoringTest, EveryComponentReadsItsAuthoredFields)
{
    // Fatal, because the lines below use the objects found without checking each of them.
    ASSERT_TRUE(Load(SCREEN)) << "see the log";
    GameObject* canvasObject = World().Find("Canvas");
    ASSERT_NE(canvasObject, nullptr);
    const Canvas* canvas = canvasObject->GetComponent<Canvas>();
    EXPECT_EQ(canvas->SortingOrder(), 3);
    // 1080 / 540 = 1920 / 960 = 2, so the match value of 0.5 weighs two equal ratios.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);

    GameObject* bar = World().Find("Bar");
    const RectTransform* rect = bar->GetComponent<RectTransform>();
    EXPECT_EQ(rect->Pivot(), Vector2(0.5f, 1.0f));
    // The anchors span the parent's width, so -20 is no negative width: the bar is 540 - 20 = 520
    // units wide.
    EXPECT_EQ(rect->SizeDelta(), Vector2(-20, 30));
    CanvasSystem::Get().UpdateLayout();
    std::array<Vector3, 4> corners;
    // Index 0 is the lower-left corner and index 2 the upper-right one.
    rect->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 20.0f, 1e-3f); // 10 units from the left at 2 pixels a unit
    // The bar's top hangs 10 units below the screen's top: 1920 - 10 * 2 = 1900.
    EXPECT_NEAR(corners[2].y, 1900.0f, 1e-3f);
    // 30 units high is 60 pixels: 1900 - 60 = 1840.
    EXPECT_NEAR(corners[0].y, 1840.0f, 1e-3f);

    const CanvasGroup* group = bar->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_TRUE(group->IgnoreParentGroups());

    // The type authored as "Image" is the class UiImage.
    const UiImage* image = bar->GetComponent<UiImage>();
    // The last two hex digits of "#FF000080" are the alpha: 0x80 = 128 of 255.
    EXPECT_NEAR(image->GetColor().a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FALSE(image->RaycastTarget());
    EXPECT_EQ(image->Type(), ImageType::FILLED);
    EXPECT_EQ(image->GetFillMethod(), FillMethod::RADIAL_180);
    EXPECT_EQ(image->GetFillOrigin(), FillOrigin::ORIGIN_2);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
    EXPECT_FALSE(image->FillClockwise());
    EXPECT_TRUE(image->PreserveAspect());
    EXPECT_EQ(image->UvRect(), Rect(0.5f, 0.0f, 0.5f, 1.0f));

    const Button* button = bar->GetComponent<Button>();
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(button->Transition(), ButtonTransition::NONE);
    EXPECT_EQ(button->Colors().pressedColor, Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_FLOAT_EQ(button->Colors().colorMultiplier, 2.0f);
    // The scene names no target graphic, so the button has taken the image on its own object.
    EXPECT_EQ(button->TargetGraphic(), image);

    GameObject* label = World().Find("Label");
    ASSERT_NE(label->GetComponent<RectTransform>(), nullptr) << "added for the graphic";
    const Text* text = label->GetComponent<Text>();
    // The dash and the ê are multi-byte characters, so this also shows that they come through the
    // JSON unchanged.
    EXPECT_EQ(text->GetText(), "Niveau 3 — prêt");
    EXPECT_EQ(text->FontSize(), 32);
    EXPECT_EQ(text->Alignment(), TextAnchor::MIDDLE_CENTER);
    EXPECT_EQ(text->HorizontalOverflow(), HorizontalWrapMode::OVERFLOW);
    EXPECT_EQ(text->VerticalOverflow(), VerticalWrapMode::OVERFLOW);
    EXPECT_FLOAT_EQ(text->LineSpacing(), 1.5f);
}

TEST_F(UiAuthoringTest, BadValuesFailTheLoadNamingTheField)
{
    // A component type, the JSON object of its fields, and the field name that the error must
    // mention.
    struct Case
    {
        const char* component;
        const char* fields;
        const char* field;
    };
    // Three cases give an enum field a name it does not accept; the pivot gets a string where a
    // pair of numbers belongs.
    const Case cases[] = {
        {"Image", R"({ "m_fillMethod": "DIAGONAL" })", "m_fillMethod"},
        {"Canvas", R"({ "m_renderMode": "WORLD_SPACE" })", "m_renderMode"},
        {"RectTransform", R"({ "m_pivot": "middle" })", "m_pivot"},
        {"Text", R"({ "m_alignment": "CENTRE" })", "m_alignment"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.component);
        // The type goes in between quotes and the fields go in as raw JSON. The second case
        // becomes { "type": "Canvas", "fields": { "m_renderMode": "WORLD_SPACE" } } inside the
        // object "Broken".
        const std::string text =
            std::string(R"({ "objects": [ { "name": "Broken", "components": [ { "type": ")") + c.component +
            R"(", "fields": )" + c.fields + " } ] } ] }";
        const LoadResult result = Load(text);
        // Fatal, so that the error text is read only from a load that failed; it also ends the
        // loop, and the trace above tells which component it was.
        ASSERT_FALSE(result);
        // Looks for the field name anywhere in the message, so the wording around it may change.
        EXPECT_NE(result.Error().find(c.field), std::string::npos) << result.Error();
        // The world is not reset between cases, so an object left behind by one would show up in
        // the later ones too.
        EXPECT_EQ(World().Find("Broken"), nullptr) << "nothing half-loaded";
    }
}

TEST_F(UiAuthoringTest, OutOfRangeNumbersAreLimitedOrRefusedWithAnError)
{
    const char* text = R"({ "objects": [ { "name": "Canvas", "components": [
        { "type": "Canvas", "fields": { "m_scaleFactor": -2 } },
        { "type": "CanvasScaler", "fields": { "m_referenceResolution": [0, 960], "m_matchWidthOrHeight": 4 } },
        { "type": "CanvasGroup", "fields": { "m_alpha": 1.5 } } ] } ] })";
    // Every value has the right type, so the load succeeds although the numbers are out of range.
    ASSERT_TRUE(Load(text));
    GameObject* object = World().Find("Canvas");
    // The -2 is refused and the factor is 1.
    EXPECT_FLOAT_EQ(object->GetComponent<Canvas>()->ScaleFactor(), 1.0f);
    // One bad part refuses the whole pair: the valid height of 960 is not taken either.
    EXPECT_EQ(object->GetComponent<CanvasScaler>()->ReferenceResolution(), Vector2(800, 600));
    // 4 is limited to 1, the upper end of the range, as is the alpha of 1.5 below.
    EXPECT_FLOAT_EQ(object->GetComponent<CanvasScaler>()->MatchWidthOrHeight(), 1.0f);
    EXPECT_FLOAT_EQ(object->GetComponent<CanvasGroup>()->Alpha(), 1.0f);
    // The refused values are reported with the component type and the object's name, so that an
    // author can find them in the scene.
    EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, "Canvas 'Canvas': the scale factor"));
    EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, "CanvasScaler 'Canvas': the reference width"));
}

} // namespace
