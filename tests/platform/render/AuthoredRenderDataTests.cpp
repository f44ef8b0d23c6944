// The rendering components' authored fields: read from JSON under their names, kept by
// Instantiate's copy, and registered for scenes.

#include "RenderFixture.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/JsonFieldReader.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/World.h"

using namespace RenderTesting;

namespace
{
// The JSON below names no other object or asset.
class NoReferences final : public JsonReferences
{
public:
    // A null literal is enough here: the resolver is handed to JsonFieldReader::Read alone, which
    // fills fields from JSON.
    nlohmann::json WriteObject(ObjectId) override { return nullptr; }
    bool ReadObject(const nlohmann::json&, const ObjectField&, std::string& error) override
    {
        // Fails with a message rather than reporting success with the field untouched, so a
        // reference that slips into a test's JSON is not taken for a resolved one.
        error = "no references here";
        return false;
    }
    nlohmann::json WriteAsset(const AssetField&) override { return nullptr; }
    bool ReadAsset(const nlohmann::json&, const AssetField&, std::string& error) override
    {
        error = "no assets here";
        return false;
    }
};

// Adds a way to push JSON into an object; the world, the captured log and helpers such as
// MakeShape come from RenderFixture.
class AuthoredRenderDataTest : public RenderFixture
{
protected:
    // Works for any type with a Reflect(Fields&) member, so components, materials and meshes take
    // the same path: the reader gets the parsed JSON and a callback through which the target lists
    // its fields. Malformed JSON text makes nlohmann's parse throw instead of returning false;
    // false stands for what the reader itself turns down, with the reason in error.
    template <class T> bool Read(T& target, const char* json, std::string& error)
    {
        NoReferences references;
        return JsonFieldReader::Read(
            nlohmann::json::parse(json), references, [&](Fields& f) { target.Reflect(f); }, error);
    }
};

TEST_F(AuthoredRenderDataTest, ComponentsReadTheirFieldsAndKeepThemUsable)
{
    GameObject* object = GameObject::Create("Authored");
    object->SetActive(false);
    ParticleSystem* particles = object->AddComponent<ParticleSystem>();
    std::string error;
    // Mixes valid values with unusable ones (a negative duration and burst count), and the read
    // must still succeed. The seed 4000000000 is above the signed 32-bit maximum of 2147483647 but
    // fits an unsigned one, so a detour through int would show up below.
    ASSERT_TRUE(Read(*particles,
                     R"({"m_looping": false, "m_duration": -4, "m_shape": "SPHERE", "m_maxParticles": 20,
                         "m_bursts": [{"time": 0.5, "count": -3, "cycles": 2}], "m_stopAction": "DISABLE",
                         "m_startSpeed": {"min": 1, "max": 2}, "m_randomSeed": 4000000000})",
                     error))
        << error;
    const ParticleSettings& s = particles->Settings();
    EXPECT_FALSE(s.looping);
    EXPECT_GT(s.duration, 0.0f); // kept usable
    EXPECT_EQ(s.shape, ParticleShape::SPHERE);
    ASSERT_EQ(s.bursts.size(), 1u);
    // The count of -3 is raised to 0 while cycles keeps its authored 2: a bad value is corrected
    // in place and the burst stays in the list.
    EXPECT_EQ(s.bursts[0].count, 0);
    EXPECT_EQ(s.bursts[0].cycles, 2);
    EXPECT_EQ(s.stopAction, ParticleStopAction::DISABLE);
    EXPECT_EQ(s.startSpeed.max, 2.0f);
    EXPECT_EQ(s.randomSeed, 4000000000u);

    Camera* camera = object->AddComponent<Camera>();
    // A field of view of 500 is brought down to the lens maximum, not rejected, so this read
    // returns true as well.
    ASSERT_TRUE(Read(*camera,
                     R"({"m_fieldOfView": 500, "m_orthographic": true, "m_rect": {"x": 0.5, "width": 0.5},
                                  "m_clearFlags": "DEPTH", "m_backgroundColor": "#FF0000"})",
                     error))
        << error;
    EXPECT_EQ(camera->FieldOfView(), CameraLens::MAX_FIELD_OF_VIEW);
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_EQ(camera->ViewportRect(), Rect(0.5f, 0.0f, 0.5f, 1.0f)); // unnamed parts keep their value
    EXPECT_EQ(camera->ClearFlags(), CameraClearFlags::DEPTH);

    Material material;
    ASSERT_TRUE(Read(material, R"({"m_shader": "Shader Graphs/PaintShader", "m_color": [1, 0, 0],
                                   "m_floats": [{"name": "_FillAmount", "value": 0.75}]})",
                     error))
        << error;
    // The JSON gives the shader by name alone; the kind follows from that name.
    EXPECT_EQ(material.Kind(), ShaderKind::PAINT);
    EXPECT_EQ(material.GetFloat("_FillAmount"), 0.75f);

    Mesh mesh("Authored");
    EXPECT_TRUE(Read(
        mesh, R"({"m_vertices": [[0,0,0],[0,1,0],[1,0,0]], "m_subMeshes": [{"m_indices": [0,1,2]}]})", error))
        << error;
    EXPECT_EQ(mesh.TriangleCount(), 1u);
    EXPECT_EQ(mesh.Normals().size(), 3u); // made when not authored
    // Empties the log so that the error looked for below can come only from the second read.
    m_log.Clear();
    // With one vertex, 0 is the only valid index, so 1 and -2 both point at nothing. The read
    // itself succeeds; the mesh logs the error under its own name and ends with no triangles, the
    // one from the first read included.
    EXPECT_TRUE(Read(mesh, R"({"m_vertices": [[0,0,0]], "m_subMeshes": [{"m_indices": [0,1,-2]}]})", error));
    EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, "Mesh 'Authored'"));
    EXPECT_EQ(mesh.TriangleCount(), 0u);

    // The misspelling is intended: an unknown name must fail the read and be quoted in the error.
    // Spelled correctly, this would be a valid read and the test would fail.
    EXPECT_FALSE(Read(*camera, R"({"m_fieldOfVeiw": 30})", error));
    EXPECT_NE(error.find("m_fieldOfVeiw"), std::string::npos);
}

