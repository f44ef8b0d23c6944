#pragma once
// The stage being played, as its ghosts know it: an id made of its scene names (the same stage
// has the same id in every level that uses it), and the frame of its first root. Stages are laid
// end to end, so a stage replayed later may lie elsewhere in the world: runs are kept in the
// stage's own frame and placed back through the frame of the stage as it lies now.

#include "platform/core/MathTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GhostStage
{
public:
    // The loaded stage, or nullopt when no stage is loaded.
    static std::optional<GhostStage> Current();
    // Scene names joined by '_', every character outside letters, digits, '_' and '-' as '-'; a
    // name too long for a ghost id keeps its start and ends in a hash of the whole.
    static std::string IdOf(const std::vector<std::string>& sceneNames);

    GhostStage(std::string id, const Engine::Vector3& origin, const Engine::Quaternion& rotation);

    const std::string& Id() const { return m_id; }
    Engine::Vector3 ToLocal(const Engine::Vector3& world) const;
    Engine::Quaternion ToLocal(const Engine::Quaternion& world) const;
    Engine::Vector3 ToWorld(const Engine::Vector3& local) const;
    Engine::Quaternion ToWorld(const Engine::Quaternion& local) const;

private:
    std::string m_id;
    Engine::Vector3 m_origin;
    Engine::Quaternion m_rotation;
};
