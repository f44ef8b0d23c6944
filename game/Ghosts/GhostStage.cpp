/*
 * Takes a snapshot of the loaded scenario: an id built from its scene names and a frame copied
 * from its first root. ToLocal and ToWorld undo each other, which lets a pose recorded in one
 * frame be placed through another. The frame does not follow the root if it moves later.
 */
#include "game/Ghosts/GhostStage.h"

#include "framework/gameplay/Ghosts/GhostManager.h"
#include "framework/gameplay/Levels/LevelManager.h"
#include "framework/gameplay/Scenes/SceneHandler.h"
#include "framework/gameplay/Scenes/SceneRoot.h"
#include "platform/core/Hash.h"
#include "platform/core/Quat.h"
#include "platform/scene/Transform.h"

namespace
{
// Works byte by byte, so a character stored as two bytes becomes two dashes.
char GhostStageIdCharacter(char c)
{
    const bool safe =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    return safe ? c : '-';
}
} // namespace

// The rotation is brought to unit length, so that the conversions turn vectors without stretching
// them.
GhostStage::GhostStage(std::string id, const Engine::Vector3& origin, const Engine::Quaternion& rotation)
    : m_id(std::move(id)), m_origin(origin), m_rotation(Engine::Quat::Normalize(rotation))
{
}

std::optional<GhostStage> GhostStage::Current()
{
    const LevelManager* levels = LevelManager::IfExists();
    const MWGameplay::SceneHandler* scenes = MWGameplay::SceneHandler::IfExists();
    if (!levels || !scenes || !levels->LoadedScenarioKey())
        return std::nullopt;
    const std::string& key = *levels->LoadedScenarioKey();
    const std::vector<std::string>& names = scenes->GetSceneNamesForScenario(key);
    if (names.empty())
        return std::nullopt;
    Engine::Vector3 origin(0.0f);
    Engine::Quaternion rotation(1.0f, 0.0f, 0.0f, 0.0f);
    const auto& roots = scenes->GetAllRootsForScenario(key);
    // Without a root the frame stays at the origin unturned, and local and world coordinates are
    // the same.
    if (const MWGameplay::SceneRoot* root = roots.empty() ? nullptr : roots.front().Get())
    {
        origin = root->GetTransform()->Position();
        rotation = root->GetTransform()->Rotation();
    }
    return GhostStage(IdOf(names), origin, rotation);
}

std::string GhostStage::IdOf(const std::vector<std::string>& sceneNames)
{
    std::string id;
    for (const std::string& name : sceneNames)
    {
        if (!id.empty())
            id += '_';
        for (char c : name)
            id += GhostStageIdCharacter(c);
    }
    const size_t limit = MWGameplay::GhostManager::MAX_ID_LENGTH;
    if (id.size() <= limit)
        return id;
    // Hashed before the cut, so that long ids sharing a start still differ in their endings.
    const uint32_t hash = Engine::StringHash(id);
    // Nine characters are freed for the dash and eight hex digits, so the result is exactly as
    // long as the limit.
    id.resize(limit - 9);
    id += '-';
    // Goes from the highest four bits to the lowest and keeps leading zeros: 0x2f is written as
    // 0000002f.
    for (int shift = 28; shift >= 0; shift -= 4)
        id += "0123456789abcdef"[(hash >> shift) & 0xFu];
    return id;
}

Engine::Vector3 GhostStage::ToLocal(const Engine::Vector3& world) const
{
    // The offset is removed before the turn, the reverse of ToWorld. With an unturned root at z
    // 40, world z 45 becomes local z 5; a root at z 100 places it at z 105.
    return Engine::Quat::Inverse(m_rotation) * (world - m_origin);
}

Engine::Quaternion GhostStage::ToLocal(const Engine::Quaternion& world) const
{
    return Engine::Quat::Normalize(Engine::Quat::Inverse(m_rotation) * world);
}

Engine::Vector3 GhostStage::ToWorld(const Engine::Vector3& local) const
{
    return m_origin + m_rotation * local;
}

Engine::Quaternion GhostStage::ToWorld(const Engine::Quaternion& local) const
{
    return Engine::Quat::Normalize(m_rotation * local);
}
