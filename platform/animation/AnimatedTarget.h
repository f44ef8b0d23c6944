#pragma once
// One animated property of one object below an animator: the object at a relative path ("" is
// the animator's own object) and what is set on it. The lookup is done once and cached; it is
// done again only when the cached object or component is gone, or while the path is missing
// (Transform::Find does not allocate, so retrying each step is cheap).
//
// Targets: the transform for the local position, scale and z rotation; the object for the
// active flag; the component registered as "CanvasGroup" for GROUP_ALPHA; for COLOR_* the first
// component that reflects a colour "m_color" (every Graphic does).

#include "platform/animation/AnimatorControllerRecords.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <cstdint>
#include <string>

namespace Engine
{

class AnimatedTarget
{
public:
    enum class Status : int32_t
    {
        UNRESOLVED,
        BOUND,
        MISSING_PATH, // no object at the path (yet)
        UNSUPPORTED,  // the object cannot take the property
    };

    AnimatedTarget(std::string path, AnimatedProperty property)
        : m_path(std::move(path)), m_property(property)
    {
    }

    const std::string& Path() const { return m_path; }
    AnimatedProperty Property() const { return m_property; }
    Status GetStatus() const { return m_status; }
    // A short description for messages: "COLOR_A of 'Panel/Title'".
    std::string Describe() const;

    // Looks the target up below `root`.
    Status Resolve(Transform& root);
    // True when the target can be read and written now; looks it up again first if the cached
    // one is gone or the path was missing. An unsupported target stays so until Resolve.
    bool Ready(Transform& root);

    // The property's present value (false when the target is not bound).
    bool Read(float& value) const;
    // Sets the property; nothing happens when it already holds the value.
    void Write(float value);

private:
    bool Alive() const;

    std::string m_path;
    AnimatedProperty m_property;
    Status m_status = Status::UNRESOLVED;
    Ref<Transform> m_transform;
    Ref<Component> m_component; // the group or graphic for the alpha and colour properties
};

} // namespace Engine
