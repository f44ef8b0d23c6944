#pragma once
// Base of everything the world owns and a Ref can point at.

#include "platform/scene/ObjectId.h"

#include <string>

namespace Engine
{

class Object
{
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    ObjectId GetObjectId() const { return m_id; }
    // Unique among live objects; stable for the object's life (changes when a pool renews it).
    int64_t GetInstanceID() const { return (static_cast<int64_t>(m_id.generation) << 32) | m_id.index; }

    // Pools call this when an element comes back: every handle taken before reads null.
    void RenewHandle() { m_id = ObjectTable::Renew(m_id); }

protected:
    Object() : m_id(ObjectTable::Register(this)) {}

private:
    ObjectId m_id;
    std::string m_name;
};

} // namespace Engine
