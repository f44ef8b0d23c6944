/*
 * Runs one `squad saves` command from argument parsing to exit status. Run parses the arguments,
 * OpenStore fills the lock, preferences and store members, and the handler for the chosen mode
 * works on those members, so no handler may run before OpenStore has returned EXIT_DONE. Reading
 * and writing a single value share ResolveTarget, which turns the text into a key definition and a
 * bucket, and FormatValue, which prints by registered type. Values and confirmations go to the
 * output stream, while refusals and log lines go to the error stream, so the output can be piped.
 */
#include "app/SaveTool.h"

#include "framework/core/Json/JsonSerializer.h"
#include "framework/core/Json/JsonWriter.h"
#include "framework/core/SaveData/Buckets/BucketGameplaySubmodule.h"
#include "framework/core/SaveData/PreferenceEntry.h"
#include "platform/core/Log.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/InstanceLock.h"
#include "platform/prefs/SqlitePreferences.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace Squad
{
namespace
{
// A list element given on the command line, written as it was given.
struct ListElement
{
    MWCore::Utils::JsonValue json;
};
} // namespace
} // namespace Squad

// Lets SetList take ListElement like a record type of the game and passes the parsed JSON through
// unchanged. A specialisation has to be declared in a namespace that encloses the primary
// template, which is why namespace Squad is closed around it, and it has to come before the
// SetList call in WriteValue that uses it.
template <> struct MWCore::SaveData::SaveRecord<Squad::ListElement>
{
    static Utils::JsonValue ToJson(const Squad::ListElement& element) { return element.json; }
};

namespace Squad
{
namespace
{
using MWCore::SaveData::BucketBase;
using MWCore::SaveData::BucketGameplaySubmodule;
using MWCore::SaveData::PreferenceEntry;
using MWCore::SaveData::SaveDataManager;
using MWCore::SaveData::SaveKeyDefinition;
using MWCore::SaveData::SaveRecordText;
using MWCore::SaveData::SaveValueKind;
using MWCore::Utils::JsonObject;
using MWCore::Utils::JsonSerializer;
using MWCore::Utils::JsonValue;
namespace Utils = MWCore::Utils;

constexpr int EXIT_DONE = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_REFUSED = 2;

constexpr const char* HELP_TEXT =
    R"(usage: squad saves [--data-dir DIR] [--raw | --get KEY[:SUBKEY] | --set KEY[:SUBKEY] VALUE]

Shows or edits the save store of the game's data directory (DIR, else $XDG_DATA_HOME/squad,
else ~/.local/share/squad).

  (no option)              every stored bucket with its keys and decoded values, as JSON
  --raw                    the stored entries as they are (envelopes, kept-aside copies of
                           entries that did not decode, entries of the older layout)
  --get KEY[:SUBKEY]       one value: the sub-key (an upgrade name, a currency, an inventory ID)
                           follows the first ':'
  --set KEY[:SUBKEY] VALUE writes one value as the key's registered type and saves. VALUE is
                           a decimal integer (int, long), true/false or 1/0 (bool), a finite
                           decimal number (float), any text (string), or a JSON array of
                           strings or of objects (lists). Nothing is written when the game is
                           running, the value does not fit the type, or the key's bucket did
                           not load.
  --data-dir DIR           the data directory
  --help                   this text

Showing (no option, --raw, --get) reads the files as they are and changes nothing, so it works
on a read-only folder and while the game runs; a damaged database is reported (exit status 1),
not repaired. --set opens the store as the game does: a damaged database is moved aside and what
can be read from it is kept, and a list whose stored text did not decode is kept aside under
KEYSUBKEY.corrupt (the key and sub-key joined) before it is replaced.
)";

struct Options
{
    enum class Mode
    {
        LIST,
        RAW,
        GET,
        SET,
        HELP,
    };
    Mode mode = Mode::LIST;
    std::filesystem::path dataDir;
    std::string target; // KEY[:SUBKEY]
    std::string value;
};

