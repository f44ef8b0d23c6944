/*
 * Shared base for the render tests: it attaches a recording renderer, so after Frame() a test can
 * read what each camera was given. The fixture owns the materials it makes, while cameras and
 * shapes are components of game objects created in the test world.
 */
#pragma once
// A test world with a null renderer attached (540 x 960) and helpers that build cameras and
// mesh objects in code.

#include "support/TestWorld.h"

#include "platform/core/Quat.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace RenderTesting
{

using namespace Engine;

class RenderFixture : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        // A derived fixture that wants to run headless must set the renderer to null after calling
        // this SetUp.
        RenderSystem::Get().SetRenderer(&m_renderer);
    }

    // A camera at `position` looking along +Z (or at `target`).
    Camera* MakeCamera(const Vector3& position = Vector3(0.0f), const char* name = "Camera")
    {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition(position);
        return object->AddComponent<Camera>();
    }

    Material* MakeMaterial(const std::string& shader = "Standard", const Color& color = Color::WHITE)
    {
        // Each material has its own allocation, so returned pointers stay valid when the vector
        // grows. Clearing the vector destroys them all.
        m_materials.push_back(std::make_unique<Material>(shader));
        m_materials.back()->SetColor(color);
        return m_materials.back().get();
    }

    MeshRenderer* MakeShape(PrimitiveType type, Material* material, const Vector3& position)
    {
        GameObject* object = GameObject::Create("Shape");
        object->AddComponent<MeshFilter>()->SetPrimitive(type);
        object->GetTransform()->SetPosition(position);
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(material);
        return renderer;
    }

    const NullRenderer::RecordedCamera& OnlyCamera() const
    {
        // A failed expectation does not stop the function, and front() needs an entry, so call
        // this only after a frame with a camera.
        EXPECT_EQ(m_renderer.Cameras().size(), 1u);
        return m_renderer.Cameras().front();
    }

    NullRenderer m_renderer;
    std::vector<std::unique_ptr<Material>> m_materials;
};

} // namespace RenderTesting
