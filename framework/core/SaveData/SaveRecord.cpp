/*
 * Reads a long from decimal text or from a JSON integer; text that fails to parse gives nullopt.
 */
#include "framework/core/SaveData/SaveRecord.h"

#include "framework/core/SaveData/SaveRecordText.h"

namespace MWCore::SaveData
{

std::optional<int64_t> SaveRecord<int64_t>::FromJson(const Utils::JsonValue& json)
{
    if (const std::string* text = json.AsString())
        return SaveRecordText::ParseLong(*text);
    return json.IntegerValue();
}

} // namespace MWCore::SaveData
