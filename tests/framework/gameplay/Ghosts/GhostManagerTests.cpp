/*
 * Drives a GhostManager through recording, saving, loading and sorting runs, with time advanced by
 * hand and files in a scratch folder. StartRecording takes sample 0, later Record calls add a
 * sample when one is due, and FinishRecording ends the run and tries to write it under its id and
 * the first free number. Loading goes the other way: the files of one id are found by counting up
 * from number 0, parsed and put in the requested order. The samples of a finished run stay
 * readable, which lets tests compare them with the file.
 */
#include "support/TestWorld.h"

#include "framework/gameplay/Ghosts/GhostDataJson.h"
#include "framework/gameplay/Ghosts/GhostManager.h"
#include "platform/core/Random.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

using MWGameplay::GhostManager;

namespace
{
class GhostManagerTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        // The folder is static state that outlives a test, and one test sets it to an empty path,
        // so it has to be set again before each test.
        GhostManager::SetDataFolder(m_data.Path());
        m_manager = Engine::GameObject::Create("Ghosts")->AddComponent<GhostManager>();
    }

    std::filesystem::path Folder() const { return m_data.Path() / "Resources" / "GhostData"; }
    std::filesystem::path FileOf(const std::string& name) const { return Folder() / (name + ".bytes"); }

    // A recording of `frames` samples taking `seconds`, written under that name.
    static void WriteRecording(const std::string& name, float seconds, size_t frames = 2)
    {
        GhostManager::GhostData data;
        data.m_fileName = name;
        data.m_recordingTime = seconds;
        data.m_frameRate = 30.0f;
        for (size_t i = 0; i < frames; ++i)
            data.m_frames.emplace_back(Engine::Vector3(static_cast<float>(i), 0.0f, 0.0f),
                                       Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), 0);
        // A fatal assertion leaves this helper only and the calling test goes on, so the name is
        // printed to tell which file failed.
        ASSERT_TRUE(GhostManager::WriteGhostData(data, false)) << name;
    }

    void WriteText(const std::string& name, const std::string& text) const
    {
        std::filesystem::create_directories(Folder());
        // The temporary stream closes at the end of this statement, so the text is complete before
        // the manager reads it.
        std::ofstream(FileOf(name), std::ios::binary) << text;
    }

    // Records `calls` updates `dt` apart, offering the position (call, 0, 0).
    void RecordCalls(int calls, double dt)
    {
        for (int i = 1; i <= calls; ++i)
        {
            // The clock moves before the offer, so call n comes n x dt after the start and no call
            // falls on the start itself.
            Frame(dt);
            m_manager->Record(Engine::Vector3(static_cast<float>(i), 0.0f, 0.0f),
                              Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        }
    }

    std::vector<std::string> FilesInFolder() const
    {
        std::vector<std::string> names;
        // With the error code, a missing folder gives an empty list instead of an exception.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    Engine::Testing::ScratchDir m_data;
    GhostManager* m_manager = nullptr;
};

// Sample n is due n / rate seconds after the start and is written by the first call strictly later
// than that. At 32 Hz with calls 1/64 s apart this is call 2n + 1, so 64 calls reach sample 31,
// which makes 32 with sample 0. Calls 1/16 s apart are each late enough, which gives 16 + 1 = 17.
TEST_F(GhostManagerTest, WritesOneSampleAtMostPerCallOnceTheNextIsDue)
{
    // Rates and steps are powers of two, so the times are exact in binary and a call on the due
    // time is not pushed past it by rounding.
    const struct
    {
        float frameRate;
        double updateSeconds;
        int calls;
        size_t samples; // sample 0 included
    } cases[] = {
        {32.0f, 1.0 / 64.0, 64, 32}, // twice the sample rate: every other call
        {32.0f, 1.0 / 32.0, 32, 32}, // the same rate: the first call is not yet past the first sample
        {32.0f, 1.0 / 16.0, 16, 17}, // half the rate: one per call, falling behind the clock
        {16.0f, 1.0 / 64.0, 64, 16},
    };
    for (const auto& c : cases)
    {
        m_manager->SetFrameRate(c.frameRate);
        // A quarter second passes before the start; the finishing time checked below must not
        // contain it.
        Frame(0.25);
        m_manager->StartRecording(Engine::Vector3(0.0f), Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        RecordCalls(c.calls, c.updateSeconds);
        EXPECT_EQ(m_manager->RecordedFrames().size(), c.samples)
            << c.frameRate << " Hz, dt " << c.updateSeconds;
        m_manager->FinishRecording("rates");
        EXPECT_FLOAT_EQ(m_manager->FinishingTime(), static_cast<float>(c.calls * c.updateSeconds));
    }
    // The usual case: 30 samples a second offered every 1/60 s for 1 s.
    m_manager->SetFrameRate(30.0f);
    m_manager->StartRecording(Engine::Vector3(0.0f), Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    RecordCalls(60, 1.0 / 60.0);
    // 1/60 has no exact binary form, so a call meant for a due time can land on either side of it,
    // and the count may be one off.
    EXPECT_NEAR(static_cast<double>(m_manager->RecordedFrames().size()), 30.0, 1.0);
}

// The clock runs on through a pause. After 8 paused calls and one more, 9/32 s have passed while
// sample 1 was due at 1/32 s, so both calls after resuming write. Had the pause stopped the clock,
// the first of them would stand exactly on 1/32 s and write nothing, leaving 2 samples instead of
// 3.
TEST_F(GhostManagerTest, PausedTimeIsFilledOneSamplePerCallAfterResuming)
{
    m_manager->SetFrameRate(32.0f);
    Frame();
    m_manager->StartRecording(Engine::Vector3(0.0f), Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    m_manager->PauseRecording();
    RecordCalls(8, 1.0 / 32.0);
    EXPECT_EQ(m_manager->RecordedFrames().size(), 1u);
    m_manager->ResumeRecording();
    RecordCalls(2, 1.0 / 32.0);
    ASSERT_EQ(m_manager->RecordedFrames().size(), 3u);
    EXPECT_EQ(m_manager->RecordedFrames()[2].position.x, 2.0f) << "the position offered after resuming";
}

// Events gather as bits in a pending word that the next written sample takes and empties. The
// number is reduced modulo 32, so 35 sets bit 3, and setting it again changes nothing: 1 << 3 = 8.
// Sample 0 is taken at the start, before the events, and stays 0.
TEST_F(GhostManagerTest, EventsAreBitsOfTheNextSample)
{
    m_manager->SetFrameRate(32.0f);
    Frame();
    m_manager->StartRecording(Engine::Vector3(0.0f), Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    m_manager->RecordEvent(3);
    m_manager->RecordEvent(35);
    m_manager->RecordEvent(3);
    RecordCalls(2, 1.0 / 32.0);
    m_manager->RecordEvent(31);
    m_manager->RecordEvent(0);
    m_manager->RecordEvent(-1);
    RecordCalls(1, 1.0 / 32.0);
    const auto& frames = m_manager->RecordedFrames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].events, 0);
    EXPECT_EQ(frames[1].events, 8) << "3 and 35 share bit 3";
    // Bit 31 makes the signed word negative, hence the comparison as unsigned.
    EXPECT_EQ(static_cast<uint32_t>(frames[2].events), 0x80000001u);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::WARNING, "-1 is negative"));
}

// Metadata waits for the next sample as events do, and entries keep the order in which they were
// added. A paused run still counts as on, so the entry added during the pause is kept.
TEST_F(GhostManagerTest, MetadataGoesIntoTheNextSampleOnlyWhileARunIsOn)
{
    m_manager->SetFrameRate(32.0f);
    m_manager->AddMetadata(1, 5);
    Frame();
    m_manager->StartRecording(Engine::Vector3(0.0f), Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    RecordCalls(2, 1.0 / 32.0);
    m_manager->AddMetadata(2, Engine::Vector3(1.0f, 2.0f, 3.0f));
    m_manager->PauseRecording();
    m_manager->AddMetadata(3, 0.5f);
    m_manager->AddMetadata(4, std::numeric_limits<float>::quiet_NaN());
    m_manager->ResumeRecording();
    // These calls write samples 2 and 3. Sample 2 takes both waiting entries and leaves none for
    // sample 3.
    RecordCalls(2, 1.0 / 32.0);
    m_manager->FinishRecording("meta");
    m_manager->AddMetadata(5, 1);

    const auto& frames = m_manager->RecordedFrames();
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_FALSE(frames[0].metadata) << "sample 0 has none; what came before the start is dropped";
    EXPECT_FALSE(frames[1].metadata);
    ASSERT_TRUE(frames[2].metadata);
    EXPECT_EQ(*frames[2].metadata, (std::vector<GhostManager::Metadata>{
                                       GhostManager::Metadata(2, Engine::Vector3(1.0f, 2.0f, 3.0f)),
                                       GhostManager::Metadata(3, 0.5f)}));
    EXPECT_FALSE(frames[3].metadata);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::WARNING, "not finite"));
}

