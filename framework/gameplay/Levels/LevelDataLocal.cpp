/*
 * Answers questions about levels and stages from one of two authored lists, chosen by m_order:
 * LEVELS reads the simple list, the other orders read the multi list. SetOrder comes first, after
 * the lists are in place, because it picks the list, caps the loop buffer to its length and checks
 * its scenes. Each later query passes the raw level number and the capped buffer to the list,
 * which finds the entry. Simple, Multi and LevelScenes give null when there is nothing to read,
 * and the queries turn that into an empty answer.
 */
#include "framework/gameplay/Levels/LevelDataLocal.h"

#include "platform/assets/BuildList.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace
{
// Leaves out a reference that names no scene, so start, in-between and final scenes are optional
// and no empty name reaches the result.
void AddIfNamed(std::vector<std::string>& scenes, const SceneReference& scene)
{
    if (scene.Exists())
        scenes.push_back(scene.GetName());
}

// Logs a stage scene of an authored level list that cannot load; true when it can.
bool CheckLevelListScene(const std::string& file, const std::string& field, const SceneReference& scene)
{
    if (!scene.Exists())
    {
        Engine::Log::Error(file + ": field '" + field + "': the stage names no scene");
        return false;
    }
    if (!Engine::BuildList::Current().Contains(scene.GetName()))
    {
        Engine::Log::Error(file + ": field '" + field + "': scene '" + scene.GetName() +
                           "' is not in the build list (Scenes/build.json)");
        return false;
    }
    return true;
}

// Rebuilds the file name for error messages: path "Levels/Main" gives
// "Resources/Levels/Main.asset.json".
std::string LevelListFileName(const std::string& path)
{
    return "Resources/" + path + ".asset.json";
}
} // namespace

void LevelDataLocal::Reflect(Engine::Fields& fields)
{
    Component::Reflect(fields);
    fields.Field("m_loopedLevelBuffer", m_loopedLevelBuffer);
    fields.Field("m_simpleList", m_simpleList);
    fields.Field("m_multiList", m_multiList);
    fields.Field("m_randomSeedFudge", m_randomSeedFudge);
    // Done on reading alone: after SetOrder m_loopedLevelBuffer may hold a capped value, and
    // copying it on another pass would lose the authored one. Clamping turns -3 into 0 and 100000
    // into 99999.
    if (fields.IsReading())
    {
        m_loopedLevelBuffer = std::clamp(m_loopedLevelBuffer, 0, MAX_LOOPED_LEVEL_BUFFER);
        m_authoredLoopedLevelBuffer = m_loopedLevelBuffer;
    }
}

void LevelDataLocal::SetLists(SimpleSceneListData* simpleList, MultiSceneListData* multiList,
                              int32_t loopedLevelBuffer)
{
    // Sets the id and leaves the path untouched; a reference without a path is skipped by
    // CheckAuthoredList. Null clears the id. Call SetOrder afterwards, since the buffer is not yet
    // capped to the new list's length here.
    m_simpleList.id = simpleList ? simpleList->GetObjectId() : Engine::ObjectId{};
    m_multiList.id = multiList ? multiList->GetObjectId() : Engine::ObjectId{};
    m_loopedLevelBuffer = std::clamp(loopedLevelBuffer, 0, MAX_LOOPED_LEVEL_BUFFER);
    m_authoredLoopedLevelBuffer = m_loopedLevelBuffer;
}

void LevelDataLocal::SetOrder(OrderType order)
{
    // Assigned first, because GetLevelCount reads it to choose the list. With an authored buffer
    // of 10, a list of 4 levels gives 4, and a later order with 20 levels gives 10 again.
    m_order = order;
    // From the authored value each time, so that a second order (a source bound again) is
    // capped by its own list, not by the list of the first.
    m_loopedLevelBuffer = std::min(m_authoredLoopedLevelBuffer, GetLevelCount());
    if (!HasLevels())
        Engine::Log::Error(std::string("LevelDataLocal: the level list for this order (") +
                           (order == OrderType::LEVELS ? "m_simpleList" : "m_multiList") +
                           ") is missing or has no level; no stage can load");
    else
        CheckAuthoredList();
}

