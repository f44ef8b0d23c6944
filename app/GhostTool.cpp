/*
 * Turns the ghost folder of a data directory into JSON text on a stream. RunGhostsTool settles the
 * arguments first, then the data folder, then collects and sorts the entries by file name alone; a
 * file's contents are read when its own entry is described, so one recording is held in memory at
 * a time. A problem with a single file ends up inside its JSON object, while argument and folder
 * problems go to the error stream and decide the exit status.
 */
#include "app/GhostTool.h"

#include "framework/core/Json/JsonSerializer.h"
#include "framework/core/Json/JsonValue.h"
#include "framework/gameplay/Ghosts/GhostDataJson.h"
#include "framework/gameplay/Ghosts/GhostFileStore.h"
#include "framework/gameplay/Ghosts/GhostManager.h"
#include "platform/prefs/DataDirectory.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace Squad
{
namespace
{
using MWCore::Utils::JsonObject;
using MWGameplay::GhostManager;

constexpr int GHOSTS_EXIT_DONE = 0;
constexpr int GHOSTS_EXIT_FAILED = 1;
constexpr int GHOSTS_EXIT_REFUSED = 2;

constexpr const char* GHOSTS_HELP = R"(Usage: squad ghosts [--data-dir DIR]

Lists the ghost runs recorded in the data folder (default: $XDG_DATA_HOME/squad, or
~/.local/share/squad) as a JSON array: per recording the stage, the ghost number, the file, the
time in seconds, the frame rate and the number of samples; a file that does not hold a recording
is listed with its "error". Nothing is written.
)";

// One file of the ghost folder named as a recording: Track_l<id>_g<n>.bytes.
struct GhostToolEntry
{
    std::string id;
    int32_t ghost = 0;
    std::filesystem::path file;
};

// Matches the name strictly and returns nullopt for anything else, so other files in the folder
// are passed over without a message. Track_l12_g3.bytes gives id 12 and ghost 3, while
// Track_l12_g03.bytes is rejected for its leading zero.
std::optional<GhostToolEntry> GhostToolParseName(const std::filesystem::path& file)
{
    const std::string name = file.filename().string();
    const std::string prefix = std::string(GhostManager::RECORDING_FILE_NAME) + "_l";
    const std::string_view extension = GhostManager::FILE_EXTENSION;
    // At least one character must lie between prefix and extension; this also keeps the lengths
    // computed below from wrapping around.
    if (name.size() <= prefix.size() + extension.size() || !name.starts_with(prefix) ||
        !name.ends_with(extension))
        return std::nullopt;
    const std::string_view stem = std::string_view(name).substr(0, name.size() - extension.size());
    // Searching from the right keeps an id that itself contains "_g" whole: a_g1_g2 splits into id
    // a_g1 and ghost 2. A mark inside the prefix is refused, since the id's length would wrap
    // around.
    const size_t mark = stem.rfind("_g");
    if (mark == std::string_view::npos || mark < prefix.size())
        return std::nullopt;
    GhostToolEntry entry;
    entry.id = std::string(stem.substr(prefix.size(), mark - prefix.size()));
    const std::string_view number = stem.substr(mark + 2);
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), entry.ghost);
    // from_chars stops at the first character it cannot use, so comparing `end` with the end of
    // the text rejects 3x; a number too large for int32_t sets `ec`. A single 0 is allowed.
    if (ec != std::errc() || end != number.data() + number.size() || number.empty() ||
        (number.size() > 1 && number.front() == '0') || !GhostManager::IsSafeGhostId(entry.id))
        return std::nullopt;
    entry.file = file;
    return entry;
}

