#pragma once
// Preferences kept in memory only: the twin of the SQLite store for tests and tools. Save()
// always succeeds; SavedCopy() shows what the last save made durable.

#include "platform/prefs/Preferences.h"

#include <map>
#include <variant>

namespace Engine
{

class MemoryPreferences : public Preferences
{
public:
    using Value = std::variant<int32_t, float, std::string>;
    using Map = std::map<std::string, Value, std::less<>>;

    bool HasKey(std::string_view key) const override;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override;

    const Map& Current() const { return m_values; }
    const Map& SavedCopy() const { return m_saved; }
    int SaveCount() const { return m_saveCount; }

private:
    Map m_values;
    Map m_saved;
    int m_saveCount = 0;
};

} // namespace Engine
