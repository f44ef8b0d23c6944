#pragma once
// Level lists built in code for the level tests.

#include "framework/gameplay/Levels/MultiSceneListData.h"
#include "framework/gameplay/Levels/SimpleSceneListData.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Squad::Testing
{

// One entry per level, each with the given stage scenes.
inline std::unique_ptr<MultiSceneListData> MultiList(std::initializer_list<std::vector<std::string>> levels)
{
    auto list = std::make_unique<MultiSceneListData>();
    for (const std::vector<std::string>& scenes : levels)
    {
        MultiSceneListData::Entry entry;
        for (const std::string& scene : scenes)
            entry.scenes.emplace_back(scene);
        list->levels.push_back(std::move(entry));
    }
    return list;
}

inline std::unique_ptr<SimpleSceneListData> SimpleList(std::initializer_list<std::string> scenes)
{
    auto list = std::make_unique<SimpleSceneListData>();
    for (const std::string& scene : scenes)
        list->levels.push_back({SceneReference(scene), {}});
    return list;
}

} // namespace Squad::Testing
