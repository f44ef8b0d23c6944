/*
 * Draws small scenes through the OpenGL backend into a 64 x 64 off-screen window and checks the
 * pixels read back or the frame's draw counts, then tests the SDL window by itself. A rendering
 * test builds its objects, calls Frame() and only then looks at the result, as pixels and
 * statistics describe the last frame drawn. Materials, meshes and textures made with Keep belong
 * to the fixture until the world is gone, so components can use plain pointers to them. The window
 * tests start from a bare test world because they check window creation, the default size and
 * event delivery themselves.
 */
#include "GlFixture.h"

#include "platform/app/Application.h"
#include "platform/render/Light.h"
#include "platform/render/Texture2D.h"

#include <SDL2/SDL.h>

#include <cstdlib>

using namespace RenderTesting;

namespace
{
class GlRendererTest : public GlFixture
{
protected:
    // Uses EXPECT because gtest's ASSERT macros need a function returning void; a failed read is
    // recorded and the image is still returned.
    Image Picture()
    {
        Image image;
        EXPECT_TRUE(m_gl->ReadPixels(image));
        return image;
    }
    // The tests count y from the bottom, while image rows start at the top: in a 64-pixel picture
    // y = 4 is row 59. Colours may be off by 2 for rounding, but alpha must be exactly 255.
    static void ExpectPixel(const Image& image, int32_t x, int32_t yFromBottom, uint8_t r, uint8_t g,
                            uint8_t b)
    {
        const uint8_t* p = image.PixelAt(x, image.Height() - 1 - yFromBottom);
        EXPECT_NEAR(p[0], r, 2) << "at " << x << ", " << yFromBottom;
        EXPECT_NEAR(p[1], g, 2) << "at " << x << ", " << yFromBottom;
        EXPECT_NEAR(p[2], b, 2) << "at " << x << ", " << yFromBottom;
        EXPECT_EQ(p[3], 255);
    }
};

TEST_F(GlRendererTest, ManyObjectsOfOneMeshAndMaterialTakeOneDraw)
{
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, -40.0f));
    auto material = Keep(std::make_unique<Material>());
    // Lays the cubes out as a 10 x 10 grid: i = 37 gives column 7 and row 3, so position (2, -2).
    // Each cube has 12 triangles, which makes 1200 in the one draw.
    for (int i = 0; i < 100; ++i)
    {
        GameObject* cube = GameObject::Create("Cube");
        cube->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveType::CUBE);
        cube->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        cube->GetTransform()->SetPosition(
            Vector3(static_cast<float>(i % 10) - 5.0f, static_cast<float>(i / 10) - 5.0f, 0.0f));
    }
    Frame();
    const RenderStats& stats = m_gl->LastFrameStats();
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.meshInstances, 100);
    EXPECT_EQ(stats.triangles, 100 * 12);

    // A sun with shadows adds one shadow draw for the same batch.
    GameObject::Create("Sun")->AddComponent<Light>()->GetTransform()->SetRotation(
        Quat::Euler(60.0f, 0.0f, 0.0f));
    // The light came after the first frame, so the statistics need another one to show it. The
    // total includes the shadow pass: 1 + 1 = 2.
    Frame();
    EXPECT_EQ(m_gl->LastFrameStats().shadowDrawCalls, 1);
    EXPECT_EQ(m_gl->LastFrameStats().drawCalls, 2);
}

TEST_F(GlRendererTest, ClearsToTheBackgroundAndDrawsFlatColours)
{
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetBackgroundColor(Color(0.0f, 0.0f, 1.0f));
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(8.0f);
    camera->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, -10.0f));
    auto red = Keep(std::make_unique<Material>(std::string("Unlit/Color")));
    red->SetColor(Color::RED);
    GameObject* quad = GameObject::Create("Quad");
    quad->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveType::QUAD); // faces the camera
    quad->AddComponent<MeshRenderer>()->SetSharedMaterial(red);
    quad->GetTransform()->SetLocalScale(Vector3(8.0f)); // the middle half of the view
    Frame();
    // Size 8 is half the view's height, so 16 units fill 64 pixels, 4 pixels each. The quad, 8
    // units wide, covers 32 pixels in the middle, about 16 to 48: pixel 32 is inside it, 4 and 59
    // are outside.
    const Image image = Picture();
    ExpectPixel(image, 32, 32, 255, 0, 0);
    ExpectPixel(image, 4, 4, 0, 0, 255);
    ExpectPixel(image, 59, 59, 0, 0, 255);

    // Turned away, the single-sided quad is not drawn.
    quad->GetTransform()->SetRotation(Quat::Euler(0.0f, 180.0f, 0.0f));
    Frame();
    ExpectPixel(Picture(), 32, 32, 0, 0, 255);
}

