#pragma once
// Where the progress manager keeps its two indices. The manager knows only this; whoever makes
// it decides where the values live (the core's saved values in the running game).

#include <cstdint>
#include <string_view>

namespace MWGameCore::Progress
{

class IProgressStore
{
public:
    virtual ~IProgressStore() = default;

    // The saved value under `key`, or `defaultValue` when there is none.
    virtual int32_t GetInt(std::string_view key, int32_t defaultValue) const = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    // Makes what was set durable now (a completed stage must not wait for the next pause).
    virtual void Save() = 0;
};

} // namespace MWGameCore::Progress
