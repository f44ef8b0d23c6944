#pragma once
// One participant of the live ranking: the local player or an AI opponent, with its points and
// display name. It joins the scene's RankingManager when it wakes and leaves it when destroyed.
// Changing the points asks for a re-sort at the end of the frame; Init and Reset do not.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

#include <cstdint>
#include <string>

namespace MWGameplay
{

class RankedPlayer : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    // Sets the name and the player flag and zeroes the points.
    void Init(std::string name, bool isPlayer);
    void ChangeName(std::string _name) { m_name = std::move(_name); }
    const std::string& GetName() const { return m_name; }
    // Sums stop at the ends of the 32-bit range instead of wrapping.
    void AddPoints(int32_t points);
    void SetPoints(int32_t points);
    void Reset() { m_points = 0; }
    // The index in the ranking (0 = first), or -1 when not registered.
    int32_t GetPosition() const;

    const std::string& Name() const { return m_name; }
    int32_t Points() const { return m_points; }
    bool IsPlayer() const { return m_isPlayer; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int32_t m_points = 0;
    std::string m_name;
    bool m_isPlayer = false;
};

} // namespace MWGameplay
