// Rows for SQLite tables chosen by the fuzz input: every value a NULL, an
// integer, a real, a text or a blob of any bytes, whatever type the column
// declares (SQLite keeps what it is given), so the readers of databases meet
// the values a damaged or foreign file can hold.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace qb::fuzz {

class RowFiller {
public:
    RowFiller(const uint8_t* data, size_t size) : m_data(data), m_size(data ? size : 0) {}

    bool Empty() const { return m_pos >= m_size; }

    // The next byte of the input (0 once it is used up).
    uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    // Inserts up to maxRows rows (fewer when the input runs out) into the
    // table; fixed, when given, supplies the value of a column itself (true)
    // instead of the input. Returns the rows the table took.
    int Fill(sqlite3* db, const std::string& table, int maxRows,
             const std::function<bool(sqlite3_stmt*, int index, const std::string& column)>& fixed = {}) {
        std::vector<std::string> columns = Columns(db, table);
        if (columns.empty()) return 0;
        std::string sql = "INSERT OR IGNORE INTO [" + table + "] (";
        for (size_t i = 0; i < columns.size(); ++i) sql += (i ? ", [" : "[") + columns[i] + "]";
        sql += ") VALUES (";
        for (size_t i = 0; i < columns.size(); ++i) sql += i ? ", ?" : "?";
        sql += ")";
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return 0;
        int rows = 0;
        for (int r = 0; r < maxRows && !Empty(); ++r) {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            for (size_t c = 0; c < columns.size(); ++c) {
                const int index = static_cast<int>(c) + 1;
                if (fixed && fixed(st, index, columns[c])) continue;
                BindValue(st, index);
            }
            if (sqlite3_step(st) == SQLITE_DONE && sqlite3_changes(db) > 0) ++rows;
        }
        sqlite3_finalize(st);
        return rows;
    }

private:
    static std::vector<std::string> Columns(sqlite3* db, const std::string& table) {
        std::vector<std::string> names;
        sqlite3_stmt* st = nullptr;
        std::string sql = "PRAGMA table_info([" + table + "])";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return names;
        while (sqlite3_step(st) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        sqlite3_finalize(st);
        return names;
    }

    std::string Take(size_t n) {
        n = n < m_size - m_pos ? n : m_size - m_pos;
        std::string out(reinterpret_cast<const char*>(m_data + m_pos), n);
        m_pos += n;
        return out;
    }

    void BindValue(sqlite3_stmt* st, int index) {
        switch (Byte() % 6) {
            case 0: sqlite3_bind_null(st, index); break;
            case 1: {
                int64_t v = 0;
                std::string b = Take(8);
                std::memcpy(&v, b.data(), b.size());
                sqlite3_bind_int64(st, index, v);
                break;
            }
            case 2: sqlite3_bind_int(st, index, static_cast<int8_t>(Byte())); break;
            case 3: {
                double v = 0;
                std::string b = Take(8);
                std::memcpy(&v, b.data(), b.size());
                sqlite3_bind_double(st, index, v);
                break;
            }
            case 4: {
                std::string t = Take(Byte());
                sqlite3_bind_text(st, index, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                std::string b = Take(Byte());
                sqlite3_bind_blob(st, index, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
                break;
            }
        }
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

}  // namespace qb::fuzz
