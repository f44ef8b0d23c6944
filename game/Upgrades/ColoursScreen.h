#pragma once
// The soldier-colours screen, opened from the start screen: one row per authored colour (a copy
// of the hidden row template, with its swatch in the colour and a label that says whether it is
// worn, can be worn, or what it costs), the player's coins, and a back button (bound in the
// template to OnBackPressed). A tap on a row wears or buys that colour; a colour the bank cannot
// pay for says so in the status line.

#include "framework/core/UI/Screen.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>
#include <vector>

class ColoursScreen : public MWUserInterface::Screen
{
public:
    static constexpr float DEFAULT_ROW_SPACING = 96.0f;

    void Reflect(Engine::Fields& fields) override;

    // What a tap on the row of that colour does.
    void ChooseColour(const std::string& clientID);
    // The rows' labels, in list order (for tests and tools).
    std::vector<std::string> RowLabels() const;
    const Engine::Text* StatusText() const { return m_statusText.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    struct Row
    {
        std::string clientID;
        Engine::Ref<Engine::Text> label;
    };

    void BuildRows();
    void RefreshLabels();
    void OnMoneyChanged(int64_t total, const std::string& currencyID, int64_t diff);

    Engine::Ref<Engine::GameObject> m_rowTemplate;
    Engine::Ref<Engine::Text> m_statusText;
    Engine::Ref<Engine::Text> m_coinsText;
    float m_rowSpacing = DEFAULT_ROW_SPACING;
    std::vector<Row> m_rows;
};