TEST_F(GlRendererTest, OverlayDrawsQuadsTexturesAndTextWithinTheScissor)
{
    auto texture = Keep(std::make_unique<Texture2D>("Green", 2, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            texture->SetPixel(x, y, 0, 255, 0, 255);
    // The callback runs inside Frame() and captures locals by reference, so no frame may be drawn
    // with it once the test body has returned.
    RenderSystem::Get().AddOverlayPass(
        [&](Renderer& r)
        {
            r.SetScissor(PixelRect{0, 0, 32, 64});
            r.DrawQuad(Rect(0.0f, 0.0f, 64.0f, 32.0f), Color::WHITE); // only its left half shows
            r.ClearScissor();
            r.DrawQuad(Rect(0.0f, 40.0f, 16.0f, 16.0f), Color::WHITE, texture);
            r.DrawText("W", Vector2(40.0f, 60.0f), 20.0f, Color::RED);
        });
    Frame(); // no camera: black behind the overlay
    const Image image = Picture();
    ExpectPixel(image, 8, 8, 255, 255, 255);
    ExpectPixel(image, 56, 8, 0, 0, 0);
    ExpectPixel(image, 8, 48, 0, 255, 0);
    // Counts strongly red pixels around the letter instead of testing one, as the exact glyph
    // shape depends on the font. The white and green quads lie outside this region, so nothing
    // else in it can be red; 63 - y turns the height into an image row.
    int red = 0;
    for (int y = 36; y < 64; ++y)
        for (int x = 38; x < 64; ++x)
            red += image.PixelAt(x, 63 - y)[0] > 128;
    EXPECT_GT(red, 20);                                    // the glyph's strokes
    EXPECT_EQ(m_gl->LastFrameStats().overlayDrawCalls, 3); // scissor change, texture change, atlas
}

TEST_F(GlRendererTest, MeshesUploadAgainWhenTheyChange)
{
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(1.0f);
    camera->SetBackgroundColor(Color::BLACK);
    camera->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, -5.0f));
    auto mesh = Keep(std::make_unique<Mesh>("Triangle"));
    // Listed clockwise as the camera sees them, the side that is drawn; the replacement below
    // keeps that order. The view spans -1 to 1, so pixel 12 sits near -0.61 and pixel 52 near
    // 0.64, one in each half.
    mesh->SetVertices({Vector3(-1, -1, 0), Vector3(-1, 1, 0), Vector3(1, -1, 0)}); // lower-left half
    mesh->SetTriangles({0, 1, 2});
    auto white = Keep(std::make_unique<Material>(std::string("Unlit/Color")));
    GameObject* object = GameObject::Create("Triangle");
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(white);
    Frame();
    ExpectPixel(Picture(), 12, 12, 255, 255, 255);
    ExpectPixel(Picture(), 52, 52, 0, 0, 0);
    // Replaces the positions alone and keeps the indices and the mesh object, so the picture
    // changes only if the renderer notices the edit and uploads again.
    mesh->SetVertices({Vector3(1, 1, 0), Vector3(1, -1, 0), Vector3(-1, 1, 0)}); // upper-right half
    Frame();
    ExpectPixel(Picture(), 12, 12, 0, 0, 0);
    ExpectPixel(Picture(), 52, 52, 255, 255, 255);
}

class SdlWindowTest : public Squad::Testing::TestWorld
{
};

TEST_F(SdlWindowTest, WithoutADisplayAWindowFailsSuggestingHeadless)
{
    // Either variable counts as a display even when its value is empty, since only its presence is
    // tested.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "this machine has a display";
    std::string error;
    EXPECT_EQ(SdlWindow::Create(WindowOptions{}, error), nullptr);
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

TEST_F(SdlWindowTest, OffscreenWindowsArePortraitAndHandOnEvents)
{
    WindowOptions options;
    options.offscreen = true;
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::Create(options, error);
    if (!window)
        SQUAD_GL_UNAVAILABLE("no off-screen GL context here (" << error << ")");
    // Width and height were left at the option defaults, so this also pins the default portrait
    // size.
    EXPECT_EQ(window->VideoDriver(), "offscreen");
    EXPECT_EQ(window->Width(), 540);
    EXPECT_EQ(window->Height(), 960);

    std::vector<uint32_t> seen;
    // Holds the id of the recording listener. The other listener captures it by reference and
    // removes that id while the quit event is being handed out, so the user event no longer finds
    // the recorder. On the user event the same id is removed again, which must do no harm.
    int second = 0;
    second = window->AddEventListener([&](const SDL_Event& e) { seen.push_back(e.type); });
    window->AddEventListener([&](const SDL_Event&) { window->RemoveEventListener(second); });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    SDL_PushEvent(&user);
    window->PumpEvents();
    EXPECT_EQ(seen, (std::vector<uint32_t>{SDL_QUIT})); // removed after the first event
    EXPECT_TRUE(Application::IsQuitRequested());
}

} // namespace
