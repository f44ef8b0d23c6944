/*
 * Keeps record parameters in a list with unique keys, in first-set order. Put and Find both scan
 * from the front and compare key text, however the key is stored.
 */
#include "framework/core/Analytics/ParameterDictionary.h"

namespace MWAnalytics::Analytics
{

ParameterDictionary::Member::Member(std::string_view key, bool keyIsConstant, MWCore::Utils::JsonValue value)
    : m_value(std::move(value))
{
    // An empty key is never kept by reference, so an empty m_ownedKey always means "constant".
    if (keyIsConstant || key.empty())
        m_constantKey = key;
    else
        m_ownedKey = std::string(key);
}

void ParameterDictionary::Put(std::string_view key, bool keyIsConstant, MWCore::Utils::JsonValue value)
{
    for (Member& member : m_members)
    {
        if (member.Key() == key)
        {
            // The member keeps its place and its first stored key.
            member.m_value = std::move(value);
            return;
        }
    }
    m_members.emplace_back(key, keyIsConstant, std::move(value));
}

// The pointer is valid only until a later Put adds a member, which may move the list.
const MWCore::Utils::JsonValue* ParameterDictionary::Find(std::string_view key) const
{
    for (const Member& member : m_members)
        if (member.Key() == key)
            return &member.Value();
    return nullptr;
}

} // namespace MWAnalytics::Analytics