// The time between samples is 1 / rate, which has no usable value for these rates, so no run may
// start. Four rates give four errors over both calls.
TEST_F(GhostManagerTest, RefusesFrameRatesThatAreNotPositive)
{
    for (float rate :
         {0.0f, -30.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        m_manager->SetFrameRate(rate);
        m_manager->StartRecording(Engine::Vector3(0.0f), Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_FALSE(m_manager->IsRecording()) << rate;
    }
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 4u);
}

// A pose is taken or refused as a whole: the last offer has a finite position, yet sample 2
// repeats position and rotation of sample 1. Sample 0 has no predecessor, so a bad starting
// position becomes the origin.
TEST_F(GhostManagerTest, APoseThatIsNotFiniteKeepsThePreviousOne)
{
    m_manager->SetFrameRate(32.0f);
    Frame();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    m_manager->StartRecording(Engine::Vector3(nan, 0.0f, 0.0f), Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    RecordCalls(2, 1.0 / 32.0);
    Frame(1.0 / 32.0);
    // The sample is written despite the bad pose. Leaving it out would shift the later ones in
    // time, since a sample's time is its index divided by the rate.
    m_manager->Record(Engine::Vector3(1.0f), Engine::Quaternion(nan, 0.0f, 0.0f, 0.0f));
    const auto& frames = m_manager->RecordedFrames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].position, Engine::Vector3(0.0f));
    EXPECT_EQ(frames[2].position, frames[1].position);
    EXPECT_EQ(frames[2].rotation, frames[1].rotation);
    m_manager->FinishRecording("nan");
    EXPECT_TRUE(GhostManager::GhostFileExists("nan", 0)) << "the run is still written";
}