// Routes the store's log lines to the tool's error stream while the tool runs.
class LogToStream
{
public:
    // The sink keeps a reference to `err`, so the stream has to outlive this object.
    explicit LogToStream(std::ostream& err) : m_silence(true)
    {
        m_sinkId = Engine::Log::AddSink(
            [&err](Engine::LogSeverity severity, std::string_view text)
            { err << "[" << Engine::LogSeverityName(severity) << "] " << text << "\n"; });
    }
    // The sink is removed in the destructor body, before the members are destroyed, so m_silence
    // is still in place while the sink exists.
    ~LogToStream() { Engine::Log::RemoveSink(m_sinkId); }
    LogToStream(const LogToStream&) = delete;
    LogToStream& operator=(const LogToStream&) = delete;

private:
    Engine::LogCapture m_silence;
    int m_sinkId = 0;
};

class SavesTool
{
public:
    SavesTool(std::ostream& out, std::ostream& err, SaveDataManager::IDelegate* projectBuckets)
        : m_out(out), m_err(err), m_projectBuckets(projectBuckets)
    {
    }

    int Run(int argc, char** argv);

private:
    bool ParseArguments(int argc, char** argv, Options& options);
    int OpenStore(const Options& options);
    int List();
    int PrintRaw();
    int Get(const std::string& target);
    int Set(const std::string& target, const std::string& value);

    // What ResolveTarget found for KEY[:SUBKEY]. In a Target it returns, `definition` is not null
    // and `bucket` has loaded; neither pointer is owned here. The sub-key is empty when none was
    // given.
    struct Target
    {
        std::string key;
        std::string subKey;
        const SaveKeyDefinition* definition = nullptr;
        BucketBase* bucket = nullptr;
    };
    // Splits KEY[:SUBKEY] and checks it against the registration; refusals are reported.
    std::optional<Target> ResolveTarget(const std::string& text);
    bool IsStored(const Target& target) const;
    std::optional<std::string> FormatValue(const Target& target) const;
    bool WriteValue(const Target& target, const std::string& value);
    // After a saved write: says so when the value it replaced was kept aside as undecodable.
    void ReportKeptAside(const Target& target, const std::optional<Utils::JsonValue>& before) const;

    std::ostream& m_out;
    std::ostream& m_err;
    SaveDataManager::IDelegate* m_projectBuckets;
    // The order of these three members matters: they are destroyed from the last to the first, so
    // the store goes before the preferences it was built on, and the instance lock is given up
    // when both are gone.
    std::unique_ptr<Engine::InstanceLock> m_lock;
    std::unique_ptr<Engine::SqlitePreferences> m_preferences;
    std::unique_ptr<SaveDataManager> m_store;
};

// Bad arguments and --help are dealt with before the data directory is touched, so help works
// without any saved data.
int SavesTool::Run(int argc, char** argv)
{
    Options options;
    if (!ParseArguments(argc, argv, options))
    {
        m_err << "see 'squad saves --help'\n";
        return EXIT_REFUSED;
    }
    if (options.mode == Options::Mode::HELP)
    {
        m_out << HELP_TEXT;
        return EXIT_DONE;
    }
    // Made before OpenStore so that what the store logs while it opens and loads reaches the error
    // stream as well; List's "see above" relies on that.
    LogToStream logToErr(m_err);
    if (int status = OpenStore(options); status != EXIT_DONE)
        return status;
    switch (options.mode)
    {
    case Options::Mode::RAW:
        return PrintRaw();
    case Options::Mode::GET:
        return Get(options.target);
    case Options::Mode::SET:
        return Set(options.target, options.value);
    default:
        return List();
    }
}

