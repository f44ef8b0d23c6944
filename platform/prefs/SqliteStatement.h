#pragma once
// A prepared SQLite statement that finalizes itself, and reading a text column of a row.

#include <sqlite3.h>

#include <cstddef>
#include <memory>
#include <string>

namespace Engine
{

struct SqliteStatementDeleter
{
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteStatementDeleter>;

// The column's text, bytes as stored (an embedded zero included); "" for NULL.
inline std::string SqliteColumnText(sqlite3_stmt* row, int column)
{
    const unsigned char* text = sqlite3_column_text(row, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(row, column)))
                : std::string();
}

} // namespace Engine
