#pragma once
// Scene files and the object format shared with templates.
//
// FILES (relative to the asset root, see AssetDatabase.h)
//   Scenes/<Name>.scene.json          { "objects": [ <object>, ... ] }   the scene's roots, in order
//   Resources/<path>.template.json    <object>                           one root
//   Resources/<path>.asset.json       { "type": "<SettingsType>", "fields": { ... } }
//   Scenes/build.json                 { "scenes": [ "MainScene", "Stage1", ... ] }  first = main
//
// OBJECT
//   {
//     "id": "door",                     optional; a local id for references (unique in the file)
//     "name": "Door",                   default "GameObject" (a template's root: its file name)
//     "tag": "Untagged", "layer": 0,    layer in 0..31
//     "active": true,
//     "transform": { "position": [x, y, z], "rotation": [x, y, z, w] or {"euler": [x, y, z]},
//                    "scale": [x, y, z] },            local values; each key optional
//     "components": [ { "type": "Enemy", "id": "boss", "enabled": true,
//                       "fields": { "m_health": 10 } } ],
//     "children": [ <object>, ... ]
//   }
//
// TEMPLATE INSTANCE (an object made as a copy of a template)
//   { "template": "Prefabs/Enemy", "id": ..., "name": ..., "active": ..., "transform": {...},
//     "overrides": { "Enemy": { "m_health": 20 },              the root's first Enemy
//                    "Body/Gun/Weapon": { "m_damage": 3 } },   child path / component type
//     "components": [...], "children": [...] }                 added to the copy
//   Keys left out keep the template's values; so do fields an override leaves out.
//
// FIELDS use the formats of JsonFieldReader.h. A reference to an object of the same file is
// {"ref": "<id>"}: an object's or a component's id, or "<objectId>/<ComponentType>" (the first
// component of that type on that object; for an instance, on its root). Naming an object where
// the field wants a component picks that object's first component of the field's type. An asset
// reference is its resource path ("Prefabs/Enemy", "ConfigParams"); null or "" for none.
//
// ERRORS: unknown keys, types and fields, values of the wrong kind, unknown enum members, broken
// or mistyped references, missing templates and malformed JSON fail the whole file, with one
// message naming the file, the object path, the component and the field:
//   Scenes/Stage1.scene.json: object 'Enemies/Enemy (2)', component 'Enemy', field 'm_health':
//   expected an integer, got "ten"
// A file that fails leaves nothing behind: its objects are built dormant (no Awake, no OnEnable)
// and are destroyed again; only when the whole file has been read do they come alive, root by
// root in file order, each hierarchy parents first.

#include "platform/assets/LoadResult.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class GameObject;

class SceneLoader
{
public:
    // A scene whose objects are built but dormant.
    struct Prepared
    {
        Scene scene;
        std::vector<Ref<GameObject>> roots;
    };

    // Builds Scenes/<name>.scene.json into a new scene, dormant. On an error the scene is gone
    // again and the error is logged.
    static LoadResult Prepare(std::string_view name, int32_t buildIndex, Prepared& out);
    // The same from text (tests, fuzzing): `file` names it in messages.
    static LoadResult PrepareFromText(std::string_view name, std::string_view file, std::string_view text,
                                      int32_t buildIndex, Prepared& out);
    // Awake and OnEnable for every object, root by root.
    static void Activate(Prepared& prepared);

    // Prepare and Activate at once (tools and tests; games go through SceneManager).
    static LoadResult Load(std::string_view name, Scene* scene = nullptr);

private:
    static LoadResult Build(std::string_view name, const std::string& file, const std::string& text,
                            bool fromDisk, int32_t buildIndex, Prepared& out);
};

} // namespace Engine
