// The audio mixer file on any bytes: it never crashes; a file it refuses makes no mixer and says
// why; a mixer it makes has uniquely named groups, each under an earlier group, and uniquely
// named snapshots.

#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <unistd.h>

namespace
{
void Require(bool condition)
{
    if (!condition)
        std::abort();
}

std::filesystem::path g_root;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Log::SetStderrEnabled(false);
    g_root = std::filesystem::temp_directory_path() / ("squad-fuzz-mixer-" + std::to_string(::getpid()));
    std::filesystem::create_directories(g_root);
    Engine::AssetDatabase::SetRoot(g_root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        std::ofstream file(g_root / "Fuzz.mixer.json", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::unique_ptr<Engine::Object> out;
    Engine::LoadResult result = Engine::AudioMixer::LoadAsset("Fuzz", "Fuzz.mixer.json", out);
    if (!result)
    {
        Require(!result.Error().empty());
        Require(out == nullptr);
        return 0;
    }
    auto* mixer = dynamic_cast<Engine::AudioMixer*>(out.get());
    Require(mixer != nullptr);
    std::set<std::string> names;
    for (const auto& group : mixer->Groups())
    {
        Require(!group->Name().empty() && names.insert(group->Name()).second);
        Require(!group->Parent() || group->Parent()->Index() < group->Index());
    }
    std::set<std::string> snapshots;
    for (const auto& snapshot : mixer->Snapshots())
        Require(snapshots.insert(snapshot->Name()).second);
    return 0;
}
