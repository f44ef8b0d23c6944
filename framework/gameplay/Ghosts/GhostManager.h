#pragma once
// Ghost recording and the ghost files: a ghost is one recorded run of a moving object (its pose
// sampled at m_frameRate, with numbered events and small tagged values attached to the samples)
// that a GhostPlayer can replay later.
//
// Recording: StartRecording, then Record once per update (at most one sample per call: a run
// whose updates are slower than the sample rate falls behind and catches up one sample per
// call), RecordEvent / AddMetadata for the next sample, FinishRecording(id) to end the run and
// write it as "Track_l<id>_g<n>.bytes" (JSON, see GhostDataJson) into the ghost folder,
// <data folder>/Resources/GhostData/. The clock is the level time (scaled game time).
//
// Files: the ghost folder is also the store recordings are read from, so the next free ghost
// number is the first one missing there and no recording replaces another. Ids and file names
// are limited to letters, digits, '_' and '-' (IsSafeGhostId), so that no name leaves the folder.
// A file is written to a temporary name, flushed and then moved into place; a failed write
// leaves no partial file. A file that cannot be read or does not hold a valid recording is
// skipped with "GhostData/<name>\n Cannot open file." in the error log.
//
// Without a data folder (SetDataFolder, cleared by a world reset) nothing is written or read:
// a save logs a warning, the level has no recordings.

