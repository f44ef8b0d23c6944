// A ghost file, whatever it holds: loading a level's recordings never crashes; a file that is
// refused is skipped and nothing on disk changes; a file that loads is written back under the
// next free number, beside the first and without touching it, and reads back as the same
// recording.

#include "JsonFuzzSupport.h"
#include "framework/gameplay/Ghosts/GhostDataJson.h"
#include "framework/gameplay/Ghosts/GhostManager.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

using MWGameplay::GhostManager;

namespace
{
using Fuzz::Require;

std::filesystem::path GhostFuzzDataFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "squad-ghost-fuzz-XXXXXX").string();
    Require(mkdtemp(pattern.data()) != nullptr);
    return pattern;
}

std::map<std::string, std::string> GhostFuzzSnapshot(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

bool GhostFuzzSameRecording(const GhostManager::GhostData& a, const GhostManager::GhostData& b)
{
    return a.m_recordingTime == b.m_recordingTime && a.m_frameRate == b.m_frameRate &&
           a.m_frames == b.m_frames;
}

void GhostFuzzFile(std::string_view bytes)
{
    static const std::filesystem::path dataFolder = GhostFuzzDataFolder();
    Engine::LogCapture silence;
    Engine::World::Get().Reset();
    GhostManager::SetDataFolder(dataFolder);
    const std::filesystem::path folder = GhostManager::GhostFolder();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Track_lfuzz_g0.bytes", std::ios::binary).write(bytes.data(), bytes.size());
    const std::map<std::string, std::string> before = GhostFuzzSnapshot(folder);

    GhostManager* manager = Engine::GameObject::Create("Ghosts")->AddComponent<GhostManager>();
    manager->SortFiles("fuzz", GhostManager::CompareType::TIME);
    if (manager->GetNumLoadedRecordings() == 0)
    {
        Require(GhostFuzzSnapshot(folder) == before);
        return;
    }
    Require(manager->GetNumLoadedRecordings() == 1);
    GhostManager::GhostData loaded = *manager->GetGhostData(0);
    loaded.m_fileName = manager->NextFileName("fuzz");
    Require(loaded.m_fileName == "Track_lfuzz_g1");
    std::string reason;
    if (!MWGameplay::GhostDataJson::Encode(loaded, &reason))
    {
        // Only a text longer than the reader takes may be refused on the way back.
        Require(reason.find("longer than") != std::string::npos);
        return;
    }
    Require(GhostManager::WriteGhostData(loaded, false));
    Require(GhostFuzzSnapshot(folder).at("Track_lfuzz_g0.bytes") == bytes);
    const std::optional<GhostManager::GhostData> again = manager->RetrieveGhostData("Track_lfuzz_g1");
    Require(again && GhostFuzzSameRecording(*again, loaded));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GhostFuzzFile(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
