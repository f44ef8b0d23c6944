/*
 * Keeps typed entries in one map and copies that map aside on each save. Setters, deletes and
 * getters work on the live map alone, so the saved copy changes only in Save().
 */
#include "platform/prefs/MemoryPreferences.h"

#include "platform/core/Log.h"

#include <cmath>

namespace Engine
{

bool MemoryPreferences::HasKey(std::string_view key) const
{
    return m_values.find(key) != m_values.end();
}

int32_t MemoryPreferences::GetInt(std::string_view key, int32_t defaultValue) const
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return defaultValue;
    // get_if gives null for another kind, with no conversion: a float 3.0 read here yields the
    // default.
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float MemoryPreferences::GetFloat(std::string_view key, float defaultValue) const
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view defaultValue) const
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void MemoryPreferences::SetInt(std::string_view key, int32_t value)
{
    // Replaces the kind along with the value, so a key holds one entry whatever was stored before.
    m_values.insert_or_assign(std::string(key), Value(value));
}

void MemoryPreferences::SetFloat(std::string_view key, float value)
{
    // Checked before the map is touched, so an earlier value survives.
    if (std::isnan(value))
    {
        Log::Error("preferences: refused NaN for key '" + std::string(key) + "'");
        return;
    }
    m_values.insert_or_assign(std::string(key), Value(value));
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value)
{
    m_values.insert_or_assign(std::string(key), Value(std::string(value)));
}

void MemoryPreferences::DeleteKey(std::string_view key)
{
    // Erasing through the iterator avoids building a string for the key; a missing key changes
    // nothing.
    auto it = m_values.find(key);
    if (it != m_values.end())
        m_values.erase(it);
}

void MemoryPreferences::DeleteAll()
{
    // The saved copy stays until the next Save().
    m_values.clear();
}

bool MemoryPreferences::Save()
{
    // Copying the whole map carries deletions over too.
    m_saved = m_values;
    ++m_saveCount;
    return true;
}

} // namespace Engine
