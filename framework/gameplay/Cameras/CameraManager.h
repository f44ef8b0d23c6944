#pragma once
// The registry of named virtual cameras (GameCamera) and the switch between them: making one
// camera live puts every registered camera at the lowest priority and the chosen one at the
// highest, so the brain blends to it; a callback can be told when that blend is over.
//
// The first camera registered under an id keeps it; later ones are ignored, and one of those
// being destroyed does not remove the registered camera. Destroyed cameras count as absent.
// Without a brain (none set, and none on the main camera) a blend counts as finished.

#include "framework/core/Utils/MonoSingleton.h"
#include "platform/camera/CameraBrain.h"
#include "platform/render/Camera.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace MWGameplay
{

class GameCamera;

class CameraManager : public MWCore::Utils::MonoSingleton<CameraManager>
{
public:
    void Reflect(Engine::Fields& fields) override;

    Engine::CameraBrain* Brain() const { return m_brain.Get(); }
    void SetBrain(Engine::CameraBrain* brain);
    // The camera that carries the brain.
    Engine::Camera* BrainCamera() const { return m_brainCamera.Get(); }
    const std::vector<std::string>& CameraIds() const { return m_cameraIds; }

    void RegisterCamera(const std::string& cameraId, GameCamera* cam);
    // Removes the id whichever camera holds it.
    void UnregisterCamera(const std::string& cameraId);
    // Removes the id only while `cam` is the camera registered under it.
    void UnregisterCamera(const std::string& cameraId, const GameCamera* cam);
    bool ContainsCamera(const std::string& cameraId) const;
    // The live camera registered under the id, or null.
    GameCamera* TryGetCamera(const std::string& cameraId) const;

    // Makes the camera live. With a callback, it is called once the brain has finished blending,
    // no earlier than the second frame after this call. An unknown id changes nothing.
    void ActivateCamera(const std::string& cameraId, std::function<void()> onFinishedBlend = {});
    void DisableAllCameras();
    // Waits two frames, then calls onFinished in the first frame the brain is not blending.
    Engine::Routine OnFinishedBlend(std::function<void()> onFinished);

protected:
    void Init() override;

private:
    bool BrainIsBlending() const;

    Engine::Ref<Engine::CameraBrain> m_brain;
    std::vector<std::string> m_cameraIds;
    std::unordered_map<std::string, Engine::Ref<GameCamera>> m_cameraDictionary;
    Engine::Ref<Engine::Camera> m_brainCamera;
};

} // namespace MWGameplay
