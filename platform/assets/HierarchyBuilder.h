#pragma once
// Builds the objects that a scene or template file describes (see SceneLoader.h for the
// format), as dormant objects, in two passes: first every object, component and template
// instance, then every component's fields, so that a reference may name any object of the file
// wherever it is. Nothing gets Awake or OnEnable here; the caller finishes construction when
// the whole file has been read, or discards what was built after an error.

#include "platform/assets/AuthoredReferences.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Engine
{

class Component;
class GameObject;
class Transform;

class HierarchyBuilder
{
public:
    // `file` names the file in messages; objects go into `target` (a scene or the template store).
    HierarchyBuilder(std::string file, Scene target);

    // Pass one for a top-level object of the file. `defaultName` names it when it has no "name".
    bool AddObject(const nlohmann::json& description, const std::string& defaultName);
    // Pass two. The document the specs came from must still be alive.
    bool ApplyFields();
    // After an error: destroys everything built so far.
    void Discard();

    const std::vector<Ref<GameObject>>& Roots() const { return m_roots; }
    const std::string& Error() const { return m_error; }

private:
    struct PendingFields
    {
        Ref<Component> component;
        const nlohmann::json* fields;
        std::string where;
    };

    GameObject* BuildObject(const nlohmann::json& description, Transform* parent,
                            const std::string& parentPath, const std::string& defaultName);
    GameObject* CreateFromTemplate(const nlohmann::json& description, Transform* parent,
                                   const std::string& name, const std::string& where);
    bool ApplyProperties(const nlohmann::json& description, GameObject& object, const std::string& where);
    bool ApplyTransform(const nlohmann::json& value, Transform& transform, const std::string& where);
    bool AddComponents(const nlohmann::json& list, GameObject& object, const std::string& where);
    bool AddComponent(const nlohmann::json& description, GameObject& object, const std::string& where);
    bool AddOverrides(const nlohmann::json& overrides, GameObject& instance, const std::string& templatePath,
                      const std::string& where);
    bool AddChildren(const nlohmann::json& list, GameObject& object, const std::string& path);
    bool RegisterId(const nlohmann::json& value, Object& target, const std::string& where);
    bool CheckKeys(const nlohmann::json& description, const std::vector<std::string>& allowed,
                   const std::string& where);
    bool Fail(const std::string& where, const std::string& problem);
    // `fieldError` is a field reader's message ("field 'm_x': ...").
    bool FailField(const std::string& where, const std::string& fieldError);

    std::string m_file;
    Scene m_target;
    AuthoredReferences m_references;
    std::vector<PendingFields> m_pending;
    std::vector<Ref<GameObject>> m_roots;
    std::string m_error;
};

} // namespace Engine