#include "framework/core/Utils/MonoSingleton.h"
#include "platform/core/MathTypes.h"
#include "platform/scene/Fields.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace MWGameplay
{

class GhostManager : public MWCore::Utils::MonoSingleton<GhostManager>
{
public:
    // A tagged value attached to a sample; the meaning of `key` is the game's.
    struct Metadata
    {
        int32_t key = 0;
        Engine::Vector3 vector3Value{0.0f, 0.0f, 0.0f};
        int32_t integerValue = 0;
        float floatValue = 0.0f;

        Metadata() = default;
        Metadata(int32_t nkey, const Engine::Vector3& nvalue) : key(nkey), vector3Value(nvalue) {}
        Metadata(int32_t nkey, int32_t nvalue) : key(nkey), integerValue(nvalue) {}
        Metadata(int32_t nkey, float nvalue) : key(nkey), floatValue(nvalue) {}
        Metadata(int32_t nkey, int32_t nIntegerValue, float nFloatValue, const Engine::Vector3& nVector3Value)
            : key(nkey), vector3Value(nVector3Value), integerValue(nIntegerValue), floatValue(nFloatValue)
        {
        }
        bool operator==(const Metadata&) const = default;
    };

    // One sample: bit n of `events` set means event n happened since the previous sample.
    struct Frame
    {
        Engine::Vector3 position{0.0f, 0.0f, 0.0f};
        // Zero until set: a file without "rotation" reads as (0, 0, 0, 0); players normalise it.
        Engine::Quaternion rotation{0.0f, 0.0f, 0.0f, 0.0f};
        int32_t events = 0;
        // Absent until the first value is added.
        std::optional<std::vector<Metadata>> metadata;

        Frame() = default;
        Frame(const Engine::Vector3& pos, const Engine::Quaternion& rot, int32_t fEvents)
            : position(pos), rotation(rot), events(fEvents)
        {
        }
        void Initialise()
        {
            if (!metadata)
                metadata.emplace();
        }
        void AddMetadata(const Metadata& data)
        {
            Initialise();
            metadata->push_back(data);
        }
        bool operator==(const Frame&) const = default;
    };

    // One recording; sample k was taken about k / m_frameRate seconds after the start.
    class GhostData
    {
    public:
        std::string m_fileName;
        float m_recordingTime = 0.0f;
        float m_frameRate = 0.0f;
        std::vector<Frame> m_frames;
    };

    enum class CompareType : int32_t
    {
        TIME = 0,
        FRAMES = 1,
        RANDOM = 2,
    };

    static constexpr std::string_view STORE_PATH = "GhostData/";
    static constexpr std::string_view FILE_EXTENSION = ".bytes";
    static constexpr std::string_view RECORDING_FILE_NAME = "Track";
    // Under the data folder.
    static constexpr std::string_view FOLDER_IN_DATA = "Resources/GhostData/";
    static constexpr float DEFAULT_FRAME_RATE = 30.0f;
    // Longest accepted id and file name: keeps every path short.
    static constexpr size_t MAX_ID_LENGTH = 64;
    static constexpr size_t MAX_FILE_NAME_LENGTH = 96;
    // Ghost numbers tried before a level counts as full.
    static constexpr int32_t MAX_GHOSTS_PER_LEVEL = 1000;
    // Samples room is made for when a run starts: a run of this many seconds never allocates.
    static constexpr double RESERVED_SECONDS = 240.0;

    void Reflect(Engine::Fields& fields) override;

    // ---- Where the files live -------------------------------------------------------------------
    // The data folder that holds the ghost folder; empty: none.
    static void SetDataFolder(const std::filesystem::path& dataFolder);
    static const std::filesystem::path& DataFolder();
    // <data folder>/Resources/GhostData; empty without a data folder.
    static std::filesystem::path GhostFolder();
    // Letters, digits, '_' and '-' only; not empty, at most maxLength characters.
    static bool IsSafeGhostId(std::string_view text, size_t maxLength = MAX_ID_LENGTH);

    // ---- Recording --------------------------------------------------------------------------------
    // A frame rate that is not a positive finite number refuses the run (error logged).
    void StartRecording(const Engine::Vector3& pos, const Engine::Quaternion& rot);
    void Record(const Engine::Vector3& pos, const Engine::Quaternion& targetRotation);
    // Events 0..31; larger numbers use their value mod 32; negative ones are refused (warning).
    void RecordEvent(int32_t recordedEvent);
    // Non-finite values are refused (warning).
    void AddMetadata(int32_t key, const Engine::Vector3& value);
    void AddMetadata(int32_t key, float value);
    void AddMetadata(int32_t key, int32_t value);
    void PauseRecording() { m_paused = true; }
    void ResumeRecording() { m_paused = false; }
    void FinishRecording(const std::string& id);
    // A non-finite pose is replaced by the previous sample's (warning), so no file holds NaN.
    void WriteFrame(const Engine::Vector3& pos, const Engine::Quaternion& rot, int32_t fEvents);
    int32_t EncodeEvents();
    // Writes the finished run to a new file. Refused (logged) without a finished run, with an
    // unsafe id, or without a data folder. True when the file was written.
    bool SaveGhostData(const std::string& id);

    // ---- Files and loading ------------------------------------------------------------------------
    static std::string GhostFileName(const std::string& id, int32_t ghostNum);
    static bool GhostFileExists(const std::string& id, int32_t ghostNum);
    int32_t FileCount(const std::string& id) const;
    // Empty when the id is unsafe or every ghost number is taken.
    std::string NextFileName(const std::string& id) const;
    int32_t BuildFileNamesForLevel(const std::string& levelID, CompareType compareType);
    void SortFiles(const std::string& levelID, CompareType compareType);
    int32_t GetNumLoadedRecordings() const { return static_cast<int32_t>(m_loadedGhostFiles.size()); }
    // Null when the index is outside the loaded list. Valid until the list next changes.
    const GhostData* GetGhostData(int32_t index) const;
    std::optional<GhostData> GetAndRemoveGhostData(int32_t index);
    std::optional<GhostData> LoadGhostData(const std::string& fileName) const
    {
        return RetrieveGhostData(fileName);
    }
    std::optional<GhostData> RetrieveGhostData(const std::string& fileName) const;
    // Writes `data` as m_fileName + ".bytes" in the ghost folder. Without replaceExisting a file
    // of that name is kept and the write fails. Errors are logged as for a save.
    static bool WriteGhostData(const GhostData& data, bool replaceExisting);
    // Removes one recording's file; false (logged) when it could not be removed.
    static bool DeleteGhostData(const std::string& fileName);

    static bool RubberBandingOnPlay();

    // ---- State, read-only -----------------------------------------------------------------------
    float FrameRate() const { return m_frameRate; }
    void SetFrameRate(float frameRate) { m_frameRate = frameRate; }
    bool UseRubberBandingOnPlay() const { return m_useRubberBandingOnPlay; }
    void SetUseRubberBandingOnPlay(bool use) { m_useRubberBandingOnPlay = use; }
    bool IsRecording() const { return m_record; }
    bool IsPaused() const { return m_paused; }
    const std::vector<Frame>& RecordedFrames() const { return m_ghostDataList; }
    float FinishingTime() const { return m_finishingTime; }

protected:
    void Init() override;

private:
    // While recording, a finite value finds room in the next sample; logs why not.
    bool CanAddMetadata(int32_t key, bool finite) const;
    // Seconds of scaled game time since the world started; runs are measured as differences.
    static double LevelTime();
    static void WatchWorldResets();
    static std::filesystem::path FilePath(std::string_view fileName);
    void SortLoaded(CompareType compareType);

    float m_frameRate = DEFAULT_FRAME_RATE;
    bool m_useRubberBandingOnPlay = false;

    bool m_record = false;
    bool m_paused = false;
    std::vector<Frame> m_ghostDataList;
    std::vector<int32_t> m_pendingEvents;
    std::vector<Metadata> m_pendingMetadata;
    float m_frameDuration = 0.0f;
    float m_nextFrameTime = 0.0f;
    // Kept in double: a float level time loses the sample rate's precision after a few hours.
    double m_recordingStartTime = 0.0;
    float m_finishingTime = -1.0f;
    bool m_warnedFull = false;

    std::vector<GhostData> m_loadedGhostFiles;

    static inline std::filesystem::path s_dataFolder;
    static inline bool s_resetHooked = false;
};

} // namespace MWGameplay
