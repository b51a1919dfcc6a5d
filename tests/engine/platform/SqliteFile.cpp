/*
 * Runs one SQL statement over a connection that lives only for the call, and copies the resulting
 * rows out as text.
 */
#include "engine/platform/SqliteFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace engine::platformtest {

Rows Query(const std::filesystem::path& file, const std::string& sql) {
    Rows rows;
    sqlite3* db = nullptr;
    // There is no create flag, so a missing file is reported instead of becoming an empty
    // database.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db);
        // A failed open can still hand back a handle, which has to be closed.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return rows;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const auto* text =
                reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            // The byte count keeps text with embedded zero bytes whole. It is asked for after
            // sqlite3_column_text, which may convert the value.
            row.emplace_back(text == nullptr
                                 ? "NULL"
                                 : std::string(text, sqlite3_column_bytes(statement, column)));
        }
    }
    if (rc != SQLITE_DONE) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    }
    // Must come before sqlite3_close, which refuses while a statement is open.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

}  // namespace engine::platformtest
