#pragma once
// The soldier colours the player can wear, authored as a settings asset
// (Resources/Upgrades/SoldierColours.asset.json, type "SoldierColourList"): per colour its item
// ID in the "soldier_colours" inventory, the name shown, the tint and the price in coins. The
// first entry is the colour every player starts with.

#include "platform/assets/SettingsAsset.h"
#include "platform/core/Color.h"
#include "platform/scene/Fields.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class SoldierColourList : public Engine::SettingsAsset
{
public:
    struct Entry
    {
        std::string m_clientID;
        std::string m_name;
        Engine::Color m_colour = Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
        int64_t m_cost = 0;

        void Reflect(Engine::Fields& fields)
        {
            fields.Field("m_clientID", m_clientID);
            fields.Field("m_name", m_name);
            fields.Field("m_colour", m_colour);
            fields.Field("m_cost", m_cost);
        }
    };

    void Reflect(Engine::Fields& fields) override
    {
        SettingsAsset::Reflect(fields);
        fields.Field("m_colours", m_colours);
    }

    // The entry of that item; null when none.
    const Entry* Find(std::string_view clientID) const
    {
        for (const Entry& entry : m_colours)
            if (entry.m_clientID == clientID)
                return &entry;
        return nullptr;
    }

    std::vector<Entry> m_colours;
};
