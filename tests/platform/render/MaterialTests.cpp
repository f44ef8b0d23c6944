/*
 * Checks how material properties are stored and how a mesh renderer chooses between a shared
 * material, its own copy and the default. GetSharedMaterial() hands out the shared object, while
 * GetMaterial() and GetMaterials() make a copy per slot on first use, and from then on
 * DrawnMaterial() returns that copy. The last test follows a property set on such a copy through
 * Frame() into the recorded batch.
 */
#include "RenderFixture.h"

using namespace RenderTesting;

namespace
{
class MaterialTest : public RenderFixture
{
};

TEST_F(MaterialTest, PropertiesByNameAndIdAreOneProperty)
{
    Material paint("Shader Graphs/PaintShader");
    EXPECT_EQ(paint.Kind(), ShaderKind::PAINT);
    EXPECT_TRUE(paint.HasProperty("_FillAmount"));
    EXPECT_EQ(paint.GetFloat("_FillAmount"), 0.0f); // unset: 0, no error
    paint.SetFloat("_FillAmount", 1.4f);            // past 1 is kept (the shader clamps)
    EXPECT_EQ(paint.GetFloat(Shader::PropertyToID("_FillAmount")), 1.4f);
    paint.SetFloat(Shader::PropertyToID("_FillAmount"), 0.5f);
    EXPECT_EQ(paint.GetFloat("_FillAmount"), 0.5f);
    // Writes by name and by id landed in one entry, not two.
    EXPECT_EQ(paint.Floats().size(), 1u);

    // "_Color" and "_BaseColor" are the main colour.
    paint.SetColor("_BaseColor", Color::RED);
    EXPECT_EQ(paint.GetColor(), Color::RED);
    EXPECT_EQ(paint.GetColor("_Color"), Color::RED);
    // The main colour is kept apart from the table of named colours, so setting it through an
    // alias adds no entry there.
    EXPECT_TRUE(paint.Colors().empty());

    Material plain("Standard");
    EXPECT_FALSE(plain.HasProperty("_FillAmount"));
    EXPECT_FALSE(plain.HasProperty(""));
    plain.SetFloat("_Glossiness", 0.2f);
    // The shader name alone does not decide this: a property also counts as present once it has
    // been set.
    EXPECT_TRUE(plain.HasProperty("_Glossiness"));
    EXPECT_EQ(Shader::PropertyName(Shader::PropertyToID("_Glossiness")), "_Glossiness");
}

TEST_F(MaterialTest, UnknownShadersKeepTheirNameAndWarnOnce)
{
    Material a("Custom/Toon");
    Material b("Custom/Toon");
    EXPECT_EQ(a.ShaderName(), "Custom/Toon");
    EXPECT_EQ(a.Kind(), ShaderKind::LIT);
    // Two materials on the same unknown shader give a single warning, and both fall back to lit
    // drawing.
    EXPECT_EQ(m_log.Count(LogSeverity::WARNING), 1u);
    EXPECT_TRUE(m_log.Contains("Custom/Toon"));
    EXPECT_EQ(Shader::Find("Custom/Toon"), nullptr);
    ASSERT_NE(Shader::Find("Hidden/Internal-Colored"), nullptr);
    EXPECT_TRUE(Material(Shader::Find("Hidden/Internal-Colored")).IsTransparent());
}

TEST_F(MaterialTest, GetMaterialGivesTheRendererItsOwnCopyOnce)
{
    Material* shared = MakeMaterial("Shader Graphs/PaintShader", Color::GREEN);
    shared->SetFloat("_FillAmount", 0.25f);
    MeshRenderer* first = MakeShape(PrimitiveType::CUBE, shared, Vector3(0.0f));
    MeshRenderer* second = MakeShape(PrimitiveType::CUBE, shared, Vector3(2.0f, 0.0f, 0.0f));

    EXPECT_EQ(first->GetSharedMaterial(), shared); // no copy
    EXPECT_FALSE(first->HasInstance(0));
    Material* own = first->GetMaterial();
    ASSERT_NE(own, shared);
    EXPECT_EQ(first->GetMaterial(), own); // made once
    EXPECT_EQ(own->Name(), shared->Name() + " (Instance)");
    EXPECT_EQ(own->GetFloat("_FillAmount"), 0.25f);
    EXPECT_EQ(own->ShaderName(), "Shader Graphs/PaintShader");

    // Writes to the copy must not leak back into the shared material, which the second renderer
    // still draws.
    own->SetFloat("_FillAmount", 1.0f);
    EXPECT_EQ(shared->GetFloat("_FillAmount"), 0.25f);
    EXPECT_EQ(first->DrawnMaterial(0), own);
    EXPECT_EQ(second->DrawnMaterial(0), shared);

    // Changing the shared material reaches the renderers that share it, not the copy.
    shared->SetColor(Color::BLUE);
    EXPECT_EQ(second->DrawnMaterial(0)->GetColor(), Color::BLUE);
    EXPECT_EQ(own->GetColor(), Color::GREEN);

    // A new shared material drops the copy; the old copy's handle reads null.
    const Ref<Material> ownHandle(own);
    // Assigning the same shared material again is enough to destroy the copy, so the raw pointer
    // must not be used after this line.
    first->SetSharedMaterial(shared);
    EXPECT_FALSE(ownHandle);
    EXPECT_EQ(first->DrawnMaterial(0), shared);

    // Copies die with their renderer.
    const Ref<Material> secondCopy(second->GetMaterial());
    DestroyImmediate(second->GetGameObject());
    EXPECT_FALSE(secondCopy);
}

TEST_F(MaterialTest, EmptyOrDestroyedSlotsDrawTheDefaultAndHaveNoCopy)
{
    Material* doomed = MakeMaterial();
    MeshRenderer* renderer = MakeShape(PrimitiveType::CUBE, doomed, Vector3(0.0f));
    // Setting slot 2 grows the list to three slots and leaves a gap at 1. The gap is drawn with
    // the default, but asking for its material gives null instead of a copy of the default.
    renderer->SetSharedMaterial(2, doomed); // slot 1 stays empty
    EXPECT_EQ(renderer->MaterialCount(), 3u);
    EXPECT_EQ(renderer->DrawnMaterial(1), Material::Default());
    EXPECT_EQ(renderer->GetMaterial(1), nullptr);
    // Destroys the material that slots 0 and 2 refer to. They read null from here on and draw the
    // default, as an empty slot does.
    m_materials.clear();
    EXPECT_EQ(renderer->GetSharedMaterial(0), nullptr);
    EXPECT_EQ(renderer->DrawnMaterial(0), Material::Default());
    std::vector<Material*> copies;
    // The result keeps one entry per slot, nulls included, so its indices still match the slots.
    renderer->GetMaterials(copies);
    EXPECT_EQ(copies, (std::vector<Material*>{nullptr, nullptr, nullptr}));
}

TEST_F(MaterialTest, FillAmountOfTheGamesTankReachesTheDrawnBatch)
{
    MakeCamera(Vector3(0.0f, 0.0f, -5.0f));
    Material* shared = MakeMaterial("Shader Graphs/PaintShader");
    MeshRenderer* tank = MakeShape(PrimitiveType::CUBE, shared, Vector3(0.0f));
    // What the game does: every material of the renderer on the paint shader gets the fill.
    std::vector<Material*> materials;
    // This makes the copies, so the fill set below lands on them and the shared material stays at
    // 0.
    tank->GetMaterials(materials);
    for (Material* m : materials)
        if (m->ShaderName() == "Shader Graphs/PaintShader")
            m->SetFloat("_FillAmount", 7.0f / 5.0f);
    Frame();
    ASSERT_EQ(OnlyCamera().opaque.size(), 1u);
    const Material* drawn = OnlyCamera().opaque[0].material;
    // The batch holds the copy itself, so the fill of 7 / 5 = 1.4 arrives unclamped.
    EXPECT_EQ(drawn, materials[0]);
    EXPECT_FLOAT_EQ(drawn->GetFloat("_FillAmount"), 1.4f);
    EXPECT_EQ(shared->GetFloat("_FillAmount"), 0.0f);
}

} // namespace