// Numbers are searched upwards from 0 until one has no file. With 0, 1 and 3 present the count is
// 2, the next name ends in g2, and g3 is not loaded although it exists.
TEST_F(GhostManagerTest, TheNextNumberIsTheFirstGapInTheFolderAndNothingIsReplaced)
{
    WriteRecording("Track_l3_g0", 10.0f);
    WriteRecording("Track_l3_g1", 11.0f);
    WriteRecording("Track_l3_g3", 12.0f);
    const std::string third = Squad::Testing::ReadBytes(FileOf("Track_l3_g3"));
    EXPECT_EQ(m_manager->FileCount("3"), 2);
    EXPECT_EQ(m_manager->NextFileName("3"), "Track_l3_g2");
    EXPECT_EQ(m_manager->BuildFileNamesForLevel("3", GhostManager::CompareType::TIME), 2);

    // The first run fills gap 2, which makes 0 to 3 contiguous, so the second gets 4. Three calls
    // 0.05 s apart give 0.15 s and, with sample 0, 4 samples.
    for (int run = 0; run < 2; ++run)
    {
        Frame();
        m_manager->StartRecording(Engine::Vector3(0.0f), Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        RecordCalls(3, 0.05);
        m_manager->FinishRecording("3");
        EXPECT_FALSE(m_manager->IsRecording());
    }
    EXPECT_EQ(FilesInFolder(),
              (std::vector<std::string>{"Track_l3_g0.bytes", "Track_l3_g1.bytes", "Track_l3_g2.bytes",
                                        "Track_l3_g3.bytes", "Track_l3_g4.bytes"}));
    EXPECT_EQ(Squad::Testing::ReadBytes(FileOf("Track_l3_g3")), third);
    const auto newest = m_manager->RetrieveGhostData("Track_l3_g4");
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->m_fileName, "Track_l3_g4");
    EXPECT_FLOAT_EQ(newest->m_recordingTime, 0.15f);
    EXPECT_EQ(newest->m_frames.size(), 4u);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::DEBUG, "GhostData/Track_l3_g2"));
}

TEST_F(GhostManagerTest, WhatIsWrittenReadsBackFieldByField)
{
    m_manager->SetFrameRate(32.0f);
    Frame();
    m_manager->StartRecording(Engine::Vector3(1.0f, 2.0f, 3.0f), Engine::Quaternion(0.5f, 0.5f, 0.5f, 0.5f));
    m_manager->RecordEvent(31);
    m_manager->AddMetadata(6, -7);
    RecordCalls(2, 1.0 / 32.0);
    m_manager->FinishRecording("trip");
    const auto read = m_manager->LoadGhostData("Track_ltrip_g0");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->m_frameRate, 32.0f);
    EXPECT_FLOAT_EQ(read->m_recordingTime, 2.0f / 32.0f);
    ASSERT_EQ(read->m_frames.size(), m_manager->RecordedFrames().size());
    for (size_t i = 0; i < read->m_frames.size(); ++i)
        EXPECT_EQ(read->m_frames[i], m_manager->RecordedFrames()[i]) << i;
    // The file holds the word as a signed decimal, so bit 31 alone reads -2147483648.
    EXPECT_NE(Squad::Testing::ReadBytes(FileOf("Track_ltrip_g0")).find("\"events\":-2147483648"),
              std::string::npos);
}

