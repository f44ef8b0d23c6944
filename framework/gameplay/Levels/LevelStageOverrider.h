#pragma once
// Debug aid: at the first scene load after a level order manager exists, sets the saved level
// and stage to the first (level, stage) whose scenes include debugScene, then removes its own
// object. It survives scene loads until then.
//
// A level manager that offers ISceneToClientId first translates debugScene; one that offers
// none (the game's) ends the overrider without touching the progress. A scene that no stage
// holds leaves the progress as it was.
//
// It rewrites the player's saved progress, so it belongs in debug content only; it logs a
// warning whenever it does.

#include "platform/assets/SceneManager.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace MWGameplay
{

class LevelOrderManager;

class LevelStageOverrider : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    const std::string& DebugScene() const { return debugScene; }
    void SetDebugScene(std::string scene) { debugScene = std::move(scene); }

    // The first (level, stage) whose scenes include the scene, searching level by level.
    static std::optional<std::pair<int32_t, int32_t>> FindStage(const LevelOrderManager& order,
                                                                const std::string& scene);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(Engine::Scene scene);
    void Apply();

    std::string debugScene;
    // Never set: the lookup goes through ISceneToClientId instead.
    std::function<std::string(const std::string&)> m_levelManager_ClientIdToScene;
    bool m_subscribed = false;
};

} // namespace MWGameplay