// Reads the arguments from left to right and reports the first fault. A repeated --data-dir
// replaces the one before it, whereas a second mode option is refused.
bool SavesTool::ParseArguments(int argc, char** argv, Options& options)
{
    bool modeGiven = false;
    // A flag records that a mode was given, so the same option twice, as in "--raw --raw", is
    // refused too and not just two different ones.
    const auto setMode = [&](Options::Mode mode)
    {
        if (modeGiven)
        {
            m_err << "squad saves: give only one of --raw, --get and --set\n";
            return false;
        }
        modeGiven = true;
        options.mode = mode;
        return true;
    };
    for (int i = 0; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        // True when `count` more arguments follow the current one. For "--set KEY" argc is 2 and i
        // is 0, so 0 + 2 < 2 fails and the missing VALUE is reported before argv is read past its
        // end.
        const auto needs = [&](int count)
        {
            if (i + count < argc)
                return true;
            m_err << "squad saves: " << arg << " needs " << (count == 1 ? "an argument" : "two arguments")
                  << "\n";
            return false;
        };
        // Help ends the parsing at once: it overrides a mode given earlier, and whatever follows
        // it is not looked at. A fault to its left has already been reported by then. After --get
        // or --set it is taken as their argument, so "--get --help" looks for a key named
        // "--help".
        if (arg == "--help" || arg == "-h")
        {
            options.mode = Options::Mode::HELP;
            return true;
        }
        if (arg == "--data-dir")
        {
            if (!needs(1))
                return false;
            options.dataDir = argv[++i];
        }
        else if (arg.starts_with("--data-dir="))
        {
            // "--data-dir=" with nothing after it leaves an empty path, the same as leaving the
            // option out.
            options.dataDir = std::string(arg.substr(std::string_view("--data-dir=").size()));
        }
        else if (arg == "--raw")
        {
            if (!setMode(Options::Mode::RAW))
                return false;
        }
        else if (arg == "--get")
        {
            if (!needs(1) || !setMode(Options::Mode::GET))
                return false;
            options.target = argv[++i];
        }
        else if (arg == "--set")
        {
            if (!needs(2) || !setMode(Options::Mode::SET))
                return false;
            // Both arguments are taken as they stand, without a look at leading dashes, so a
            // negative number such as -5 can be given as VALUE.
            options.target = argv[++i];
            options.value = argv[++i];
        }
        else
        {
            m_err << "squad saves: unknown argument '" << arg << "'\n";
            return false;
        }
    }
    return true;
}

// Fills m_lock (for --set alone), m_preferences and m_store, in that order. On failure the reason
// has been printed and the returned status ends the run.
int SavesTool::OpenStore(const Options& options)
{
    std::string error;
    const std::filesystem::path dir = Engine::DataDirectory::Resolve(options.dataDir, &error);
    if (dir.empty())
    {
        m_err << "squad saves: " << error << "\n";
        return EXIT_FAILED;
    }
    const std::filesystem::path file = dir / Engine::DataDirectory::PREFERENCES_FILE_NAME;
    const bool writing = options.mode == Options::Mode::SET;
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be examined counts as absent
    // here. For --set a missing file is no reason to stop, so the check is left out.
    if (!writing && !std::filesystem::exists(file, ec))
    {
        m_err << "squad saves: no saved data at " << file.string() << "\n";
        return EXIT_FAILED;
    }
    // The lock is kept in a member and not in a local, so it spans loading, the change and the
    // save in Set. The directory is opened first, and if that fails the || skips the lock, leaving
    // `error` with the reason from the directory.
    if (writing)
    {
        // The running game would overwrite the change at its next save, or lose its own.
        if (!Engine::DataDirectory::Open(dir, &error) ||
            !(m_lock = Engine::InstanceLock::Acquire(dir, &error)))
        {
            m_err << "squad saves: " << error << "; nothing written\n";
            return EXIT_FAILED;
        }
    }
    // Showing reads the files as they are: a damaged database is reported, never moved aside,
    // and nothing is created beside it. Writing opens it as the game does, recovery included.
    m_preferences = writing ? Engine::SqlitePreferences::Open(file, &error)
                            : Engine::SqlitePreferences::OpenReadOnly(file, &error);
    if (!m_preferences)
    {
        m_err << "squad saves: " << error << "\n";
        return EXIT_FAILED;
    }
    // The store is built on *m_preferences, so m_preferences must not be replaced while the store
    // exists.
    m_store = std::make_unique<SaveDataManager>(*m_preferences);
    // Inspecting shows what is stored; a write goes through the same start-up as the game's,
    // older keys moved included, so that the saved store is what the game would save.
    if (writing)
        m_store->Initialise(m_projectBuckets);
    else
        m_store->InitialiseForInspection(m_projectBuckets);
    return EXIT_DONE;
}

