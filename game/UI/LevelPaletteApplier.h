#pragma once
// Colours each level after its palette: when a stage has been built (LevelGeneratedEvent) it
// asks the SimplePaletteManager for the current level's palette and, when that is a
// LevelPalette, gives the main camera its sky and m_sun its colour and strength.

#include "platform/render/Light.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <cstdint>

class LevelPalette;

class LevelPaletteApplier : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    // Puts the palette of `levelIndex` on the scene; false when there is none to put.
    bool ApplyLevel(int32_t levelIndex);
    void OnStageBuilt();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Light> m_sun;
    bool m_subscribed = false;
};
