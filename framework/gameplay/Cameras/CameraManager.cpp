/*
 * Keeps a map from id to camera and turns a request for one id into priority changes on all
 * registered cameras. Cameras add and remove themselves, while lookups go through TryGetCamera,
 * which hides entries whose camera is gone. The brain is only observed: a routine polls it to
 * learn when the blend caused by the new priorities has ended.
 */
#include "framework/gameplay/Cameras/CameraManager.h"

#include "framework/gameplay/Cameras/GameCamera.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

namespace MWGameplay
{

void CameraManager::Reflect(Engine::Fields& fields)
{
    MonoSingleton::Reflect(fields);
    fields.Field("m_brain", m_brain);
    fields.Field("m_cameraIds", m_cameraIds);
}

void CameraManager::Init()
{
    m_cameraDictionary.clear();
    // A manager made on demand has no brain set; the main camera's brain is the one on screen.
    if (!m_brain)
        if (Engine::Camera* main = Engine::Camera::Main())
            m_brain = main->GetGameObject()->GetComponent<Engine::CameraBrain>();
    SetBrain(m_brain.Get());
}

void CameraManager::SetBrain(Engine::CameraBrain* brain)
{
    // Both references change together, so BrainCamera always belongs to the current brain or is
    // null.
    m_brain = brain;
    m_brainCamera = brain ? brain->GetGameObject()->GetComponent<Engine::Camera>() : nullptr;
}

void CameraManager::RegisterCamera(const std::string& cameraId, GameCamera* cam)
{
    if (!cam)
        return;
    auto found = m_cameraDictionary.find(cameraId);
    if (found == m_cameraDictionary.end())
        m_cameraDictionary.emplace(cameraId, cam);
    else if (!found->second)
        found->second = cam; // the holder was destroyed without leaving
}

void CameraManager::UnregisterCamera(const std::string& cameraId)
{
    m_cameraDictionary.erase(cameraId);
}

void CameraManager::UnregisterCamera(const std::string& cameraId, const GameCamera* cam)
{
    // A camera that lost the contest for this id fails the pointer test and leaves the winner in
    // place; an entry whose camera is already destroyed is dropped for any caller.
    auto found = m_cameraDictionary.find(cameraId);
    if (found != m_cameraDictionary.end() && (found->second.Get() == cam || !found->second))
        m_cameraDictionary.erase(found);
}

bool CameraManager::ContainsCamera(const std::string& cameraId) const
{
    return TryGetCamera(cameraId) != nullptr;
}

GameCamera* CameraManager::TryGetCamera(const std::string& cameraId) const
{
    auto found = m_cameraDictionary.find(cameraId);
    return found == m_cameraDictionary.end() ? nullptr : found->second.Get();
}

void CameraManager::ActivateCamera(const std::string& cameraId, std::function<void()> onFinishedBlend)
{
    GameCamera* camera = TryGetCamera(cameraId);
    if (!camera)
        return;
    // Lowering comes first because the chosen camera is in the map too; the other order would undo
    // its maximum priority.
    DisableAllCameras();
    camera->SetMaxPriority();
    if (onFinishedBlend)
        StartRoutine(OnFinishedBlend(std::move(onFinishedBlend)));
}

void CameraManager::DisableAllCameras()
{
    for (auto& [id, camera] : m_cameraDictionary)
        if (GameCamera* live = camera.Get())
            live->SetMinPriority();
}

// The callback is taken by value so that the suspended routine owns it after ActivateCamera has
// returned.
Engine::Routine CameraManager::OnFinishedBlend(std::function<void()> onFinished)
{
    // The brain sees the new priority in this frame's late step; by the second frame it reports
    // whether it blends.
    co_await Engine::NextFrame();
    co_await Engine::NextFrame();
    while (BrainIsBlending())
        co_await Engine::NextFrame();
    if (onFinished)
        onFinished();
}

bool CameraManager::BrainIsBlending() const
{
    // Read anew on each poll, so a brain that is destroyed or disabled during the wait ends it and
    // the callback still runs.
    const Engine::CameraBrain* brain = m_brain.Get();
    return brain && brain->IsActiveAndEnabled() && brain->IsBlending();
}

} // namespace MWGameplay