// Prints the decoded buckets as one JSON object under their bucket keys. A bucket that did not
// decode is left out without holding back the others, but it turns the exit status into 1.
int SavesTool::List()
{
    JsonObject listing;
    bool allLoaded = true;
    for (const std::unique_ptr<BucketBase>& bucket : m_store->Buckets())
    {
        // The store also holds buckets that have no entry in the database; they are skipped so
        // that the listing shows stored data and not empty registrations.
        if (!m_preferences->HasKey(bucket->GetBucketKey()))
            continue;
        if (bucket->LoadFailed())
        {
            allLoaded = false;
            continue;
        }
        listing.Set(bucket->GetBucketKey(), JsonValue(bucket->GetData()));
    }
    std::optional<std::string> text = JsonSerializer::JsonEncode(listing, true);
    if (!text)
    {
        m_err << "squad saves: the listing cannot be written as JSON\n";
        return EXIT_FAILED;
    }
    m_out << *text << "\n";
    if (!allLoaded)
        m_err << "squad saves: some buckets did not decode (see above); --raw shows their entries\n";
    return allLoaded ? EXIT_DONE : EXIT_FAILED;
}

// Reads the entries through the preferences and not through the decoded buckets, so a bucket that
// failed to load still shows its text here. The store serves just to name the bucket keys.
int SavesTool::PrintRaw()
{
    JsonObject entries;
    // A key without readable text adds nothing, so callers may pass keys that need not exist.
    const auto addEntry = [&](const std::string& key)
    {
        if (std::optional<std::string> text = PreferenceEntry::ReadAsText(*m_preferences, key))
            entries.Set(key, JsonValue(std::move(*text)));
    };
    for (const std::unique_ptr<BucketBase>& bucket : m_store->Buckets())
    {
        const std::string storageKey(bucket->GetBucketKey());
        addEntry(storageKey);
        const std::string backup = storageKey + std::string(BucketBase::BACKUP_SUFFIX);
        addEntry(backup);
        // Further backups of a bucket are numbered from 2: after KEY plus the suffix come the same
        // name with ".2", ".3" and so on. The search stops at the first missing number, so with .2
        // and .4 stored, .4 would not be listed.
        for (int n = 2; m_preferences->HasKey(backup + "." + std::to_string(n)); ++n)
            addEntry(backup + "." + std::to_string(n));
    }
    // These two plain entries belong to no bucket key, so the loop above does not reach them.
    for (std::string_view legacy :
         {BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL, BucketGameplaySubmodule::PROGRESS_MANAGER_STAGE})
        addEntry(std::string(legacy));
    std::optional<std::string> text = JsonSerializer::JsonEncode(entries, true);
    m_out << text.value_or("{}") << "\n";
    return EXIT_DONE;
}

