/*
 * Maps each value kind to a string literal, so the returned pointer stays valid for the whole run
 * and must not be freed.
 */
#include "framework/core/SaveData/SaveKeyDefinition.h"

namespace MWCore::SaveData
{

const char* SaveValueKindName(SaveValueKind kind)
{
    switch (kind)
    {
    case SaveValueKind::INT:
        return "int";
    case SaveValueKind::BOOL:
        return "bool";
    case SaveValueKind::FLOAT:
        return "float";
    case SaveValueKind::LONG:
        return "long";
    case SaveValueKind::STRING:
        return "string";
    case SaveValueKind::STRING_LIST:
        return "list of strings";
    case SaveValueKind::RECORD_LIST:
        return "list of records";
    case SaveValueKind::UNTYPED:
        return "untyped";
    }
    // Reached when the number is none of the listed kinds, as after a cast from a bad integer.
    return "unknown";
}

} // namespace MWCore::SaveData