// Each SortFiles call replaces the loaded list. TIME puts the shortest recording first, FRAMES the
// one with the most samples, and a value outside the enum leaves the order of the ghost numbers.
TEST_F(GhostManagerTest, SortsTheLoadedRecordingsByEachCompareType)
{
    WriteRecording("Track_lsort_g0", 12.5f, 3);
    WriteRecording("Track_lsort_g1", 10.0f, 5);
    WriteRecording("Track_lsort_g2", 11.0f, 4);
    const auto order = [this]
    {
        std::vector<float> times;
        for (int32_t i = 0; i < m_manager->GetNumLoadedRecordings(); ++i)
            times.push_back(m_manager->GetGhostData(i)->m_recordingTime);
        return times;
    };
    m_manager->SortFiles("sort", GhostManager::CompareType::TIME);
    EXPECT_EQ(order(), (std::vector<float>{10.0f, 11.0f, 12.5f}));
    m_manager->SortFiles("sort", GhostManager::CompareType::FRAMES);
    EXPECT_EQ(order(), (std::vector<float>{10.0f, 11.0f, 12.5f})) << "5, 4 and 3 samples";
    m_manager->SortFiles("sort", static_cast<GhostManager::CompareType>(7));
    EXPECT_EQ(order(), (std::vector<float>{12.5f, 10.0f, 11.0f})) << "ghost-number order";
    Engine::Random::InitState(5);
    m_manager->SortFiles("sort", GhostManager::CompareType::RANDOM);
    std::vector<float> shuffled = order();
    // A shuffle may give any order; sorting its result checks that no recording was lost or
    // doubled.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<float>{10.0f, 11.0f, 12.5f}));

    // Without g1 the search ends after g0, so g2 is out of reach and one entry remains.
    std::filesystem::remove(FileOf("Track_lsort_g1"));
    Engine::Random::InitState(9);
    const Engine::RandomState before = Engine::Random::GetState();
    m_manager->SortFiles("sort", GhostManager::CompareType::RANDOM);
    EXPECT_EQ(order(), (std::vector<float>{12.5f}));
    // An extra draw inside the sort would move the sequence on, and this number would differ from
    // the one drawn from the state saved before.
    const int32_t next = Engine::Random::Range(0, 1000000);
    Engine::Random::SetState(before);
    EXPECT_EQ(next, Engine::Random::Range(0, 1000000)) << "one recording draws no number";
}

// Valid indices run from 0 to the count minus 1. Outside them GetGhostData gives null and
// GetAndRemoveGhostData an empty result, with the list unchanged. Removing index 0 moves the rest
// down, so g1 is then found at 0.
TEST_F(GhostManagerTest, HandsOutLoadedRecordingsOnceAndOnlyInsideTheList)
{
    WriteRecording("Track_lout_g0", 1.0f);
    WriteRecording("Track_lout_g1", 2.0f);
    m_manager->SortFiles("out", GhostManager::CompareType::TIME);
    EXPECT_EQ(m_manager->GetGhostData(-1), nullptr);
    EXPECT_EQ(m_manager->GetGhostData(2), nullptr);
    EXPECT_FALSE(m_manager->GetAndRemoveGhostData(2));
    const auto first = m_manager->GetAndRemoveGhostData(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->m_fileName, "Track_lout_g0");
    EXPECT_EQ(m_manager->GetNumLoadedRecordings(), 1);
    EXPECT_EQ(m_manager->GetGhostData(0)->m_fileName, "Track_lout_g1");
}

