/*
 * Gathers colliders once and then, on each update, hands the ones that pass the filters to
 * ColliderRenderUtility. The list is a snapshot, while the enabled flag, layer and colours are
 * read at draw time, so changing those needs no new collection.
 */
#include "framework/gameplay/DebugDraw/ColliderRenderer.h"

#include "framework/gameplay/DebugDraw/ColliderRenderUtility.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

namespace MWGameplay
{

void ColliderRenderer::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_layers", m_layers);
    fields.Field("m_color", m_color);
    fields.Field("m_triggerColor", m_triggerColor);
}

void ColliderRenderer::Awake()
{
    // What an editor would do when the fields are first set.
    Inisialise(m_layers, m_color, m_triggerColor);
}

void ColliderRenderer::Inisialise(int32_t layers, const Engine::Color& color,
                                  const Engine::Color& triggerColor)
{
    m_layers = layers;
    m_color = color;
    m_triggerColor = triggerColor;
    std::vector<Engine::Collider*> found;
    // This list is separate from the member because the search yields raw pointers while the
    // member holds Ref handles.
    GetGameObject()->GetComponentsInChildren<Engine::Collider>(found, true);
    m_colliders.assign(found.begin(), found.end());
}

void ColliderRenderer::Update()
{
    for (const Engine::Ref<Engine::Collider>& ref : m_colliders)
    {
        // A handle can come back null, so it is tested before the enabled flag and layer are read.
        const Engine::Collider* collider = ref.Get();
        if (collider && collider->Enabled() &&
            Engine::LayerMask::Contains(m_layers, collider->GetGameObject()->Layer()))
            ColliderRenderUtility::RenderCollider(collider, m_color, m_triggerColor);
    }
}

} // namespace MWGameplay