// Get and Set both start here, and nullopt means the reason has been printed. The checks run from
// the key to the sub-key to the bucket, since each needs what the one before it found.
std::optional<SavesTool::Target> SavesTool::ResolveTarget(const std::string& text)
{
    Target target;
    const size_t colon = text.find(':');
    // The split is at the first colon, so "A:B:C" gives key "A" and sub-key "B:C", and "A:" means
    // the same as "A". Without a colon, find returns npos and substr takes the whole text.
    target.key = text.substr(0, colon);
    if (colon != std::string::npos)
        target.subKey = text.substr(colon + 1);
    target.definition = m_store->FindKeyDefinition(target.key);
    if (!target.definition)
    {
        m_err << "squad saves: '" << target.key << "' is not a registered key\n";
        return std::nullopt;
    }
    if (!target.subKey.empty() && !target.definition->takesSubKey)
    {
        m_err << "squad saves: '" << target.key << "' takes no sub-key\n";
        return std::nullopt;
    }
    // Key and sub-key are joined into one stored name, so KEY with sub-key SUB would land on a
    // registered key KEYSUB. That key has its own definition, perhaps of another type, and has to
    // be addressed by its own name.
    if (!target.subKey.empty() &&
        m_store->FindKeyDefinition(SaveDataManager::FullKey(target.key, target.subKey)))
    {
        m_err << "squad saves: '" << target.key << "' with sub-key '" << target.subKey
              << "' is the registered key '" << SaveDataManager::FullKey(target.key, target.subKey) << "'\n";
        return std::nullopt;
    }
    target.bucket = m_store->GetBucketForKey(target.key);
    // Stopping here keeps Get from showing defaults as though they were stored, and keeps Set from
    // writing into a bucket whose old contents were not read.
    if (target.bucket->LoadFailed())
    {
        m_err << "squad saves: bucket " << target.bucket->GetBucketKey()
              << " did not decode, so its values are unknown (--raw shows the entry)\n";
        return std::nullopt;
    }
    return target;
}

// Tells a stored value from an absent one, which the typed getters cannot do because they answer
// with the default passed to them.
bool SavesTool::IsStored(const Target& target) const
{
    if (target.bucket->FindValue(SaveDataManager::FullKey(target.key, target.subKey)))
        return true;
    // Plain entries of the layout before buckets are read in place of an absent value.
    switch (target.definition->kind)
    {
    // Only these four kinds can come from a plain entry. For a long, a list or an untyped key the
    // bucket alone decides.
    case SaveValueKind::INT:
    case SaveValueKind::BOOL:
    case SaveValueKind::FLOAT:
    case SaveValueKind::STRING:
        return m_preferences->HasKey(target.key);
    default:
        return false;
    }
}

// Gives the text that --get prints and --set echoes. nullopt stands for a string stored as null,
// or for a list or untyped value that cannot be shown; callers tell these apart by the kind. The
// defaults passed to the getters matter only if the value is absent, which Get rules out
// beforehand.
std::optional<std::string> SavesTool::FormatValue(const Target& target) const
{
    // unique_ptr does not pass constness on to what it points at, so this const reference is what
    // holds the method to the store's const functions.
    const SaveDataManager& store = *m_store;
    switch (target.definition->kind)
    {
    case SaveValueKind::INT:
        return std::to_string(store.GetInt(target.key, target.subKey, 0));
    case SaveValueKind::BOOL:
        return store.GetBool(target.key, target.subKey, false) ? "true" : "false";
    case SaveValueKind::FLOAT:
    {
        std::string text;
        // std::to_string would print a fixed six decimals and turn 0.0000001 into 0.000000.
        Utils::JsonWriter::AppendNumber(text, store.GetFloat(target.key, target.subKey, 0.0f));
        return text;
    }
    case SaveValueKind::LONG:
        return std::to_string(store.GetLong(target.key, target.subKey, 0));
    case SaveValueKind::STRING:
        return store.GetString(target.key, target.subKey, "");
    case SaveValueKind::STRING_LIST:
    case SaveValueKind::RECORD_LIST:
    {
        // A list is stored as a string that itself holds JSON. It is decoded here from that raw
        // string instead of through a typed getter, so that damaged text comes out as nullopt and
        // can be reported. A stored value that is not a string ends the same way.
        const JsonValue* stored =
            target.bucket->FindValue(SaveDataManager::FullKey(target.key, target.subKey));
        const std::string* text = stored ? stored->AsString() : nullptr;
        std::string error;
        std::optional<Utils::JsonArray> elements =
            text ? SaveRecordText::ReadList(*text, &error) : std::optional<Utils::JsonArray>();
        if (!elements)
            return std::nullopt;
        return JsonSerializer::JsonEncode(JsonValue(std::move(*elements)));
    }
    case SaveValueKind::UNTYPED:
    {
        const JsonValue* stored =
            target.bucket->FindValue(SaveDataManager::FullKey(target.key, target.subKey));
        return stored ? JsonSerializer::JsonEncode(*stored) : std::nullopt;
    }
    }
    return std::nullopt;
}

