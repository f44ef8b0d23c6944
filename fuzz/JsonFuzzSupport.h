#pragma once
// Helpers shared by the fuzz targets of the framework's JSON text.

#include "framework/core/Json/JsonSerializer.h"

#include <cstdlib>

namespace Fuzz
{

// Ends the run with a crash the fuzzer reports, when an invariant does not hold.
inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Equal values, where a number may come back as another number kind of the same value (a whole
// float is written without a point and read back as an integer).
inline bool SameValues(const MWCore::Utils::JsonValue& a, const MWCore::Utils::JsonValue& b)
{
    if (a.IsNumber() && b.IsNumber())
        return a.NumberValue() == b.NumberValue();
    if (a.Kind() != b.Kind())
        return false;
    if (const MWCore::Utils::JsonArray* left = a.AsArray())
    {
        const MWCore::Utils::JsonArray& right = *b.AsArray();
        if (left->size() != right.size())
            return false;
        for (size_t i = 0; i < left->size(); ++i)
        {
            if (!SameValues((*left)[i], right[i]))
                return false;
        }
        return true;
    }
    if (const MWCore::Utils::JsonObject* left = a.AsObject())
    {
        const MWCore::Utils::JsonObject& right = *b.AsObject();
        if (left->Size() != right.Size())
            return false;
        for (const auto& [key, value] : *left)
        {
            const MWCore::Utils::JsonValue* other = right.Find(key);
            if (!other || !SameValues(value, *other))
                return false;
        }
        return true;
    }
    return a == b;
}

} // namespace Fuzz
