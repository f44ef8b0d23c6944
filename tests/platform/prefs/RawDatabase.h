#pragma once
// A plain SQLite connection for tests that must reach past the store: build damaged or foreign
// files, hold locks from a second connection, look at what is really on disk.

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Engine::Testing
{

class RawDatabase
{
public:
    explicit RawDatabase(const std::filesystem::path& file)
    {
        if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK)
        {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~RawDatabase() { sqlite3_close(m_db); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    bool IsOpen() const { return m_db != nullptr; }

    // Runs one or more statements; returns "" on success, else SQLite's message.
    std::string Exec(const std::string& sql)
    {
        if (!m_db)
            return "not open";
        char* message = nullptr;
        int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message);
        std::string result = rc == SQLITE_OK ? "" : (message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        return result;
    }

    // The first column of the first row as text ("<null>" for NULL, "<error: ...>" on failure).
    std::string Query(const std::string& sql)
    {
        sqlite3_stmt* statement = nullptr;
        if (!m_db || sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            return "<error: " + std::string(m_db ? sqlite3_errmsg(m_db) : "not open") + ">";
        std::string result;
        int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW)
        {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            result = text ? reinterpret_cast<const char*>(text) : "<null>";
        }
        else if (rc != SQLITE_DONE)
        {
            result = "<error: " + std::string(sqlite3_errmsg(m_db)) + ">";
        }
        sqlite3_finalize(statement);
        return result;
    }

    // Every row, each column as text ("<null>" for NULL); empty on failure.
    std::vector<std::vector<std::string>> Rows(const std::string& sql)
    {
        std::vector<std::vector<std::string>> rows;
        sqlite3_stmt* statement = nullptr;
        if (!m_db || sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            return rows;
        while (sqlite3_step(statement) == SQLITE_ROW)
        {
            std::vector<std::string>& row = rows.emplace_back();
            for (int i = 0; i < sqlite3_column_count(statement); ++i)
            {
                const unsigned char* text = sqlite3_column_text(statement, i);
                row.push_back(text ? reinterpret_cast<const char*>(text) : "<null>");
            }
        }
        sqlite3_finalize(statement);
        return rows;
    }

    // Closing then leaves the write-ahead log and its -shm behind, unfolded, as a crash would.
    void KeepLogOnClose() { sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

private:
    sqlite3* m_db = nullptr;
};

} // namespace Engine::Testing
