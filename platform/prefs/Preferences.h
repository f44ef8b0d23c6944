#pragma once
// The platform's key/value preferences store: int, float and string entries. Setters change
// the in-memory view at once; Save() makes every change since the last save durable in one
// step (all or nothing). Reading a missing key, or a key stored with another kind, gives the
// caller's default. A NaN float cannot be stored: SetFloat refuses it with an error logged and
// the key keeps what it had (infinities are kept as they are).

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine
{

class Preferences
{
public:
    virtual ~Preferences() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;

    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Writes every change since the last successful save in one transaction. Returns false
    // (with an error logged) if nothing could be written; the changes then stay pending.
    virtual bool Save() = 0;
};

} // namespace Engine
