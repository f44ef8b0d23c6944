#pragma once
// A tournament's badge as authored: a title and the colour the badge is drawn in. A badge ID
// and a tournament index are both indices into the manager's list of these.

#include "platform/core/Color.h"
#include "platform/scene/Fields.h"

#include <string>

namespace MWGameplay
{

class TournamentBadge
{
public:
    TournamentBadge() = default;
    TournamentBadge(std::string title, const Engine::Color& color) : m_title(std::move(title)), m_color(color)
    {
    }

    const std::string& Title() const { return m_title; }
    const Engine::Color& GetColor() const { return m_color; }

    void Reflect(Engine::Fields& fields)
    {
        fields.Field("m_title", m_title);
        fields.Field("m_color", m_color);
    }

private:
    std::string m_title;
    Engine::Color m_color = Engine::Color::WHITE;
};

} // namespace MWGameplay