// Exit status 2 means the target was refused, 1 that the key is unset or its value does not
// decode, and 0 that there is an answer.
int SavesTool::Get(const std::string& text)
{
    std::optional<Target> target = ResolveTarget(text);
    if (!target)
        return EXIT_REFUSED;
    // This has to come before FormatValue: an integer that is not set would otherwise print as 0,
    // just like a stored 0.
    if (!IsStored(*target))
    {
        m_err << "squad saves: " << text << " is not set";
        if (!target->definition->defaultValue.empty())
            m_err << "; the game reads " << target->definition->defaultValue;
        m_err << "\n";
        return EXIT_FAILED;
    }
    std::optional<std::string> value = FormatValue(*target);
    if (!value)
    {
        m_err << "squad saves: " << text << " holds "
              << (target->definition->kind == SaveValueKind::STRING ? "null" : "a value that does not decode")
              << "\n";
        // Null is a legitimate stored string, so it counts as an answer and gives status 0. The
        // word goes to the error stream, which keeps it apart from a string whose text is "null".
        return target->definition->kind == SaveValueKind::STRING ? EXIT_DONE : EXIT_FAILED;
    }
    m_out << *value << "\n";
    return EXIT_DONE;
}

// Accepts a number only if it takes up the whole text. "12a" stops at the 'a', so ptr differs from
// `last`; 3000000000 read as int32_t sets an out-of-range error. from_chars also takes no leading
// spaces and no '+', and does not depend on the locale.
template <typename Number> std::optional<Number> ParseWhole(const std::string& text)
{
    Number value{};
    const char* last = text.data() + text.size();
    std::from_chars_result result = std::from_chars(text.data(), last, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != last)
        return std::nullopt;
    return value;
}

// A JSON array whose elements are all strings (or all objects); nullopt otherwise.
std::optional<Utils::JsonArray> ParseListArgument(const std::string& text, Utils::JsonKind elementKind)
{
    std::optional<JsonValue> value = JsonSerializer::JsonDecode(text);
    // `elements` points into `value`, so it is usable only while `value` lives.
    Utils::JsonArray* elements = value ? value->AsArray() : nullptr;
    if (!elements)
        return std::nullopt;
    // An empty array passes for either kind, so "[]" can be used to empty a list.
    for (const JsonValue& element : *elements)
    {
        if (element.Kind() != elementKind)
            return std::nullopt;
    }
    // The array is part of a local and reached through a pointer, so it would be copied without
    // the explicit move.
    return std::move(*elements);
}

// Parses the text by the key's registered type and hands it to the matching setter. False means
// the text did not fit and no setter was called, which is what lets Set say that nothing was
// written. Writing to disk is left to Set.
bool SavesTool::WriteValue(const Target& target, const std::string& value)
{
    SaveDataManager& store = *m_store;
    switch (target.definition->kind)
    {
    case SaveValueKind::INT:
        if (std::optional<int32_t> number = ParseWhole<int32_t>(value))
        {
            store.SetInt(target.key, target.subKey, *number);
            return true;
        }
        return false;
    case SaveValueKind::BOOL:
        if (value == "true" || value == "1" || value == "false" || value == "0")
        {
            store.SetBool(target.key, target.subKey, value == "true" || value == "1");
            return true;
        }
        return false;
    case SaveValueKind::FLOAT:
        // from_chars reads "inf" and "nan" as floats, and JSON has no number for either, so the
        // finite check turns them away.
        if (std::optional<float> number = ParseWhole<float>(value); number && std::isfinite(*number))
        {
            store.SetFloat(target.key, target.subKey, *number);
            return true;
        }
        return false;
    case SaveValueKind::LONG:
        if (std::optional<int64_t> number = ParseWhole<int64_t>(value))
        {
            store.SetLong(target.key, target.subKey, *number);
            return true;
        }
        return false;
    case SaveValueKind::STRING:
        store.SetString(target.key, target.subKey, value);
        return true;
    case SaveValueKind::STRING_LIST:
    case SaveValueKind::RECORD_LIST:
    {
        const Utils::JsonKind elementKind = target.definition->kind == SaveValueKind::STRING_LIST
                                                ? Utils::JsonKind::STRING
                                                : Utils::JsonKind::OBJECT;
        std::optional<Utils::JsonArray> elements = ParseListArgument(value, elementKind);
        // WriteList is called here as a trial and its text is dropped: a list that cannot be
        // written is refused before the store is touched.
        if (!elements || !SaveRecordText::WriteList(*elements))
            return false;
        // Through the store, as the game writes lists: a stored text that does not decode is
        // kept aside under the key + ".corrupt" before it is replaced.
        std::vector<ListElement> list;
        list.reserve(elements->size());
        // Wraps the elements one by one in the type that SetList can convert through SaveRecord;
        // they are moved because the parsed array is not needed afterwards.
        for (JsonValue& element : *elements)
            list.push_back({std::move(element)});
        store.SetList(target.key, target.subKey, list);
        return true;
    }
    case SaveValueKind::UNTYPED:
        return false;
    }
    return false;
}