// Logs what it finds and changes nothing, so a broken entry does not stop the others from being
// checked. It covers the stage scenes, not the start, in-between and final scenes.
void LevelDataLocal::CheckAuthoredList() const
{
    if (m_order == OrderType::LEVELS)
    {
        const SimpleSceneListData* list = m_simpleList.Get();
        if (!list || m_simpleList.path.empty())
            return;
        const std::string file = LevelListFileName(m_simpleList.path);
        for (size_t i = 0; i < list->levels.size(); ++i)
            CheckLevelListScene(file, "levels[" + std::to_string(i) + "].scene", list->levels[i].scene);
        return;
    }
    const MultiSceneListData* list = m_multiList.Get();
    if (!list || m_multiList.path.empty())
        return;
    const std::string file = LevelListFileName(m_multiList.path);
    for (size_t i = 0; i < list->levels.size(); ++i)
    {
        // Names the exact place in the file: the first stage of the third level is reported as
        // "levels[2].scenes[0]".
        const std::string field = "levels[" + std::to_string(i) + "].scenes";
        const std::vector<SceneReference>& scenes = list->levels[i].scenes;
        if (scenes.empty())
            Engine::Log::Error(file + ": field '" + field + "': level " + std::to_string(i) +
                               " has no stage; it cannot be played");
        for (size_t j = 0; j < scenes.size(); ++j)
            CheckLevelListScene(file, field + "[" + std::to_string(j) + "]", scenes[j]);
    }
}

// Logs on each call that finds the list missing, so callers need just a null check.
const SimpleSceneListData* LevelDataLocal::Simple() const
{
    const SimpleSceneListData* list = m_simpleList.Get();
    if (!list)
        Engine::Log::Error("LevelDataLocal: the level order needs m_simpleList, which is not set");
    return list;
}

const MultiSceneListData* LevelDataLocal::Multi() const
{
    const MultiSceneListData* list = m_multiList.Get();
    if (!list)
        Engine::Log::Error("LevelDataLocal: the level order needs m_multiList, which is not set");
    return list;
}

// Reads the references directly instead of through Simple and Multi, so a missing list counts as 0
// without their error; SetOrder logs its own.
int32_t LevelDataLocal::GetLevelCount() const
{
    if (m_order == OrderType::LEVELS)
        return m_simpleList ? m_simpleList->GetLevelCount() : 0;
    return m_multiList ? m_multiList->GetLevelCount() : 0;
}

