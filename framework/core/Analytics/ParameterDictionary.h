#pragma once
// The parameters of one analytics record: keys mapped to JSON values in the order they were
// first set. A record holds a dozen or two, so a list searched from the front is cheaper than
// any hashing; and the keys of the parameter kinds, which are constants, are kept by reference
// rather than copied. Together this keeps recording a record to a few allocations.

#include "framework/core/Json/JsonValue.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace MWAnalytics::Analytics
{

class ParameterDictionary
{
public:
    class Member
    {
    public:
        Member(std::string_view key, bool keyIsConstant, MWCore::Utils::JsonValue value);

        std::string_view Key() const
        {
            return m_ownedKey.empty() ? m_constantKey : std::string_view(m_ownedKey);
        }
        const MWCore::Utils::JsonValue& Value() const { return m_value; }

    private:
        friend class ParameterDictionary;

        std::string_view m_constantKey; // text that lives for the whole program
        std::string m_ownedKey;         // a copy of any other key
        MWCore::Utils::JsonValue m_value;
    };
    using const_iterator = std::vector<Member>::const_iterator;

    // Adds the member at the end, or replaces the value of an existing one in its place. A
    // constant key must name text that outlives every record (a constexpr string_view).
    void Set(std::string_view key, MWCore::Utils::JsonValue value) { Put(key, false, std::move(value)); }
    void SetWithConstantKey(std::string_view key, MWCore::Utils::JsonValue value)
    {
        Put(key, true, std::move(value));
    }
    const MWCore::Utils::JsonValue* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    void Reserve(size_t count) { m_members.reserve(count); }

    size_t Size() const { return m_members.size(); }
    bool Empty() const { return m_members.empty(); }
    const_iterator begin() const { return m_members.begin(); }
    const_iterator end() const { return m_members.end(); }

private:
    void Put(std::string_view key, bool keyIsConstant, MWCore::Utils::JsonValue value);

    std::vector<Member> m_members;
};

} // namespace MWAnalytics::Analytics
