// The canvas pass as the renderer sees it: canvases by sort order, graphics in hierarchy order,
// batching by texture, vertex positions in screen pixels, colours with the canvas groups'
// alpha, text lines placed and sized on screen, and the pass surviving a world reset.

#include "UiTestWorld.h"

#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace
{

// Keeps every overlay draw of the last frame.
class RecordingRenderer final : public Renderer
{
public:
    // One record serves both kinds of draw. Triangle draws leave the text empty and the size at
    // zero; text draws hold a single vertex that carries only the position and colour. DrawnTags()
    // tells them apart by the empty text.
    struct Draw
    {
        std::vector<Vertex2D> vertices;
        // Compared by address only; null for untextured triangles and for text.
        const Texture2D* texture;
        std::string text; // for DrawText
        Vector2 topLeft;
        float pixelSize;
    };

    const char* BackendName() const override { return "recording"; }
    int32_t Width() const override { return 1080; }
    int32_t Height() const override { return 1920; }
    // Clearing here, and not at the end of the frame, keeps the draws readable after Frame() has
    // returned.
    void BeginFrame() override { draws.clear(); }
    void RenderScene(const CameraView&, const SceneLighting&, const SceneDrawList&) override {}
    void BeginOverlay() override {}
    void DrawTriangles2D(std::span<const Vertex2D> vertices, const Texture2D* texture) override
    {
        // Copies the vertices, because a span does not own them and the records are read after the
        // call is over.
        draws.push_back(Draw{{vertices.begin(), vertices.end()}, texture, {}, {}, 0.0f});
    }
    void SetScissor(const PixelRect&) override {}
    void ClearScissor() override {}
    void EndOverlay() override {}
    void EndFrame() override {}
    bool ReadPixels(Image&) override { return false; }
    void DrawText(std::string_view utf8, Vector2 topLeft, float pixelSize, const Color& color) override
    {
        draws.push_back(
            Draw{{Vertex2D{topLeft, Vector2(0.0f), color}}, nullptr, std::string(utf8), topLeft, pixelSize});
    }

    std::vector<Draw> draws;
};

class CanvasDrawTest : public Squad::Testing::UiTestWorld
{
protected:
    void SetUp() override
    {
        UiTestWorld::SetUp();
        // The render system is given the address of the fixture's member, so the frames a test
        // runs record into m_renderer.
        RenderSystem::Get().SetRenderer(&m_renderer);
    }

    // An untextured image whose red channel names it in the recorded vertices.
    UiImage* Tagged(const std::string& name, GameObject* parent, float tag, Vector2 position = Vector2(0.0f))
    {
        UiImage* image = MakeImage(name, parent, position, Vector2(10, 10));
        image->SetColor(Color(tag, 0.0f, 0.0f, 1.0f));
        return image;
    }

    // The red channel of each triangle's first vertex, in drawing order.
    std::vector<float> DrawnTags() const
    {
        std::vector<float> tags;
        // Steps by six vertices, the two triangles of a simple image, so each image yields one
        // tag. A batch of 12 vertices gives two tags, from vertices 0 and 6; text draws are
        // skipped.
        for (const auto& draw : m_renderer.draws)
            for (size_t i = 0; draw.text.empty() && i < draw.vertices.size(); i += 6)
                tags.push_back(draw.vertices[i].color.r);
        return tags;
    }

    RecordingRenderer m_renderer;
};

TEST_F(CanvasDrawTest, CanvasesDrawBySortOrderAndGraphicsInHierarchyOrder)
{
    // The canvas with the higher order is created and filled first, so drawing in creation order
    // would put 0.9 at the front and fail.
    Canvas* top = MakeCanvas("Top", 2);
    Canvas* bottom = MakeCanvas("Bottom", 1);
    Tagged("TopImage", top->GetGameObject(), 0.9f);
    UiImage* parent = Tagged("Parent", bottom->GetGameObject(), 0.1f);
    Tagged("Sibling", bottom->GetGameObject(), 0.3f);
    Tagged("Child", parent->GetGameObject(), 0.2f); // after its parent, before the parent's next sibling

    Frame();
    EXPECT_EQ(DrawnTags(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.9f}));
    // The four images share the same null texture, so two draws show that batches join images
    // within a canvas but not across canvases.
    EXPECT_EQ(m_renderer.draws.size(), 2u) << "one draw per canvas for untextured images";
}

