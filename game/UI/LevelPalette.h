#pragma once
// One level's colours: the sky behind the stage (the main camera's background) and the sun's
// colour and strength. LevelPaletteApplier puts them on the scene when a stage has been built.

#include "framework/gameplay/Behaviours/SimplePaletteScriptable.h"
#include "platform/core/Color.h"
#include "platform/scene/Fields.h"

class LevelPalette : public MWGameplay::SimplePaletteScriptable
{
public:
    void Reflect(Engine::Fields& fields) override
    {
        SimplePaletteScriptable::Reflect(fields);
        fields.Field("m_skyColour", m_skyColour);
        fields.Field("m_sunColour", m_sunColour);
        fields.Field("m_sunIntensity", m_sunIntensity);
    }

    Engine::Color m_skyColour{0.53f, 0.72f, 0.86f, 1.0f};
    Engine::Color m_sunColour{1.0f, 0.93f, 0.8f, 1.0f};
    float m_sunIntensity = 1.0f;
};
