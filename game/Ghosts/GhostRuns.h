#pragma once
// Sets up the ghost runs of a game: the object that keeps the ghost manager, the recorder of
// the squad leader's runs and the director of the ghost leader, kept across scene loads. The
// program calls Start once the main scene has loaded and the data folder is known
// (GhostManager::SetDataFolder).

namespace Engine
{
class GameObject;
}

class GhostRuns
{
public:
    GhostRuns() = delete;

    static constexpr const char* OBJECT_NAME = "Ghosts";

    static Engine::GameObject* Start();
};