std::vector<GhostToolEntry> GhostToolListFolder(const std::filesystem::path& folder)
{
    std::vector<GhostToolEntry> entries;
    std::error_code ec;
    // The error_code forms keep a missing or unreadable folder from throwing: the list is then
    // simply empty. An error while stepping ends the loop with the entries gathered so far.
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (std::optional<GhostToolEntry> entry = GhostToolParseName(it->path()))
            entries.push_back(std::move(*entry));
    // Directory order is unspecified, so sorting makes the output repeatable. Ids compare as text,
    // which puts stage 10 before stage 2; ghosts of one stage compare as numbers.
    std::sort(entries.begin(), entries.end(),
              [](const GhostToolEntry& a, const GhostToolEntry& b)
              { return a.id != b.id ? a.id < b.id : a.ghost < b.ghost; });
    return entries;
}

JsonObject GhostToolDescribe(const GhostToolEntry& entry)
{
    JsonObject object;
    // The fields known from the name are set before the file is read, so a file that fails is
    // still identified.
    object.Set("stage", entry.id);
    object.Set("ghost", entry.ghost);
    object.Set("file", entry.file.filename().string());
    std::string failure;
    std::optional<std::string> text =
        MWGameplay::GhostFileStore::Read(entry.file, MWGameplay::GhostDataJson::MAX_FILE_BYTES, failure);
    std::optional<GhostManager::GhostData> data;
    if (text)
        data = MWGameplay::GhostDataJson::Decode(*text, &failure);
    // Reached without data when either step failed. Decode is skipped when there is no text, so it
    // cannot replace the message of a failed read.
    if (!data)
    {
        object.Set("error", failure);
        return object;
    }
    object.Set("time", data->m_recordingTime);
    object.Set("frameRate", data->m_frameRate);
    object.Set("samples", static_cast<int64_t>(data->m_frames.size()));
    return object;
}

// Parses the arguments; returns the exit status to end with, or nullopt to go on.
std::optional<int> GhostToolArguments(int argc, char** argv, std::filesystem::path& dataDir,
                                      std::ostream& out, std::ostream& err)
{
    // The scan runs from left to right and stops at the first help request or bad argument; a
    // repeated --data-dir replaces the earlier one.
    for (int i = 0; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h")
        {
            out << GHOSTS_HELP;
            return GHOSTS_EXIT_DONE;
        }
        // The two-word form takes the next argument as the folder whatever it looks like. As the
        // last argument it has no value and falls through to the refusal.
        if (arg == "--data-dir" && i + 1 < argc)
            dataDir = argv[++i];
        else if (arg.starts_with("--data-dir=") && arg.size() > std::string_view("--data-dir=").size())
            dataDir = std::string(arg.substr(std::string_view("--data-dir=").size()));
        else
        {
            if (arg == "--data-dir")
                err << "squad ghosts: --data-dir needs a folder\n\n";
            else
                err << "squad ghosts: unknown argument '" << arg << "'\n\n";
            err << GHOSTS_HELP;
            return GHOSTS_EXIT_REFUSED;
        }
    }
    return std::nullopt;
}
} // namespace

int RunGhostsTool(int argc, char** argv, std::ostream& out, std::ostream& err)
{
    std::filesystem::path dataDir;
    if (std::optional<int> status = GhostToolArguments(argc, argv, dataDir, out, err))
        return *status;
    std::string error;
    const std::filesystem::path dir = Engine::DataDirectory::Resolve(dataDir, &error);
    if (dir.empty())
    {
        err << "squad ghosts: " << error << "\n";
        return GHOSTS_EXIT_FAILED;
    }
    const std::vector<GhostToolEntry> entries = GhostToolListFolder(dir / GhostManager::FOLDER_IN_DATA);
    out << "[";
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const std::optional<std::string> line =
            MWCore::Utils::JsonSerializer::JsonEncode(GhostToolDescribe(entries[i]));
        // The separator goes before each entry but the first, so no comma trails the last. An
        // entry that cannot be encoded becomes {}, which keeps the array valid JSON.
        out << (i ? ",\n  " : "\n  ") << line.value_or("{}");
    }
    out << (entries.empty() ? "]\n" : "\n]\n");
    return GHOSTS_EXIT_DONE;
}

} // namespace Squad