std::optional<std::string> LevelDataLocal::GetUniqueIdInternal(int32_t level, int32_t stage) const
{
    switch (m_order)
    {
    case OrderType::LEVELS:
        // One scene per level in this order, so the stage is ignored.
        if (const SimpleSceneListData* list = Simple())
            if (const SceneReference* scene = list->GetScene(level, m_loopedLevelBuffer))
                return scene->GetName();
        return std::nullopt;
    case OrderType::LEVELS_WITH_CHUNKS:
        if (const std::vector<SceneReference>* levelScenes = LevelScenes(level))
            if (stage >= 0 && stage < static_cast<int32_t>(levelScenes->size()))
                return (*levelScenes)[static_cast<size_t>(stage)].GetName();
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// The stage plays no part: the description covers the whole level and comes from the active list.
// Orders other than these two give none.
std::optional<GameRequests::Level> LevelDataLocal::GetSeverLevelData(int32_t level, int32_t) const
{
    if (m_order == OrderType::LEVELS)
    {
        const SimpleSceneListData* list = Simple();
        return list ? list->GetLevelData(level, m_loopedLevelBuffer) : std::nullopt;
    }
    if (m_order == OrderType::LEVELS_WITH_CHUNKS)
    {
        const MultiSceneListData* list = Multi();
        return list ? list->GetLevelData(level, m_loopedLevelBuffer) : std::nullopt;
    }
    return std::nullopt;
}

void LevelDataLocal::ApplyDataFilter(MWGameplay::FilterByClientId)
{
    // The authored lists are played as they stand.
}

void LevelDataLocal::ApplyStageFilter(MWGameplay::FilterByClientId)
{
    // The authored lists are played as they stand.
}

// Null when the list, the entry or its custom data is missing; GetLevelCustomData passes that null
// through its dynamic_cast.
const Engine::SettingsAsset* LevelDataLocal::GetLevelCustomDataAsset(int32_t level) const
{
    if (m_order == OrderType::LEVELS)
    {
        const SimpleSceneListData* list = Simple();
        const SimpleSceneListData::Entry* entry =
            list ? list->GetSceneData(level, m_loopedLevelBuffer) : nullptr;
        return entry ? entry->m_customData.Get() : nullptr;
    }
    const MultiSceneListData* list = Multi();
    const MultiSceneListData::Entry* entry = list ? list->GetSceneData(level, m_loopedLevelBuffer) : nullptr;
    return entry ? entry->m_customData.Get() : nullptr;
}

// The result points into the list asset and is not a copy. Non-null also means m_multiList
// resolved, which is why GetScenesInternal can use m_multiList directly after this call.
const std::vector<SceneReference>* LevelDataLocal::LevelScenes(int32_t level) const
{
    const MultiSceneListData* list = Multi();
    return list ? list->GetScenes(level, m_loopedLevelBuffer) : nullptr;
}

// Builds the scene names in play order. An empty result means that there is nothing to load.
std::vector<std::string> LevelDataLocal::GetScenesInternal(int32_t level, int32_t stage) const
{
    std::vector<std::string> scenes;
    switch (m_order)
    {
    case OrderType::LEVELS:
        if (const SimpleSceneListData* list = Simple())
        {
            AddIfNamed(scenes, list->startScene);
            if (const SceneReference* scene = list->GetScene(level, m_loopedLevelBuffer))
                AddIfNamed(scenes, *scene);
            AddIfNamed(scenes, list->finalScene);
        }
        break;
    case OrderType::LEVELS_WITH_STAGES:
        if (const std::vector<SceneReference>* levelScenes = LevelScenes(level))
        {
            // Checked before anything is added, so a bad stage yields an empty list rather than
            // just the start and final scenes. With scenes A, B, C, stage 1 gives start, B, final;
            // stage 3 is refused.
            if (stage < 0 || stage >= static_cast<int32_t>(levelScenes->size()))
            {
                Engine::Log::Error("LevelDataLocal: level " + std::to_string(level) + " has no stage " +
                                   std::to_string(stage));
                break;
            }
            AddIfNamed(scenes, m_multiList->startScene);
            AddIfNamed(scenes, (*levelScenes)[static_cast<size_t>(stage)]);
            AddIfNamed(scenes, m_multiList->finalScene);
        }
        break;
    case OrderType::LEVELS_WITH_CHUNKS:
        // All chunks of the level are returned together, whatever the stage. Chunks A, B, C give
        // start, A, in-between, B, in-between, C, final.
        if (const std::vector<SceneReference>* levelScenes = LevelScenes(level))
        {
            AddIfNamed(scenes, m_multiList->startScene);
            for (size_t i = 0; i < levelScenes->size(); ++i)
            {
                // Skipped for the first chunk, so the in-between scene separates chunks and does
                // not follow the start scene.
                if (i > 0)
                    AddIfNamed(scenes, m_multiList->inbetweenScene);
                AddIfNamed(scenes, (*levelScenes)[i]);
            }
            AddIfNamed(scenes, m_multiList->finalScene);
        }
        break;
    // These orders have no scene layout here and give an empty list.
    case OrderType::LEVELS_WITH_STAGE_WITH_CHUNKS:
    case OrderType::OVERRIDE:
        break;
    }
    return scenes;
}

// For LEVELS the answer is 1 without looking at the list. Otherwise it is the number of scenes in
// the level, so valid stages run from 0 to one less; with chunks it counts the chunks, matching
// the stages GetUniqueIdInternal accepts.
int32_t LevelDataLocal::GetLevelSizeInternal(int32_t level) const
{
    if (m_order == OrderType::LEVELS)
        return 1;
    const std::vector<SceneReference>* levelScenes = LevelScenes(level);
    return levelScenes ? static_cast<int32_t>(levelScenes->size()) : 0;
}