// Compares the backup with the value read before the write. A backup left by some earlier write
// holds other text as a rule, so finding one under the key is not enough to say that this write
// made it.
void SavesTool::ReportKeptAside(const Target& target, const std::optional<JsonValue>& before) const
{
    const std::string backupKey =
        SaveDataManager::FullKey(target.key, target.subKey) + std::string(BucketBase::BACKUP_SUFFIX);
    const JsonValue* kept = target.bucket->FindValue(backupKey);
    if (before && kept && *kept == *before)
        m_out << "the text stored before, which did not decode, is kept under '" << backupKey << "'\n";
}

// Resolves, remembers the old value, writes into the store, saves and then reports. The
// confirmation is printed after Save has succeeded, so a script can take status 0 as saved.
int SavesTool::Set(const std::string& text, const std::string& value)
{
    std::optional<Target> target = ResolveTarget(text);
    if (!target)
        return EXIT_REFUSED;
    // WriteValue would refuse this kind too, but then the message would blame the value when it is
    // the key that has no type.
    if (target->definition->kind == SaveValueKind::UNTYPED)
    {
        m_err << "squad saves: '" << target->key << "' has no registered type (nothing in the game uses it); "
              << "nothing written\n";
        return EXIT_REFUSED;
    }
    const JsonValue* stored =
        target->bucket->FindValue(SaveDataManager::FullKey(target->key, target->subKey));
    // A copy is needed because WriteValue may replace or move the value that `stored` points at,
    // and ReportKeptAside compares with the old one afterwards.
    const std::optional<JsonValue> before = stored ? std::optional<JsonValue>(*stored) : std::nullopt;
    if (!WriteValue(*target, value))
    {
        m_err << "squad saves: '" << value << "' is not a valid "
              << SaveValueKindName(target->definition->kind) << " (the type of '" << target->key
              << "'); nothing written\n";
        return EXIT_REFUSED;
    }
    if (!m_store->Save())
    {
        m_err << "squad saves: the store could not be saved\n";
        return EXIT_FAILED;
    }
    // The value is formatted from the store and not echoed from the argument, so setting a bool
    // with 1 prints "true".
    m_out << text << " = " << FormatValue(*target).value_or("null") << " (bucket "
          << target->bucket->GetBucketKey() << ")\n";
    ReportKeptAside(*target, before);
    return EXIT_DONE;
}
} // namespace

// The tool is a temporary that lives until Run has returned, so the database is closed and the
// instance lock released before the caller gets the status.
int RunSavesTool(int argc, char** argv, std::ostream& out, std::ostream& err,
                 SaveDataManager::IDelegate* projectBuckets)
{
    return SavesTool(out, err, projectBuckets).Run(argc, argv);
}

} // namespace Squad
