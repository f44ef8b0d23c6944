#pragma once
// A scene named in authored data: { "m_name": "Stage-1" }. An empty name names no scene.

#include "platform/scene/Fields.h"

#include <string>

class SceneReference
{
public:
    SceneReference() = default;
    explicit SceneReference(std::string name) : m_name(std::move(name)) {}

    const std::string& GetName() const { return m_name; }
    bool Exists() const { return !m_name.empty(); }

    void Reflect(Engine::Fields& fields) { fields.Field("m_name", m_name); }

private:
    std::string m_name;
};
