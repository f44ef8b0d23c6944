#include "platform/prefs/PreferencesSalvage.h"

#include "platform/prefs/ReadOnlyDatabase.h"
#include "platform/prefs/SqliteStatement.h"

#include <sqlite3.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace Engine
{
namespace
{
// Bounds the work on a file damaged all over: every scan of it fails at once.
constexpr int MAX_SCANS = 512;
// Past every key a probe could need: UTF-8 text never holds the byte 0xFF.
const std::string END_OF_KEYS(8, '\xFF');

using Statement = SqliteStatement;

using KeySet = std::set<std::string>;

struct LowerBound
{
    std::string key;
    bool inclusive = false;
};

// Keys in (lower, upper), either end open when absent.
struct Stretch
{
    std::optional<LowerBound> lower;
    std::optional<std::string> upper;
};

// Adds the keys of the stretch to *keys in key order (or reverse), leaving *reached at the last
// one read. True when the scan got to the end of the stretch, false when damage stopped it.
bool ScanKeys(sqlite3* db, const Stretch& stretch, bool descending, KeySet* keys,
              std::optional<std::string>* reached)
{
    std::string sql = "SELECT key FROM preferences";
    if (stretch.lower)
        sql += stretch.lower->inclusive ? " WHERE key >= ?1" : " WHERE key > ?1";
    if (stretch.upper)
        sql += stretch.lower ? " AND key < ?2" : " WHERE key < ?2";
    sql += descending ? " ORDER BY key DESC" : " ORDER BY key";
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
        return false;
    Statement scan(raw);
    if (stretch.lower)
        sqlite3_bind_text(raw, 1, stretch.lower->key.data(), static_cast<int>(stretch.lower->key.size()),
                          SQLITE_STATIC);
    if (stretch.upper)
        sqlite3_bind_text(raw, 2, stretch.upper->data(), static_cast<int>(stretch.upper->size()),
                          SQLITE_STATIC);
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
    {
        // A key that is not text cannot bound a scan; it is garbage from a damaged page.
        if (sqlite3_column_type(raw, 0) != SQLITE_TEXT)
            continue;
        *reached = SqliteColumnText(raw, 0);
        keys->insert(**reached);
    }
    return rc == SQLITE_DONE;
}

// Bytes as the digits 1..256 of a base-257 fraction, 0 past the end: the fractions sort as
// SQLite sorts the keys (byte by byte, a prefix first).
int DigitAt(const std::string& key, size_t i)
{
    return i < key.size() ? static_cast<unsigned char>(key[i]) + 1 : 0;
}

// A key strictly between a and b (a < b), or nullopt when none is found.
std::optional<std::string> KeyBetween(const std::string& a, const std::string& b)
{
    const size_t length = std::max(a.size(), b.size()) + 1;
    // sum[0] holds the carry out of the sum of the two fractions.
    std::vector<int> sum(length + 1, 0);
    int carry = 0;
    for (size_t i = length; i-- > 0;)
    {
        int digits = DigitAt(a, i) + DigitAt(b, i) + carry;
        sum[i + 1] = digits % 257;
        carry = digits / 257;
    }
    sum[0] = carry;
    std::string middle;
    int remainder = sum[0];
    for (size_t i = 1; i <= length; ++i)
    {
        int value = remainder * 257 + sum[i];
        remainder = value % 2;
        if (value / 2 == 0)
            break; // the key ends here
        middle += static_cast<char>(value / 2 - 1);
    }
    if (a < middle && middle < b)
        return middle;
    return std::nullopt;
}

// Gathers every key some scan can reach; counts the stretches none could.
class KeyGatherer
{
public:
    explicit KeyGatherer(sqlite3* db) : m_db(db) {}

    KeySet Gather(size_t* unreadableStretches)
    {
        std::deque<Stretch> pending{Stretch{}};
        while (!pending.empty())
        {
            Stretch stretch = std::move(pending.front());
            pending.pop_front();
            if (m_scansLeft <= 0)
            {
                m_unread.push_back(std::move(stretch));
                continue;
            }
            ReadStretch(stretch, &pending);
        }
        *unreadableStretches = CountSeparateStretches();
        return std::move(m_keys);
    }

private:
    void ReadStretch(const Stretch& stretch, std::deque<Stretch>* pending)
    {
        std::optional<std::string> forwardReached;
        m_scansLeft -= 1;
        if (ScanKeys(m_db, stretch, false, &m_keys, &forwardReached))
            return;
        Stretch rest = stretch;
        if (forwardReached)
            rest.lower = LowerBound{*forwardReached, false};
        std::optional<std::string> backwardReached;
        m_scansLeft -= 1;
        if (ScanKeys(m_db, rest, true, &m_keys, &backwardReached))
            return;
        if (backwardReached)
            rest.upper = *backwardReached;
        // Neither end reaches inside `rest`; a probe from its middle may find intact pages.
        std::optional<std::string> middle =
            KeyBetween(rest.lower ? rest.lower->key : std::string(), rest.upper.value_or(END_OF_KEYS));
        if (!middle)
        {
            m_unread.push_back(std::move(rest));
            return;
        }
        pending->push_back(Stretch{rest.lower, *middle});
        pending->push_back(Stretch{LowerBound{*middle, true}, rest.upper});
    }

    static std::string LowerKey(const Stretch& stretch) { return stretch.lower ? stretch.lower->key : ""; }

    bool KeyReadBetween(const Stretch& before, const Stretch& after) const
    {
        if (!before.upper)
            return true;
        auto next = m_keys.lower_bound(*before.upper);
        return next != m_keys.end() && *next <= LowerKey(after);
    }

    // Unread stretches with no key read between them are one damaged place.
    size_t CountSeparateStretches()
    {
        std::sort(m_unread.begin(), m_unread.end(),
                  [](const Stretch& x, const Stretch& y) { return LowerKey(x) < LowerKey(y); });
        size_t separate = 0;
        for (size_t i = 0; i < m_unread.size(); ++i)
        {
            if (i == 0 || KeyReadBetween(m_unread[i - 1], m_unread[i]))
                ++separate;
        }
        return separate;
    }

    sqlite3* m_db;
    int m_scansLeft = MAX_SCANS;
    KeySet m_keys;
    std::vector<Stretch> m_unread;
};

// Reads one row found by a key scan. A key can sit in an inner page of the tree, between a
// damaged and an intact page below it: a seek for "key >= k" goes down through the page on its
// left, one for "key <= k" through the page on its right, so both are tried. False, with the
// reason in *failure, when neither reads it.
bool ReadRow(sqlite3* db, sqlite3_stmt* const seeks[2], const std::string& key,
             PreferencesTable::Value* value, std::string* failure)
{
    for (int i = 0; i < 2; ++i)
    {
        sqlite3_stmt* seek = seeks[i];
        sqlite3_bind_text(seek, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        int rc = sqlite3_step(seek);
        bool found = rc == SQLITE_ROW && SqliteColumnText(seek, 0) == key;
        bool fits = found && PreferencesTable::ReadValue(seek, 1, 2, value);
        if (rc == SQLITE_ROW)
            *failure = found ? "its value does not fit its kind" : "its row is gone";
        else
            *failure = rc == SQLITE_DONE ? "its row is gone" : sqlite3_errmsg(db);
        sqlite3_reset(seek);
        sqlite3_clear_bindings(seek);
        if (fits)
            return true;
        if (found)
            return false;
    }
    return false;
}
} // namespace

PreferencesSalvage::Result PreferencesSalvage::From(const std::filesystem::path& damagedFile)
{
    Result result;
    std::unique_ptr<ReadOnlyDatabase> source =
        ReadOnlyDatabase::Open(damagedFile, ReadOnlyDatabase::Writers::NONE, &result.failure);
    if (!source)
        return result;
    sqlite3* db = source->Handle();
    bool isEmpty = false;
    if (PreferencesTable::CheckSchema(db, &isEmpty, &result.failure) != PreferencesTable::Verdict::USABLE ||
        isEmpty)
        return result;

    const KeySet keys = KeyGatherer(db).Gather(&result.unreadableStretches);
    Statement seeks[2];
    const char* sql[2] = {
        "SELECT key, kind, value FROM preferences WHERE key >= ?1 ORDER BY key LIMIT 1",
        "SELECT key, kind, value FROM preferences WHERE key <= ?1 ORDER BY key DESC LIMIT 1"};
    sqlite3_stmt* raw[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        if (sqlite3_prepare_v2(db, sql[i], -1, &raw[i], nullptr) != SQLITE_OK)
        {
            result.failure = PreferencesTable::ErrorText(db, "reading entries");
            return result;
        }
        seeks[i].reset(raw[i]);
    }
    for (const std::string& key : keys)
    {
        PreferencesTable::Value value;
        std::string failure;
        if (ReadRow(db, raw, key, &value, &failure))
            result.entries.emplace(key, std::move(value));
        else
            result.lost.push_back({key, std::move(failure)});
    }
    return result;
}

} // namespace Engine
