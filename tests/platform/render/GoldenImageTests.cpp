// Renders a fixed scene off screen with the GL backend (meshes of every primitive, instanced
// units, a paint material part filled, shadows and fog, a line, particles frozen at a fixed
// time, gizmos, and 2D text, images and a clipped bar over it) and compares the picture with the
// committed PNG. On a mismatch the test writes the picture and a difference image next to the
// build's test output and names them. SQUAD_UPDATE_GOLDEN=1 rewrites the committed PNG.

#include "GlFixture.h"

#include "platform/core/Quat.h"
#include "platform/render/Camera.h"
#include "platform/render/Gizmos.h"
#include "platform/render/ImageComparison.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture2D.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/SdlWindow.h"
#include "platform/scene/Transform.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace Engine;

namespace
{
// The picture has to match the committed PNG in size, so changing either number means rewriting
// that file.
constexpr int32_t WIDTH = 360;
constexpr int32_t HEIGHT = 640;
// A pixel counts as different beyond this channel difference; the test fails when more than
// this share of the pixels differ (room for rounding differences between GPU drivers' builds).
constexpr int32_t CHANNEL_TOLERANCE = 24;
// Of the 360 x 640 = 230400 pixels, at most 230 may differ.
constexpr double DIFFERING_SHARE = 0.001;

// The same path serves for comparing and for rewriting, so an update changes the file in the test
// data directory itself.
const std::string GOLDEN = std::string(SQUAD_TEST_DATA_DIR) + "/golden/render_scene.png";

// Builds the scene from fixed values only, so that every run draws the same picture. The world,
// the overlay and the gizmos are prepared by separate helpers, and a single Frame() then draws
// them together.
class GoldenImageTest : public RenderTesting::GlFixture
{
protected:
    // Called by the fixture's SetUp(), when the object is fully constructed, so this override
    // decides the window's size.
    Vector2 WindowSize() const override { return Vector2(WIDTH, HEIGHT); }

    // The fixture keeps ownership; the returned pointer stays valid until TearDown() has destroyed
    // the scene.
    Material* MakeMaterial(const char* shader, const Color& color)
    {
        Material* material = Keep(std::make_unique<Material>(std::string(shader)));
        material->SetColor(color);
        return material;
    }

    // Names the object after its primitive type. The angles are in degrees, and the material may
    // be shared between shapes.
    GameObject* Shape(PrimitiveType type, Material* material, const Vector3& position, const Vector3& scale,
                      const Vector3& euler = Vector3(0.0f))
    {
        GameObject* object =
            GameObject::Create(EnumNames<PrimitiveType>::Table().NameOf(static_cast<int64_t>(type)));
        object->AddComponent<MeshFilter>()->SetPrimitive(type);
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        object->GetTransform()->SetPosition(position);
        object->GetTransform()->SetLocalScale(scale);
        object->GetTransform()->SetRotation(Quat::Euler(euler));
        return object;
    }

