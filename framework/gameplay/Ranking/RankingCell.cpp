/*
 * Fills one row of a ranking list from a RankedPlayer and a position counted from 0. Init does the
 * whole job: it writes the texts, applies the colours that the two colour switches allow, and
 * sizes the name by position. Each text and image is optional, and a missing one is skipped. The
 * cell keeps no link to the player, so Init must be called again when the points or the order
 * change.
 */
#include "framework/gameplay/Ranking/RankingCell.h"

#include "framework/gameplay/Ranking/RankedPlayer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace MWGameplay
{

void RankingCell::Reflect(Engine::Fields& fields)
{
    // m_nameBaseFontSize is not listed, as it is measured from the name text at run time.
    Behaviour::Reflect(fields);
    fields.Field("m_pointsFormat", m_pointsFormat);
    fields.Field("m_background", m_background);
    fields.Field("m_icon", m_icon);
    fields.Field("m_nameText", m_nameText);
    fields.Field("m_pointsText", m_pointsText);
    fields.Field("m_positionText", m_positionText);
    fields.Field("m_fontSizeChangePerPosition", m_fontSizeChangePerPosition);
    fields.Field("m_colorLocalPlayerDifferent", m_colorLocalPlayerDifferent);
    fields.Field("m_otherBackgroundColor", m_otherBackgroundColor);
    fields.Field("m_playeBackgroundrColor", m_playeBackgroundrColor);
    fields.Field("m_otherTextColor", m_otherTextColor);
    fields.Field("m_playerTextColor", m_playerTextColor);
    fields.Field("m_colorWinningPositions", m_colorWinningPositions);
    fields.Field("m_firstColor", m_firstColor);
    fields.Field("m_secondColor", m_secondColor);
    fields.Field("m_thirdColor", m_thirdColor);
    fields.Field("m_normalColor", m_normalColor);
}

void RankingCell::SetTexts(Engine::Text* nameText, Engine::Text* pointsText, Engine::Text* positionText)
{
    m_nameText = nameText;
    m_pointsText = pointsText;
    m_positionText = positionText;
    // A negative size means not measured yet, so the next Init reads the base size from the new
    // name text instead of using the old one's.
    m_nameBaseFontSize = -1;
}

void RankingCell::SetImages(Engine::UiImage* background, Engine::UiImage* icon)
{
    m_background = background;
    m_icon = icon;
}

std::string RankingCell::FormatPoints(std::string_view format, int32_t points)
{
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room. to_chars writes no terminator, hence the length taken from its end pointer.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof(digits), points).ptr;
    const std::string_view number(digits, static_cast<size_t>(end - digits));
    std::string text;
    text.reserve(format.size() + number.size());
    // "{0} pts" with 50 points gives "50 pts", and the doubled braces of "{{0}}" give a literal
    // "{0}". Any other character, a lone brace included, is copied as it stands.
    for (size_t i = 0; i < format.size(); ++i)
    {
        const std::string_view rest = format.substr(i);
        if (rest.starts_with("{0}"))
        {
            text.append(number);
            // Skips two of the three placeholder characters; the loop's own step skips the third.
            i += 2;
        }
        else if (rest.starts_with("{{") || rest.starts_with("}}"))
        {
            text.push_back(format[i]);
            ++i;
        }
        else
        {
            text.push_back(format[i]);
        }
    }
    return text;
}

const Engine::Color& RankingCell::PositionColor(int32_t position) const
{
    switch (position)
    {
    case 0:
        return m_firstColor;
    case 1:
        return m_secondColor;
    case 2:
        return m_thirdColor;
    default:
        return m_normalColor;
    }
}

void RankingCell::Init(const RankedPlayer& player, int32_t position)
{
    Engine::Text* name = m_nameText.Get();
    if (name)
        name->SetText(player.Name());
    if (Engine::Text* points = m_pointsText.Get())
        points->SetText(FormatPoints(m_pointsFormat, player.Points()));
    // With the switch off the colours are not touched, so a reused cell keeps those it had.
    if (m_colorLocalPlayerDifferent)
    {
        const bool local = player.IsPlayer();
        if (Engine::UiImage* background = m_background.Get())
            background->SetColor(local ? m_playeBackgroundrColor : m_otherBackgroundColor);
        if (name)
            name->SetColor(local ? m_playerTextColor : m_otherTextColor);
    }
    // Shown counting from 1. The sum is made in 64 bits so that the largest position cannot
    // overflow.
    if (Engine::Text* positionText = m_positionText.Get())
        positionText->SetText(std::to_string(static_cast<int64_t>(position) + 1));
    FitNameSize(position);
    if (m_colorWinningPositions)
        if (Engine::UiImage* icon = m_icon.Get())
            icon->SetColor(PositionColor(position));
}

void RankingCell::FitNameSize(int32_t position)
{
    Engine::Text* name = m_nameText.Get();
    if (!name)
        return;
    // Measured once and kept, so that repeated calls do not shrink an already shrunken name. With
    // base 40 and a change of 2, position 3 gives 40 - 3 * 2 = 34 every time; reading the current
    // size again would give 28 on the second call.
    if (m_nameBaseFontSize < 0)
        m_nameBaseFontSize = name->FontSize();
    // In 64 bits: an authored change times a large position can pass the 32-bit range.
    const int64_t size = static_cast<int64_t>(m_nameBaseFontSize) -
                         static_cast<int64_t>(position) * m_fontSizeChangePerPosition;
    // The size never falls below 1: base 40 with a change of 2 at position 25 would be -10. A
    // negative change makes names larger further down the list.
    name->SetFontSize(
        static_cast<int32_t>(std::clamp<int64_t>(size, 1, std::numeric_limits<int32_t>::max())));
}

} // namespace MWGameplay
