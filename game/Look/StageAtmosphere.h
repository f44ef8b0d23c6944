#pragma once
// The light and air of a stage: its ambient light and its fog, set when the stage comes up. The
// fog takes the colour of the sky behind the stage (the main camera's background, which the
// level's palette sets), kept in step every frame, so that the ground fades into the sky at the
// far edge instead of ending at a hard line or showing the next stage waiting beyond it.

#include "platform/render/RenderSettings.h"
#include "platform/scene/Behaviour.h"

class StageAtmosphere : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    const Engine::RenderSettingsRecord& Lighting() const { return m_lighting; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    // Sets the scene-wide lighting, its fog in the sky's colour when asked.
    void Apply();

    Engine::RenderSettingsRecord m_lighting;
    bool m_fogTakesSkyColor = true;
};