TEST_F(CanvasDrawTest, NestedCanvasesDrawWithTheirParentUnlessTheyOverrideSorting)
{
    Canvas* root = MakeCanvas("Root", 0);
    Tagged("A", root->GetGameObject(), 0.1f);
    // Anchored to all corners of the root with no extra size, so the nested canvas covers its
    // parent. The other two nested canvases are set up the same way.
    GameObject* raised =
        MakeRect("Raised", root->GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
            ->GetGameObject();
    Canvas* raisedCanvas = raised->AddComponent<Canvas>();
    raisedCanvas->SetOverrideSorting(true);
    raisedCanvas->SetSortingOrder(5);
    Tagged("B", raised, 0.2f);
    GameObject* hidden =
        MakeRect("Hidden", root->GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
            ->GetGameObject();
    // A disabled nested canvas hides its whole subtree, so 0.4 must be missing from the result.
    hidden->AddComponent<Canvas>()->SetEnabled(false);
    Tagged("D", hidden, 0.4f);
    GameObject* inlineCanvas =
        MakeRect("Inline", root->GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
            ->GetGameObject();
    // Without the sorting override this canvas stays in its parent's place in the order, so E
    // follows A directly.
    inlineCanvas->AddComponent<Canvas>();
    Tagged("E", inlineCanvas, 0.5f);
    // Order 2 lies between the root's 0 and the raised canvas's 5, which separates the two cases:
    // A and E come before C, and B comes after it.
    Tagged("C", MakeCanvas("Middle", 2)->GetGameObject(), 0.3f);

    Frame();
    EXPECT_EQ(DrawnTags(), (std::vector<float>{0.1f, 0.5f, 0.3f, 0.2f}));
}

TEST_F(CanvasDrawTest, SkipsWhatIsHiddenAndMultipliesGroupAlpha)
{
    GameObject* canvas = MakeCanvas("Canvas")->GetGameObject();
    GameObject* faded =
        MakeRect("Faded", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->GetGameObject();
    // Alphas multiply down the hierarchy: Half ends at 0.8 times 0.5, which is 0.4, and Quarter at
    // 1 times 0.5 times 0.5, which is 0.25.
    CanvasGroup* outer = faded->AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    UiImage* half = Tagged("Half", faded, 0.1f);
    half->SetColor(Color(0.1f, 0.0f, 0.0f, 0.8f));
    UiImage* quarter = Tagged("Quarter", faded, 0.2f);
    quarter->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Tagged("Inactive", faded, 0.3f)->GetGameObject()->SetActive(false);
    Tagged("Disabled", faded, 0.4f)->SetEnabled(false);
    Tagged("Clear", faded, 0.5f)
        ->SetColor(Color(0.5f, 0.0f, 0.0f, 0.0f)); // invisible touch areas cost nothing
    UiImage* own = Tagged("OwnAlpha", faded, 0.6f);
    CanvasGroup* ignoring = own->GetGameObject()->AddComponent<CanvasGroup>();
    // Cuts the chain to the outer group, so only this group's own 0.9 counts.
    ignoring->SetIgnoreParentGroups(true);
    ignoring->SetAlpha(0.9f);

    Frame();
    ASSERT_EQ(DrawnTags(), (std::vector<float>{0.1f, 0.2f, 0.6f}));
    // The three visible images share one batch, so their first vertices are at 0, 6 and 12. The
    // assert above guards these indices.
    const std::vector<Vertex2D>& v = m_renderer.draws[0].vertices;
    EXPECT_FLOAT_EQ(v[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(v[6].color.a, 0.25f);
    EXPECT_FLOAT_EQ(v[12].color.a, 0.9f);

    // Fading the outer group to zero drops everything that inherits from it, while the image that
    // ignores parent groups is still drawn.
    outer->SetAlpha(0.0f);
    Frame();
    EXPECT_EQ(DrawnTags(), (std::vector<float>{0.6f}));
}

TEST_F(CanvasDrawTest, VerticesAreScreenPixelsOfTheScaledCanvas)
{
    Canvas* canvas = MakeCanvas("Canvas");
    CanvasScaler* scaler = canvas->GetGameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::SCALE_WITH_SCREEN_SIZE);
    // Half the screen in both directions, 1080 / 540 and 1920 / 960, so the scale is 2 whichever
    // axis the scaler goes by.
    scaler->SetReferenceResolution(Vector2(540, 960));
    UiImage* bar = MakeImage("Bar", canvas->GetGameObject(), Vector2(100, 0), Vector2(40, 20));
    bar->SetType(ImageType::FILLED);
    bar->SetFillMethod(FillMethod::HORIZONTAL);
    bar->SetFillAmount(0.5f);

    Frame();
    ASSERT_EQ(m_renderer.draws.size(), 1u);
    // Canvas units (80..120, -10..10) filled to 100, at 2 pixels per unit from (540, 960).
    Vector2 min(1e9f), max(-1e9f);
    // The bounds do not depend on the order of the vertices. In x, 540 + 2 * 80 gives 700 and 540
    // + 2 * 100 gives 740; in y, 960 minus and plus 2 * 10 gives 940 and 980.
    for (const Vertex2D& v : m_renderer.draws[0].vertices)
    {
        min = glm::min(min, v.position);
        max = glm::max(max, v.position);
    }
    EXPECT_EQ(min, Vector2(700, 940));
    EXPECT_EQ(max, Vector2(740, 980));
}

TEST_F(CanvasDrawTest, TexturesAndTextsSplitTheBatches)
{
    GameObject* canvas = MakeCanvas("Canvas")->GetGameObject();
    Texture2D icon("Icon", 4, 4);
    Tagged("Plain1", canvas, 0.1f);
    Tagged("Plain2", canvas, 0.2f);
    Tagged("Icon", canvas, 0.3f)->SetSprite(&icon);
    RectTransform* labelRect =
        MakeRect("Label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 40});
    labelRect->GetGameObject()->AddComponent<Text>()->SetText("Hi");
    // Has the same null texture as the first two images but must not join their batch, as it would
    // then be drawn beneath the icon and the label.
    Tagged("Plain3", canvas, 0.4f);

    Frame();
    ASSERT_EQ(m_renderer.draws.size(), 4u);
    // Two images of six vertices each: the neighbours with equal textures were merged.
    EXPECT_EQ(m_renderer.draws[0].vertices.size(), 12u);
    EXPECT_EQ(m_renderer.draws[0].texture, nullptr);
    EXPECT_EQ(m_renderer.draws[1].texture, &icon);
    EXPECT_EQ(m_renderer.draws[2].text, "Hi");
    EXPECT_EQ(m_renderer.draws[3].vertices[0].color.r, 0.4f);
}

TEST_F(CanvasDrawTest, TextLinesArePlacedAndSizedOnScreen)
{
    const Font& font = Font::Default();
    ASSERT_TRUE(font.IsLoaded());
    Canvas* canvas = MakeCanvas("Canvas");
    // Sets the scale directly, with no scaler on the canvas, so canvas lengths below are doubled
    // to get pixels.
    canvas->SetScaleFactor(2.0f);
    RectTransform* rect = MakeRect("Label", canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {0, 0}, {200, 100});
    Text* text = rect->GetGameObject()->AddComponent<Text>();
    text->SetText("Level\n12");
    text->SetFontSize(20);
    text->SetAlignment(TextAnchor::UPPER_RIGHT);
    text->SetColor(Color(0.2f, 0.4f, 0.6f, 1.0f));

    Frame();
    // Each line of the text is a draw of its own, split at the line break.
    ASSERT_EQ(m_renderer.draws.size(), 2u);
    const float lineHeight = font.Metrics(20.0f).lineHeight;
    const auto& first = m_renderer.draws[0];
    const auto& second = m_renderer.draws[1];
    EXPECT_EQ(first.text, "Level");
    EXPECT_EQ(second.text, "12");
    EXPECT_FLOAT_EQ(first.pixelSize, 40.0f) << "font size times the canvas scale";
    // The box's top-right is canvas (100, 50): pixels (740, 1060).
    EXPECT_NEAR(first.topLeft.x, 740.0f - 2.0f * font.Measure("Level", 20.0f).x, 1e-3f);
    EXPECT_NEAR(first.topLeft.y, 1060.0f, 1e-3f);
    // Each line is aligned to the right edge by its own width, so the shorter "12" starts further
    // right than "Level".
    EXPECT_NEAR(second.topLeft.x, 740.0f - 2.0f * font.Measure("12", 20.0f).x, 1e-3f);
    // Screen y grows upwards here, so the second line lies one scaled line height below the first
    // by subtraction.
    EXPECT_NEAR(second.topLeft.y, 1060.0f - 2.0f * lineHeight, 1e-3f);
    EXPECT_EQ(first.vertices[0].color, Color(0.2f, 0.4f, 0.6f, 1.0f));
}

TEST_F(CanvasDrawTest, ThePassIsBackAfterAWorldResetAndDrawsOnce)
{
    Tagged("Before", MakeCanvas("Canvas")->GetGameObject(), 0.1f);
    Frame();
    World().Reset();
    // The screen size and the renderer are set again before the next frame, as the fixture did at
    // the start, so the new world draws into the same recorder.
    Screen::SetSize(SCREEN_WIDTH, SCREEN_HEIGHT);
    RenderSystem::Get().SetRenderer(&m_renderer);
    Frame();
    // The recorder still held 0.1 from the earlier frame, so an empty list also shows that the new
    // frame reached it and began by clearing.
    EXPECT_TRUE(DrawnTags().empty()) << "nothing of the old world";

    Tagged("After", MakeCanvas("Canvas")->GetGameObject(), 0.2f);
    Frame();
    // Exactly one entry: a canvas pass that was registered a second time would list 0.2 twice.
    EXPECT_EQ(DrawnTags(), (std::vector<float>{0.2f}));
}

} // namespace
