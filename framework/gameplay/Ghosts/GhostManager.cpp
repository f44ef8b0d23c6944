/*
 * Records a run as evenly spaced pose samples, saves it under a numbered file name and loads a
 * level's saved runs into a sorted list. StartRecording resets the run and takes the first sample;
 * Record, called repeatedly, adds one when it is due, with the events and metadata noted since the
 * last; FinishRecording fixes the time and saves. Numbers count up from 0: saving takes the first
 * free one and loading stops there. The data folder is static, shared by all instances, and has to
 * be set before anything is saved or loaded.
 */
#include "framework/gameplay/Ghosts/GhostManager.h"

#include "framework/gameplay/Ghosts/GhostDataJson.h"
#include "framework/gameplay/Ghosts/GhostFileStore.h"
#include "platform/core/FiniteCheck.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace MWGameplay
{
namespace
{
// With no dot, slash or backslash in the set, an accepted name cannot lead out of the ghost folder
// or bring its own extension. Spelled-out ranges keep the result independent of the locale.
bool IsGhostNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

std::string GhostResourcePath(std::string_view fileName)
{
    return std::string(GhostManager::STORE_PATH) + std::string(fileName);
}
} // namespace

void GhostManager::Reflect(Engine::Fields& fields)
{
    fields.Field("m_frameRate", m_frameRate);
    fields.Field("m_useRubberBandingOnPlay", m_useRubberBandingOnPlay);
}

void GhostManager::Init()
{
    WatchWorldResets();
    m_record = false;
}

// ---- Where the files live ---------------------------------------------------------------------

void GhostManager::WatchWorldResets()
{
    // Init and SetDataFolder both come here, so without this flag each call would add one more
    // hook to the world.
    if (s_resetHooked)
        return;
    s_resetHooked = true;
    // The hook captures no instance and touches static state alone, so it may run after this
    // component is gone. After a world reset the folder has to be set again.
    Engine::World::Get().AddResetHook([] { s_dataFolder.clear(); });
}

void GhostManager::SetDataFolder(const std::filesystem::path& dataFolder)
{
    WatchWorldResets();
    s_dataFolder = dataFolder;
}

const std::filesystem::path& GhostManager::DataFolder()
{
    return s_dataFolder;
}

std::filesystem::path GhostManager::GhostFolder()
{
    if (s_dataFolder.empty())
        return {};
    return s_dataFolder / FOLDER_IN_DATA;
}

bool GhostManager::IsSafeGhostId(std::string_view text, size_t maxLength)
{
    return !text.empty() && text.size() <= maxLength &&
           std::all_of(text.begin(), text.end(), IsGhostNameCharacter);
}

std::filesystem::path GhostManager::FilePath(std::string_view fileName)
{
    // Joins without checking: callers first make sure that a data folder is set and that the name
    // is accepted.
    return GhostFolder() / (std::string(fileName) + std::string(FILE_EXTENSION));
}

double GhostManager::LevelTime()
{
    return Engine::Time::ElapsedPrecise();
}

// ---- Recording ----------------------------------------------------------------------------------

void GhostManager::StartRecording(const Engine::Vector3& pos, const Engine::Quaternion& rot)
{
    // Guards the division below. A bad rate also ends a run in progress, but the samples already
    // held stay, as the list is cleared further down.
    if (!(m_frameRate > 0.0f) || !std::isfinite(m_frameRate))
    {
        Engine::Log::Error("GhostManager: the frame rate " + std::to_string(m_frameRate) +
                           " is not a positive number; nothing is recorded");
        m_record = false;
        return;
    }
    m_ghostDataList.clear();
    // Room for a usual run at once, so that sampling does not allocate during play; clearing
    // keeps it for the next run.
    const double reserved = std::min<double>(GhostDataJson::MAX_FRAMES, m_frameRate * RESERVED_SECONDS);
    m_ghostDataList.reserve(static_cast<size_t>(reserved));
    m_pendingEvents.clear();
    m_pendingMetadata.clear();
    m_frameDuration = 1.0f / m_frameRate;
    // A negative time marks the run as unfinished, which SaveGhostData refuses.
    m_finishingTime = -1.0f;
    m_warnedFull = false;
    // The first sample stands for time 0 and carries no events. The pending lists were emptied
    // above so that leftovers of an earlier run do not end up in it.
    WriteFrame(pos, rot, 0);
    m_record = true;
    m_nextFrameTime = m_frameDuration;
    m_recordingStartTime = LevelTime();
}

void GhostManager::Record(const Engine::Vector3& pos, const Engine::Quaternion& targetRotation)
{
    // Pausing holds back samples, but RecordEvent and AddMetadata do not look at it, so what is
    // noted meanwhile goes into the next sample.
    if (!m_record || m_paused)
        return;
    // Subtracted as doubles and narrowed afterwards, so that a large clock value does not cost
    // precision in the small difference.
    const float elapsed = static_cast<float>(LevelTime() - m_recordingStartTime);
    if (!(m_nextFrameTime < elapsed))
        return;
    if (m_ghostDataList.size() >= GhostDataJson::MAX_FRAMES)
    {
        if (!m_warnedFull)
            Engine::Log::Warning("GhostManager: the run holds " + std::to_string(GhostDataJson::MAX_FRAMES) +
                                 " samples, the most a ghost file keeps; later ones are dropped");
        m_warnedFull = true;
        return;
    }
    WriteFrame(pos, targetRotation, EncodeEvents());
    // The due time moves by one fixed step rather than from now, so late calls do not shift the
    // grid. At 30 per second, a call at 0.1 s with 0.033 due writes one sample and sets 0.067; the
    // next call writes again, until the run has caught up.
    m_nextFrameTime += m_frameDuration;
}

void GhostManager::RecordEvent(int32_t recordedEvent)
{
    if (!m_record)
        return;
    if (recordedEvent < 0)
    {
        Engine::Log::Warning("GhostManager: the event " + std::to_string(recordedEvent) +
                             " is negative and is not recorded");
        return;
    }
    // One bit per event number: a second note of it changes nothing, so it is not kept.
    const int32_t bit = recordedEvent % 32;
    // Compared by bit, not by number: 1 and 33 both stand for bit 1, so the second is dropped. The
    // list thus holds at most 32 entries.
    const bool pending = std::any_of(m_pendingEvents.begin(), m_pendingEvents.end(),
                                     [bit](int32_t e) { return e % 32 == bit; });
    if (!pending)
        m_pendingEvents.push_back(recordedEvent);
}

// The shared gate of the AddMetadata overloads. Dropping one entry here protects the run: IsValid
// refuses a whole recording over a single value that is not finite or one sample with too many
// entries.
bool GhostManager::CanAddMetadata(int32_t key, bool finite) const
{
    if (!m_record)
        return false;
    if (!finite)
    {
        Engine::Log::Warning("GhostManager: the metadata " + std::to_string(key) + " is not finite; dropped");
        return false;
    }
    if (m_pendingMetadata.size() >= GhostDataJson::MAX_METADATA_PER_FRAME)
    {
        Engine::Log::Warning("GhostManager: a sample holds at most " +
                             std::to_string(GhostDataJson::MAX_METADATA_PER_FRAME) + " metadata; dropped");
        return false;
    }
    return true;
}

void GhostManager::AddMetadata(int32_t key, const Engine::Vector3& value)
{
    if (CanAddMetadata(key, Engine::IsFinite(value)))
        m_pendingMetadata.emplace_back(key, value);
}

void GhostManager::AddMetadata(int32_t key, float value)
{
    if (CanAddMetadata(key, std::isfinite(value)))
        m_pendingMetadata.emplace_back(key, value);
}

void GhostManager::AddMetadata(int32_t key, int32_t value)
{
    if (CanAddMetadata(key, true))
        m_pendingMetadata.emplace_back(key, value);
}

void GhostManager::FinishRecording(const std::string& id)
{
    if (!m_record)
        return;
    // A world reset between start and finish restarts the clock: never a negative time.
    m_finishingTime = std::max(0.0f, static_cast<float>(LevelTime() - m_recordingStartTime));
    // The result is not used, as recording ends either way. The samples and the finishing time
    // stay in memory until the next StartRecording, so a failed save does not discard them.
    SaveGhostData(id);
    m_record = false;
}

void GhostManager::WriteFrame(const Engine::Vector3& pos, const Engine::Quaternion& rot, int32_t fEvents)
{
    Frame frame(pos, rot, fEvents);
    // Samples carry no time of their own, so skipping this one would shift the later ones, and
    // storing it as it is would make Encode refuse the run. The very first sample has no
    // predecessor and takes fixed values.
    if (!Engine::IsFinite(pos) || !Engine::IsFinite(rot))
    {
        Engine::Log::Warning("GhostManager: a pose that is not finite was offered; the previous one is kept");
        const bool hasPrevious = !m_ghostDataList.empty();
        frame.position = hasPrevious ? m_ghostDataList.back().position : Engine::Vector3(0.0f);
        frame.rotation =
            hasPrevious ? m_ghostDataList.back().rotation : Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    }
    for (const Metadata& data : m_pendingMetadata)
        frame.AddMetadata(data);
    m_pendingMetadata.clear();
    m_ghostDataList.push_back(std::move(frame));
}

// Packs the noted events into one set and empties the list, so each noted event lands in one
// sample. Events 1 and 34 give bits 1 and 2, so 2 + 4 = 6. The shift is unsigned so that bit 31 is
// well defined; bit_cast then turns that bit alone into -2147483648.
int32_t GhostManager::EncodeEvents()
{
    uint32_t bits = 0;
    for (int32_t e : m_pendingEvents)
        bits |= 1u << (static_cast<uint32_t>(e) & 31u);
    m_pendingEvents.clear();
    return std::bit_cast<int32_t>(bits);
}

bool GhostManager::SaveGhostData(const std::string& id)
{
    if (m_finishingTime < 0.0f || m_ghostDataList.empty())
    {
        Engine::Log::Error("GhostManager: there is no finished run to save");
        return false;
    }
    if (!IsSafeGhostId(id))
    {
        Engine::Log::Error("GhostManager: the ghost id '" + id +
                           "' is refused (letters, digits, '_' and '-' only); the run is not saved");
        return false;
    }
    // Tested before a name is looked for: without a folder GhostFileExists finds nothing, so
    // number 0 would seem free.
    if (s_dataFolder.empty())
    {
        Engine::Log::Warning("GhostManager: no data folder is set; the run is not saved");
        return false;
    }
    GhostData data;
    data.m_fileName = NextFileName(id);
    if (data.m_fileName.empty())
    {
        Engine::Log::Error("GhostManager: every ghost number of '" + id + "' is taken\n Cannot create file.");
        return false;
    }
    data.m_recordingTime = m_finishingTime;
    data.m_frameRate = m_frameRate;
    // Copied, not moved, so the run stays available and the reserved room is kept for the next
    // one.
    data.m_frames = m_ghostDataList;
    // Replacing is off, so a file that took the name since NextFileName looked makes the save fail
    // and is left alone.
    return WriteGhostData(data, false);
}

bool GhostManager::WriteGhostData(const GhostData& data, bool replaceExisting)
{
    if (s_dataFolder.empty())
    {
        Engine::Log::Warning("GhostManager: no data folder is set; '" + data.m_fileName + "' is not written");
        return false;
    }
    if (!IsSafeGhostId(data.m_fileName, MAX_FILE_NAME_LENGTH))
    {
        Engine::Log::Error("GhostManager: the file name '" + data.m_fileName +
                           "' is refused\n Cannot create file.");
        return false;
    }
    std::string failure;
    const std::optional<std::string> text = GhostDataJson::Encode(data, &failure);
    if (!text)
    {
        Engine::Log::Error(failure + "\n Cannot write to file.");
        return false;
    }
    const std::filesystem::path path = FilePath(data.m_fileName);
    Engine::Log::Debug(path.string());
    switch (GhostFileStore::Write(path, *text, replaceExisting, failure))
    {
    case GhostFileStore::WriteResult::WRITTEN:
        return true;
    case GhostFileStore::WriteResult::CANNOT_CREATE:
        Engine::Log::Error(failure + "\n Cannot create file.");
        return false;
    case GhostFileStore::WriteResult::CANNOT_WRITE:
        Engine::Log::Error(failure + "\n Cannot write to file.");
        return false;
    }
    return false;
}

bool GhostManager::DeleteGhostData(const std::string& fileName)
{
    if (s_dataFolder.empty() || !IsSafeGhostId(fileName, MAX_FILE_NAME_LENGTH))
    {
        Engine::Log::Error("GhostManager: '" + fileName + "' is not a ghost file that can be removed");
        return false;
    }
    std::string failure;
    // A file that is already gone counts as removed. Removing a number in the middle leaves a gap:
    // with 0, 1 and 2 on disk, removing 1 makes FileCount return 1, and 2 is not loaded until 1 is
    // written again.
    if (GhostFileStore::Remove(FilePath(fileName), failure))
        return true;
    Engine::Log::Error("GhostManager: " + failure);
    return false;
}

// ---- Files and loading ------------------------------------------------------------------------

std::string GhostManager::GhostFileName(const std::string& id, int32_t ghostNum)
{
    std::string name = std::string(RECORDING_FILE_NAME) + "_l" + id + "_g" + std::to_string(ghostNum);
    Engine::Log::Debug(name);
    return name;
}

bool GhostManager::GhostFileExists(const std::string& id, int32_t ghostNum)
{
    const std::string name = GhostFileName(id, ghostNum);
    Engine::Log::Debug(GhostResourcePath(name));
    if (s_dataFolder.empty() || !IsSafeGhostId(id) || !IsSafeGhostId(name, MAX_FILE_NAME_LENGTH))
        return false;
    return GhostFileStore::IsFile(FilePath(name));
}

int32_t GhostManager::FileCount(const std::string& id) const
{
    if (!IsSafeGhostId(id))
    {
        Engine::Log::Warning("GhostManager: the ghost id '" + id +
                             "' is refused (letters, digits, '_' and '-')");
        return 0;
    }
    int32_t count = 0;
    while (count < MAX_GHOSTS_PER_LEVEL && GhostFileExists(id, count))
        ++count;
    return count;
}

std::string GhostManager::NextFileName(const std::string& id) const
{
    // The first number missing in the folder written to: that name is free.
    const int32_t free = FileCount(id);
    // FileCount returns 0 for a refused id as well, so the id is tested again to avoid taking that
    // 0 for a free number.
    if (!IsSafeGhostId(id) || free >= MAX_GHOSTS_PER_LEVEL)
        return {};
    return GhostFileName(id, free);
}

int32_t GhostManager::BuildFileNamesForLevel(const std::string& levelID, CompareType compareType)
{
    SortFiles(levelID, compareType);
    // May be less than FileCount: files that cannot be read or decoded are logged and left out.
    return GetNumLoadedRecordings();
}

void GhostManager::SortFiles(const std::string& levelID, CompareType compareType)
{
    const int32_t count = FileCount(levelID);
    // Destroys the earlier entries, so pointers from GetGhostData must not be kept across a
    // reload.
    m_loadedGhostFiles.clear();
    for (int32_t i = 0; i < count; ++i)
        if (std::optional<GhostData> data = RetrieveGhostData(GhostFileName(levelID, i)))
            m_loadedGhostFiles.push_back(std::move(*data));
    SortLoaded(compareType);
}

// TIME puts the shortest run first, FRAMES the one with the most samples. Both sorts are stable,
// so after a fresh load ties keep the order of their file numbers.
void GhostManager::SortLoaded(CompareType compareType)
{
    std::vector<GhostData>& list = m_loadedGhostFiles;
    switch (compareType)
    {
    case CompareType::TIME:
        std::stable_sort(list.begin(), list.end(),
                         [](const GhostData& a, const GhostData& b)
                         { return a.m_recordingTime < b.m_recordingTime; });
        break;
    case CompareType::FRAMES:
        std::stable_sort(list.begin(), list.end(),
                         [](const GhostData& a, const GhostData& b)
                         { return a.m_frames.size() > b.m_frames.size(); });
        break;
    case CompareType::RANDOM:
        // Shuffles from the back: entry i is swapped with a drawn one and then left alone. Three
        // entries take i = 2 and i = 1; lists of none or one do not enter the loop.
        for (size_t i = list.size(); i-- > 1;)
        {
            const int32_t k = Engine::Random::Range(0, static_cast<int32_t>(i) + 1);
            std::swap(list[i], list[static_cast<size_t>(k)]);
        }
        break;
    }
}

const GhostManager::GhostData* GhostManager::GetGhostData(int32_t index) const
{
    if (index < 0 || index >= GetNumLoadedRecordings())
        return nullptr;
    return &m_loadedGhostFiles[static_cast<size_t>(index)];
}

std::optional<GhostManager::GhostData> GhostManager::GetAndRemoveGhostData(int32_t index)
{
    if (index < 0 || index >= GetNumLoadedRecordings())
        return std::nullopt;
    // Moved out before the erase, so the caller owns the data. Later entries move down by one, and
    // indexes a caller holds beyond this one no longer match.
    GhostData data = std::move(m_loadedGhostFiles[static_cast<size_t>(index)]);
    m_loadedGhostFiles.erase(m_loadedGhostFiles.begin() + index);
    return data;
}

std::optional<GhostManager::GhostData> GhostManager::RetrieveGhostData(const std::string& fileName) const
{
    const std::string resource = GhostResourcePath(fileName);
    std::string failure;
    std::optional<std::string> text;
    if (s_dataFolder.empty())
        failure = "no data folder is set";
    else if (!IsSafeGhostId(fileName, MAX_FILE_NAME_LENGTH))
        failure = "the name is refused (letters, digits, '_' and '-' only)";
    else
        text = GhostFileStore::Read(FilePath(fileName), GhostDataJson::MAX_FILE_BYTES, failure);
    std::optional<GhostData> data;
    if (text)
        data = GhostDataJson::Decode(*text, &failure);
    if (!data)
        Engine::Log::Error(resource + "\n Cannot open file.\n" + failure);
    return data;
}

bool GhostManager::RubberBandingOnPlay()
{
    // Without an instance the answer is false, so callers need not check for one first.
    const GhostManager* manager = Instance();
    return manager && manager->m_useRubberBandingOnPlay;
}

} // namespace MWGameplay
