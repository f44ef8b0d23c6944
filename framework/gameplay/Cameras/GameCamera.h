#pragma once
// A named virtual camera: it registers with the CameraManager under m_cameraId when it is
// created (the first camera of an id keeps it) and leaves when it is destroyed. The live camera
// has MAX_PRIORITY, every other one MIN_PRIORITY; a start camera is live from the beginning.
// Without a virtual camera on its object it still registers, and its priority calls do nothing.

#include "platform/camera/VirtualCamera.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace MWGameplay
{

class GameCamera : public Engine::Behaviour
{
public:
    static constexpr const char* MAINCAMERA = "MainCamera";
    static constexpr int32_t MAX_PRIORITY = 10;
    static constexpr int32_t MIN_PRIORITY = 0;
    // The ids an editor offers for m_cameraId.
    static inline std::vector<std::string> ArrayValues{MAINCAMERA};

    void Reflect(Engine::Fields& fields) override;

    Engine::VirtualCamera* VirtualCamera() const { return m_virtualCamera.Get(); }
    const std::string& CameraId() const { return m_cameraId; }
    void SetCameraId(std::string cameraId) { m_cameraId = std::move(cameraId); }
    bool StartCamera() const { return m_startCamera; }
    void SetStartCamera(bool startCamera) { m_startCamera = startCamera; }

    void SetMaxPriority();
    void SetMinPriority();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetPriority(int32_t priority);

    Engine::Ref<Engine::VirtualCamera> m_virtualCamera;
    std::string m_cameraId;
    bool m_startCamera = false;
};

} // namespace MWGameplay
