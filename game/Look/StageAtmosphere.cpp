#include "game/Look/StageAtmosphere.h"

#include "platform/render/Camera.h"
#include "platform/scene/Fields.h"

void StageAtmosphere::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_lighting", m_lighting);
    fields.Field("m_fogTakesSkyColor", m_fogTakesSkyColor);
}

void StageAtmosphere::Start()
{
    Apply();
}

void StageAtmosphere::LateUpdate()
{
    // The sky may change after the stage came up (a palette applied once the stage is built).
    if (!m_fogTakesSkyColor)
        return;
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera && camera->BackgroundColor() != Engine::RenderSettings::Current().fogColor)
        Apply();
}

void StageAtmosphere::Apply()
{
    if (m_fogTakesSkyColor)
        if (const Engine::Camera* camera = Engine::Camera::Main())
            m_lighting.fogColor = camera->BackgroundColor();
    Engine::RenderSettings::Set(m_lighting);
}
