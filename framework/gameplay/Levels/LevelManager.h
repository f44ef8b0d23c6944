#pragma once
// Loads the scenes of the current stage (the level and stage the progress manager names)
// through the scene handler, unloads them again, and answers the game manager's questions about
// the current stage.
//
// Saved indices are outside input: a negative level or a stage past the level's stage count is
// put back in range (and saved so) before the load, with a warning.

#include "framework/core/Utils/MonoSingleton.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class LevelManager : public MWCore::Utils::MonoSingleton<LevelManager>
{
public:
    using Action = std::function<void()>;

    // Calls back once the stage's scenes are loaded (in a later frame).
    void LoadCurrentStage(Action callback);
    // Unloads the last loaded stage and calls back when done. With no stage loaded (none yet,
    // or already unloaded) it does nothing and never calls back, and says so in the log.
    void UnloadLastStage(Action callback);

    int32_t ReturnCurrentlevel() const;
    int32_t ReturnCurrentStage() const;
    bool IsLastStage() const;
    int32_t CurrentLevelSize() const;

    // The key of the stage loaded last and not unloaded since; none before the first load.
    const std::optional<std::string>& LoadedScenarioKey() const { return m_loadedScenarioKey; }

protected:
    void Init() override {}

private:
    void KeepSavedIndicesInRange() const;

    std::optional<std::string> m_loadedScenarioKey;
};
