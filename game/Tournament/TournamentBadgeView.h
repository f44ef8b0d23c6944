#pragma once
// The tournament's face on a menu screen: the badge the player holds (the badge of the highest
// tournament beaten, the last authored badge once the player has beaten more tournaments than
// there are badges), drawn as a coloured image with its title, and a status line (the round
// under way, or what happened in the last round). The badge part is hidden while the player
// holds none; the status line is empty when there is nothing to tell. It refreshes whenever
// the screen shows. A badge image authored without a sprite is drawn as a round medal.
//
// m_badgeRoot and m_statusRoot must be objects below the view's own, since hiding them must
// not switch the view off.

#include "platform/render/Texture2D.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace Engine
{
class GameObject;
class Text;
class UiImage;
} // namespace Engine

namespace MWGameplay
{
class TournamentBadge;
}

class TournamentManager;

class TournamentBadgeView : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    void Refresh();
    // The badge the player holds, or null.
    static const MWGameplay::TournamentBadge* HeldBadge(const TournamentManager& manager);
    static std::string StatusLine(const TournamentManager& manager);

protected:
    void OnEnable() override;

private:
    Engine::Ref<Engine::GameObject> m_badgeRoot;
    Engine::Ref<Engine::UiImage> m_badgeImage;
    Engine::Ref<Engine::Text> m_badgeTitle;
    Engine::Ref<Engine::GameObject> m_statusRoot; // hidden while there is nothing to tell
    Engine::Ref<Engine::Text> m_statusText;
    // A round medal for a badge image that has no sprite of its own.
    std::unique_ptr<Engine::Texture2D> m_medalSprite;
};