    void BuildScene()
    {
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
        Camera* camera = cameraObject->AddComponent<Camera>();
        camera->SetFieldOfView(50.0f);
        cameraObject->GetTransform()->SetPosition(Vector3(0.0f, 11.0f, -12.0f));
        // Needs the position set above, as the direction is worked out from where the camera
        // stands.
        cameraObject->GetTransform()->LookAt(Vector3(0.0f, 0.0f, 3.0f));

        GameObject* sun = GameObject::Create("Sun");
        sun->AddComponent<Light>()->SetShadows(LightShadows::SOFT);
        sun->GetTransform()->SetRotation(Quat::Euler(50.0f, -35.0f, 0.0f));

        RenderSettingsRecord settings;
        // The point the camera looks at is about 18.6 units away (11 down and 15 along), nearer
        // than the fog's start at 25, so the middle of the scene stays clear and the distance
        // fades.
        settings.fog = true;
        settings.fogStartDistance = 25.0f;
        settings.fogEndDistance = 70.0f;
        RenderSettings::Set(settings);

        Material* ground = MakeMaterial("Standard", Color(0.56f, 0.72f, 0.45f));
        Material* squad = MakeMaterial("Standard", Color(0.2f, 0.45f, 0.9f));
        Material* enemy = MakeMaterial("Standard", Color(0.9f, 0.3f, 0.25f));
        Material* prop = MakeMaterial("Unlit/Color", Color(0.95f, 0.85f, 0.3f));
        Material* tank = MakeMaterial("Shader Graphs/PaintShader", Color(0.45f, 0.5f, 0.42f));
        tank->SetFloat("_FillAmount", 0.6f);
        // The one material given an alpha below 1, for a quad that stands in front of other
        // shapes.
        Material* ghost = MakeMaterial("Hidden/Internal-Colored", Color(1.0f, 1.0f, 1.0f, 0.35f));

        Shape(PrimitiveType::PLANE, ground, Vector3(0.0f, 0.0f, 6.0f), Vector3(3.0f, 1.0f, 4.0f));
        // The capsules share a mesh and a material, which lets them be drawn together, while each
        // has its own transform: x runs -3, -1.7, -0.4, 0.9 and each is turned 20 degrees further
        // than the one before.
        for (int i = 0; i < 4; ++i) // one instanced batch
            Shape(PrimitiveType::CAPSULE, squad, Vector3(-3.0f + i * 1.3f, 1.0f, -1.0f), Vector3(0.8f),
                  Vector3(0.0f, 20.0f * i, 0.0f));
        Shape(PrimitiveType::CUBE, enemy, Vector3(3.5f, 0.6f, 6.0f), Vector3(1.2f),
              Vector3(0.0f, 30.0f, 0.0f));
        Shape(PrimitiveType::SPHERE, enemy, Vector3(-3.5f, 1.0f, 7.0f), Vector3(2.0f));
        Shape(PrimitiveType::CYLINDER, prop, Vector3(0.5f, 1.0f, 11.0f), Vector3(1.0f));
        Shape(PrimitiveType::CUBE, tank, Vector3(0.0f, 1.25f, 3.0f), Vector3(2.6f, 2.5f, 3.4f),
              Vector3(0, -15, 0));
        Shape(PrimitiveType::QUAD, ghost, Vector3(3.0f, 2.5f, 0.5f), Vector3(2.0f),
              Vector3(0.0f, -20.0f, 0.0f));

        GameObject* path = GameObject::Create("Path");
        LineRenderer* line = path->AddComponent<LineRenderer>();
        // The points lie 0.05 above the ground plane at height 0; at the same height the two
        // surfaces would compete for the same depth and flicker between pixels.
        const Vector3 points[] = {Vector3(-4.0f, 0.05f, 1.0f), Vector3(-1.5f, 0.05f, 4.0f),
                                  Vector3(1.0f, 0.05f, 8.0f), Vector3(4.5f, 0.05f, 9.0f)};
        line->SetPositions(points);
        line->SetStartWidth(0.35f);
        line->SetEndWidth(0.1f);
        line->SetStartColor(Color(1.0f, 1.0f, 1.0f, 0.9f));
        line->SetEndColor(Color(1.0f, 0.6f, 0.1f, 0.9f));

        GameObject* burst = GameObject::Create("Burst");
        burst->GetTransform()->SetPosition(Vector3(3.5f, 1.5f, 6.0f));
        ParticleSystem* particles = burst->AddComponent<ParticleSystem>();
        ParticleSettings& s = particles->Settings();
        s.looping = false;
        s.duration = 1.0f;
        // No steady emission and no looping: the 40 particles of the burst at time 0 are all there
        // are.
        s.rateOverTime = 0.0f;
        s.bursts = {ParticleBurst{0.0f, 40, 1, 0.01f}};
        s.shape = ParticleShape::SPHERE;
        s.shapeRadius = 0.3f;
        s.startSpeed = ParticleRange(2.0f, 5.0f);
        s.startSize = ParticleRange(0.25f, 0.5f);
        // Even the shortest life, 1 second, is longer than the 0.4 seconds simulated below, so no
        // particle has died. They are between about 27 % and 40 % through their lives, partway to
        // the colour and size at death.
        s.startLifetime = ParticleRange(1.0f, 1.5f);
        s.startColor = Color(1.0f, 0.75f, 0.2f, 1.0f);
        s.colorAtDeath = Color(1.0f, 0.2f, 0.1f, 0.0f);
        s.sizeAtDeath = 0.3f;
        s.gravityModifier = 0.5f;
        // Speed, size and lifetime are drawn at random from the ranges above; a fixed seed repeats
        // the same draws in each run.
        s.randomSeed = 1234;
        // Comes after the settings because it runs with them, and steps by a given time instead of
        // following the clock.
        particles->Simulate(0.4f);

        Gizmos::SetEnabled(true);
    }

    // The colour set last applies to the shapes that follow, so it is set before each one. Both
    // outlines share their centres with the enemy cube and sphere placed in BuildScene().
    void DrawGizmos()
    {
        Gizmos::SetColor(Color::CYAN);
        Gizmos::DrawWireCube(Vector3(3.5f, 0.6f, 6.0f), Vector3(1.8f));
        Gizmos::SetColor(Color::MAGENTA);
        Gizmos::DrawWireSphere(Vector3(-3.5f, 1.0f, 7.0f), 1.3f);
    }

