/*
 * Fills an open record with typed, indexed parameters. The typed setters and SetParam meet in the
 * same dictionary, where the value's type and the index together pick the key. Level and stage are
 * read from the active manager once, during construction, so they describe the moment the record
 * was made and not the moment it is sent.
 */
#include "framework/core/Analytics/GenericEvent.h"

#include "framework/core/Analytics/AnalyticsManager.h"

#include <utility>

namespace MWAnalytics::Analytics
{
namespace
{
GenericParameterType TypeOf(const MWCore::Utils::JsonValue& value)
{
    using MWCore::Utils::JsonKind;
    switch (value.Kind())
    {
    case JsonKind::BOOL:
        return GenericParameterType::BOOL;
    case JsonKind::INT32:
        return GenericParameterType::INT;
    case JsonKind::FLOAT:
        return GenericParameterType::FLOAT;
    case JsonKind::STRING:
        return GenericParameterType::STRING;
    default:
        return GenericParameterType::OTHER;
    }
}
} // namespace

GenericEvent::GenericEvent() : GenericEvent(std::string(DEFAULT_EVENT_NAME)) {}

GenericEvent::GenericEvent(std::string eventName) : OpenSchema(std::move(eventName))
{
    StoreCurrentProgress();
}

void GenericEvent::StoreCurrentProgress()
{
    // Without an active manager both values are stored as 0, so the two keys are present either
    // way.
    const AnalyticsManager* manager = AnalyticsManager::Active();
    SetParameter<GameLevelValue>(manager ? manager->CurrentLevel() : 0);
    SetParameter<GameStageValue>(manager ? manager->CurrentStage() : 0);
}

void GenericEvent::SetStringParam(int32_t index, std::string value)
{
    SetParam(index, MWCore::Utils::JsonValue(std::move(value)));
}

void GenericEvent::SetIntParam(int32_t index, int32_t value)
{
    SetParam(index, MWCore::Utils::JsonValue(value));
}

void GenericEvent::SetFloatParam(int32_t index, float value)
{
    if (!GenericParameter::IsValidIndex(index))
        return;
    // Through the base's conversion so that a non-finite value is kept readable.
    m_dataDict.SetWithConstantKey(GenericParameter::Key(GenericParameterType::FLOAT, index), ToJson(value));
}

void GenericEvent::SetBoolParam(int32_t index, bool value)
{
    SetParam(index, MWCore::Utils::JsonValue(value));
}

void GenericEvent::SetParam(int32_t index, MWCore::Utils::JsonValue value)
{
    // The index is checked before Key is asked for a name, so a bad index leaves the record
    // unchanged.
    if (!GenericParameter::IsValidIndex(index))
        return;
    const GenericParameterType type = TypeOf(value);
    // Floats take the route through ToJson, so a non-finite value is treated alike from either
    // setter. The dereference relies on TypeOf giving FLOAT only for a value of that kind.
    if (type == GenericParameterType::FLOAT)
    {
        SetFloatParam(index, *value.AsFloat());
        return;
    }
    // Setting the same type and index again replaces the value in place.
    m_dataDict.SetWithConstantKey(GenericParameter::Key(type, index), std::move(value));
}

} // namespace MWAnalytics::Analytics