// The count includes files that cannot be parsed: 0 to 3 makes 4. Loading drops the two bad ones
// with one error each and goes on, which leaves g3 with 1 s before g0 with 3 s.
TEST_F(GhostManagerTest, SkipsFilesThatDoNotHoldARecording)
{
    WriteRecording("Track_lbad_g0", 3.0f);
    WriteText("Track_lbad_g1", R"({"m_frameRate":30, "m_frames":[{"position":)");
    WriteText("Track_lbad_g2", R"({"m_frameRate":"fast", "m_frames":[{}]})");
    WriteRecording("Track_lbad_g3", 1.0f);
    // A directory under a recording's name stops the search as a gap does, so g5 behind it is not
    // reached.
    std::filesystem::create_directories(FileOf("Track_lbad_g4"));
    WriteRecording("Track_lbad_g5", 0.5f);
    EXPECT_EQ(m_manager->FileCount("bad"), 4)
        << "a folder of that name is no recording: the count ends there";
    EXPECT_EQ(m_manager->BuildFileNamesForLevel("bad", GhostManager::CompareType::TIME), 2);
    EXPECT_EQ(m_manager->GetGhostData(0)->m_fileName, "Track_lbad_g3");
    EXPECT_EQ(m_manager->GetGhostData(1)->m_fileName, "Track_lbad_g0");
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 2u);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "GhostData/Track_lbad_g1\n Cannot open file."));
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "GhostData/Track_lbad_g2\n Cannot open file."));
}

// Names and ids become part of a file path, so separators, dots, spaces and line breaks are
// refused, as are empty and overlong ones. A run finished under a refused id still ends but writes
// nothing.
TEST_F(GhostManagerTest, NamesThatCouldLeaveTheFolderAreRefused)
{
    std::filesystem::create_directories(Folder());
    // A file really lies two levels up, so a refusal cannot be mistaken for a missing file.
    WriteText("../../outside", R"({"m_frameRate":30, "m_frames":[{}]})");
    ASSERT_TRUE(std::filesystem::exists(m_data.Path() / "outside.bytes"));
    for (const std::string& name :
         std::vector<std::string>{"../../outside", "a/b", "", "a\\b", "Track_l\n_g0", std::string(100, 'x')})
        EXPECT_FALSE(m_manager->RetrieveGhostData(name)) << name;
    for (const std::string id : {"../../x", "a b", "l/0", "."})
    {
        EXPECT_EQ(m_manager->FileCount(id), 0) << id;
        EXPECT_EQ(m_manager->NextFileName(id), "") << id;
        Frame();
        m_manager->StartRecording(Engine::Vector3(0.0f), Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        RecordCalls(2, 0.05);
        m_manager->FinishRecording(id);
        EXPECT_FALSE(m_manager->IsRecording());
    }
    EXPECT_TRUE(FilesInFolder().empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_data.Path()), {}), 2)
        << "Resources, outside";
    EXPECT_TRUE(GhostManager::IsSafeGhostId("Stage-1_a"));
    EXPECT_FALSE(GhostManager::IsSafeGhostId(std::string(GhostManager::MAX_ID_LENGTH + 1, 'a')));
}

// FinishRecording ends the run even when the write fails. The samples stay in memory, so
// SaveGhostData can write them once the obstacle is gone.
TEST_F(GhostManagerTest, FailedWritesAreLoggedAndLeaveNoFile)
{
    // A file where the ghost folder should be: the folder cannot be made.
    std::filesystem::create_directories(m_data.Path() / "Resources");
    std::ofstream(m_data.Path() / "Resources" / "GhostData") << "in the way";
    Frame();
    m_manager->StartRecording(Engine::Vector3(0.0f), Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    RecordCalls(2, 0.05);
    m_manager->FinishRecording("io");
    EXPECT_FALSE(m_manager->IsRecording());
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "\n Cannot create file."));

    std::filesystem::remove(m_data.Path() / "Resources" / "GhostData");
    EXPECT_FALSE(m_manager->SaveGhostData("")) << "no safe id";
    EXPECT_TRUE(m_manager->SaveGhostData("io")) << "the finished run can still be saved";
    // Cleared so that the check below matches only what the next write logs.
    m_log.Clear();
    GhostManager::GhostData empty;
    empty.m_fileName = "Track_lio_g9";
    empty.m_frameRate = 30.0f;
    EXPECT_FALSE(GhostManager::WriteGhostData(empty, false));
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "no frames\n Cannot write to file."));
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"Track_lio_g0.bytes"})) << "no temporary file left";
}

// An empty folder path turns saving off: FinishRecording warns and creates no directory, and the
// count is 0. Asking for a save with no finished run is an error instead.
TEST_F(GhostManagerTest, SavingWithoutAFinishedRunOrAFolderWritesNothing)
{
    EXPECT_FALSE(m_manager->SaveGhostData("none"));
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "no finished run"));
    GhostManager::SetDataFolder({});
    Frame();
    m_manager->StartRecording(Engine::Vector3(0.0f), Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    m_manager->FinishRecording("none");
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::WARNING, "no data folder"));
    EXPECT_FALSE(std::filesystem::exists(Folder()));
    EXPECT_EQ(m_manager->FileCount("none"), 0);
}
} // namespace