    void AddOverlay()
    {
        m_checker = Keep(std::make_unique<Texture2D>("Checker", 8, 8));
        // The 8 x 8 texture is drawn 64 pixels wide, 8 pixels per texel; point filtering keeps the
        // squares' edges hard, where smoothing would blend neighbours.
        m_checker->SetFilter(FilterMode::POINT);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
            {
                // Even sums are light, so (0, 0) is light and (1, 0) dark.
                const bool light = (x + y) % 2 == 0;
                m_checker->SetPixel(x, y, light ? 250 : 40, light ? 250 : 90, light ? 250 : 160, 255);
            }
        // The callback runs when the frame is drawn, not here, and reads m_checker through this.
        // Heights count from the bottom, so the panel at h - 70 is a band along the top edge.
        RenderSystem::Get().AddOverlayPass(
            [this](Renderer& r)
            {
                const float w = static_cast<float>(r.Width());
                const float h = static_cast<float>(r.Height());
                r.DrawQuad(Rect(0.0f, h - 70.0f, w, 70.0f), Color(0.1f, 0.12f, 0.18f, 0.75f));
                r.DrawText("Stage 3 — Hostages 2/5", Vector2(16.0f, h - 14.0f), 24.0f, Color::WHITE);
                // Accented Latin and Cyrillic letters bring multi-byte UTF-8 text into the
                // picture.
                r.DrawText("Ünïcödé ÅØ Привет", Vector2(16.0f, h - 44.0f), 16.0f, Color(1.0f, 0.85f, 0.3f));
                r.DrawQuad(Rect(16.0f, 16.0f, 64.0f, 64.0f), Color::WHITE, m_checker);
                // A bar filled 60 %: the full bar drawn through a scissor.
                r.DrawQuad(Rect(96.0f, 30.0f, 240.0f, 24.0f), Color(0.0f, 0.0f, 0.0f, 0.5f));
                // 144 is 60 % of the bar's 240 pixels, so the green ends at x = 240 and the dark
                // backing shows from there to 336.
                r.SetScissor(PixelRect{96, 30, 144, 24});
                r.DrawQuad(Rect(96.0f, 30.0f, 240.0f, 24.0f), Color(0.3f, 0.85f, 0.4f, 1.0f));
                r.ClearScissor();
                // The bar's middle is 96 + 240 / 2 = 216, and starting half the text's width to
                // the left centres the label. It is drawn after the scissor is cleared, or its
                // right part could be cut at x = 240.
                const Vector2 size = r.MeasureText("60%", 18.0f);
                r.DrawText("60%", Vector2(216.0f - size.x * 0.5f, 51.0f), 18.0f, Color::WHITE);
            });
    }

    // Not an owner: Keep holds the texture, and this pointer is there for the overlay callback.
    Texture2D* m_checker = nullptr;
};

TEST_F(GoldenImageTest, FixedSceneMatchesTheCommittedPicture)
{
    // Everything has to be in place before Frame(), as one frame supplies the whole picture.
    BuildScene();
    AddOverlay();
    DrawGizmos();
    Frame();
    ASSERT_EQ(m_gl->LastFrameStats().cameras, 1);

    Image actual;
    ASSERT_TRUE(m_gl->ReadPixels(actual));
    // Checked before the update branch, so a picture of the wrong size never replaces the
    // committed one.
    ASSERT_EQ(actual.Width(), WIDTH);
    ASSERT_EQ(actual.Height(), HEIGHT);

    std::string error;
    // Any value other than exactly 1 leaves the comparison on. After rewriting, the test ends as
    // skipped, not passed, because nothing was compared.
    if (const char* update = std::getenv("SQUAD_UPDATE_GOLDEN"); update && std::string(update) == "1")
    {
        ASSERT_TRUE(actual.SavePng(GOLDEN, error)) << error;
        GTEST_SKIP() << "rewrote " << GOLDEN;
    }
    Image expected;
    ASSERT_TRUE(Image::LoadPng(GOLDEN, expected, error)) << error << " (SQUAD_UPDATE_GOLDEN=1 writes it)";

    const ImageComparison comparison = ImageComparison::Compare(expected, actual, CHANNEL_TOLERANCE);
    // The sizes are tested first, as a share of differing pixels means something only between
    // pictures of equal size.
    if (comparison.SizesMatch() && comparison.DifferingFraction() <= DIFFERING_SHARE)
        return;
    // The working directory of the run; a later mismatch there writes to the same two names again.
    const std::filesystem::path out = std::filesystem::current_path();
    const std::string actualPath = (out / "render_scene.actual.png").string();
    const std::string diffPath = (out / "render_scene.diff.png").string();
    actual.SavePng(actualPath, error);
    // Pictures of different sizes have no pixel-by-pixel difference to save.
    if (comparison.SizesMatch())
        comparison.Difference().SavePng(diffPath, error);
    FAIL() << "the picture differs from " << GOLDEN << ": " << comparison.DifferingPixels() << " pixels ("
           << comparison.DifferingFraction() * 100.0 << " %, largest channel difference "
           << comparison.MaxChannelDifference() << "); wrote " << actualPath << " and " << diffPath
           << " (device: " << m_gl->DeviceDescription() << ")";
}

} // namespace
