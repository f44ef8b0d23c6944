#pragma once
// An optional service of a level manager: the client id that a scene name stands for, for
// debug tools that name stages by scene. The game's level manager offers none.

#include <string>

namespace MWGameplay
{

class ISceneToClientId
{
public:
    virtual ~ISceneToClientId() = default;
    virtual std::string SceneToClientID(const std::string& sceneName) const = 0;
};

} // namespace MWGameplay
