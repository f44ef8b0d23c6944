#pragma once
// One row of a ranking: name, points, position and a position icon, coloured for the local
// player and for the winning positions as the row's settings say.
//
// The points text comes from m_pointsFormat, authored text in which only "{0}" (the points in
// decimal) is replaced and "{{" / "}}" stand for single braces; nothing else in it is read.
// The engine's text has no best-fit sizing, so the size given to the name by position (its
// authored size less m_fontSizeChangePerPosition per position) is applied as the font size
// itself, never below 1.

#include "platform/core/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine
{
class Text;
class UiImage;
} // namespace Engine

namespace MWGameplay
{

class RankedPlayer;

class RankingCell : public Engine::Behaviour
{
public:
    static constexpr Engine::Color FIRST_COLOR{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr Engine::Color GREY{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr Engine::Color THIRD_COLOR{1.0f, 0.0f, 1.0f, 1.0f};
    static constexpr Engine::Color BLACK{0.0f, 0.0f, 0.0f, 1.0f};

    void Reflect(Engine::Fields& fields) override;

    // Fills the row for a participant at a 0-based position.
    void Init(const RankedPlayer& player, int32_t position);

    // The format with "{0}" replaced by the points.
    static std::string FormatPoints(std::string_view format, int32_t points);
    // The icon colour of a position under this row's settings.
    const Engine::Color& PositionColor(int32_t position) const;

    void SetPointsFormat(std::string format) { m_pointsFormat = std::move(format); }
    void SetFontSizeChangePerPosition(int32_t change) { m_fontSizeChangePerPosition = change; }
    void SetColorLocalPlayerDifferent(bool value) { m_colorLocalPlayerDifferent = value; }
    void SetTexts(Engine::Text* nameText, Engine::Text* pointsText, Engine::Text* positionText);
    void SetImages(Engine::UiImage* background, Engine::UiImage* icon);

private:
    void FitNameSize(int32_t position);

    std::string m_pointsFormat = "{0}pts";
    Engine::Ref<Engine::UiImage> m_background;
    Engine::Ref<Engine::UiImage> m_icon;
    Engine::Ref<Engine::Text> m_nameText;
    Engine::Ref<Engine::Text> m_pointsText;
    Engine::Ref<Engine::Text> m_positionText;
    int32_t m_fontSizeChangePerPosition = 0;
    bool m_colorLocalPlayerDifferent = false;
    Engine::Color m_otherBackgroundColor = BLACK;
    Engine::Color m_playeBackgroundrColor = GREY;
    Engine::Color m_otherTextColor = BLACK;
    Engine::Color m_playerTextColor = GREY;
    bool m_colorWinningPositions = true;
    Engine::Color m_firstColor = FIRST_COLOR;
    Engine::Color m_secondColor = GREY;
    Engine::Color m_thirdColor = THIRD_COLOR;
    Engine::Color m_normalColor = BLACK;

    int32_t m_nameBaseFontSize = -1; // the name's authored size, taken at the first fill
};

} // namespace MWGameplay