TEST_F(AuthoredRenderDataTest, InstantiateCopiesTheAuthoredFields)
{
    Material* shared = MakeMaterial();
    MeshRenderer* renderer = MakeShape(PrimitiveType::CAPSULE, shared, Vector3(0.0f));
    renderer->SetCastShadows(false);
    GameObject* original = renderer->GetGameObject();
    LineRenderer* line = original->AddComponent<LineRenderer>();
    const Vector3 points[] = {Vector3(0.0f), Vector3(1.0f, 2.0f, 3.0f)};
    line->SetPositions(points);
    // The width runs from 2 at the start to 0.5 at the end, so WidthAt(1) tells a copied curve
    // from one constant width.
    line->SetWidthCurve(AnimationCurve::Linear(0.0f, 2.0f, 1.0f, 0.5f));
    ParticleSystem* particles = original->AddComponent<ParticleSystem>();
    particles->Settings().bursts = {ParticleBurst{0.25f, 7, 1, 0.01f}};
    particles->Settings().simulationSpace = ParticleSimulationSpace::WORLD;
    particles->SetSharedMaterial(shared);
    Light* light = original->AddComponent<Light>();
    light->SetColor(Color::CYAN);
    light->SetShadows(LightShadows::HARD);

    GameObject* copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    // Mesh and material are compared by pointer: the copy has to refer to the same assets, not to
    // duplicates of them.
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->SharedMesh(), Mesh::Primitive(PrimitiveType::CAPSULE));
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->GetSharedMaterial(), shared);
    EXPECT_FALSE(copy->GetComponent<MeshRenderer>()->CastShadows());
    const LineRenderer* copiedLine = copy->GetComponent<LineRenderer>();
    EXPECT_EQ(copiedLine->Positions(), line->Positions());
    EXPECT_FLOAT_EQ(copiedLine->WidthAt(1.0f), 0.5f);
    const ParticleSystem* copiedParticles = copy->GetComponent<ParticleSystem>();
    ASSERT_EQ(copiedParticles->Settings().bursts.size(), 1u);
    EXPECT_EQ(copiedParticles->Settings().bursts[0].count, 7);
    EXPECT_EQ(copiedParticles->Settings().simulationSpace, ParticleSimulationSpace::WORLD);
    EXPECT_EQ(copiedParticles->SharedMaterial(), shared);
    EXPECT_EQ(copy->GetComponent<Light>()->GetColor(), Color::CYAN);
    EXPECT_EQ(copy->GetComponent<Light>()->Shadows(), LightShadows::HARD);
    // One for the original and one for its copy. The line and particle components on both objects
    // do not add to this count.
    EXPECT_EQ(RenderSystem::Get().MeshRendererCount(), 2u);
}

TEST_F(AuthoredRenderDataTest, ComponentsAreRegisteredUnderTheirNames)
{
    // Called twice on purpose: a repeated registration must leave the names findable and log no
    // error, which the last check confirms.
    RegisterRenderComponents();
    RegisterRenderComponents();
    for (const char* name :
         {"Camera", "Light", "MeshFilter", "MeshRenderer", "LineRenderer", "ParticleSystem"})
        EXPECT_NE(ComponentRegistry::Find(name), nullptr) << name;
    EXPECT_EQ(m_log.Count(LogSeverity::ERROR), 0u);
}

} // namespace
