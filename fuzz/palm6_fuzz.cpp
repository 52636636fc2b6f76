// Texts read from Palm Desktop 6 databases: repeat-rule texts of events and
// to-dos are parsed into repeat fields and rebuilt; any text is quoted into
// SQL literals and conditions, which must hold it whole and unchanged; the
// database layer's statement rewriting must keep every byte of a literal.
#include <cstdint>
#include <cstring>
#include <string>

#include "common/palm/PalmDateEx2.h"
#include "common/palm/PalmMDBAccessor.h"
#include "common/palm/PalmTodoEx2.h"
#include "platform/ado/ado.h"
#include "platform/win/strutil.h"

namespace {

// The text of a quoted literal with its doubled quotes undone; false when a
// lone quote is inside.
bool Unquote(const std::string& literal, std::string* out) {
    if (literal.size() < 2 || literal.front() != '\'' || literal.back() != '\'') return false;
    out->clear();
    for (size_t i = 1; i + 1 < literal.size(); ++i) {
        if (literal[i] == '\'') {
            if (i + 2 >= literal.size() || literal[i + 1] != '\'') return false;
            ++i;
        }
        *out += literal[i];
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string cut = text.substr(0, text.find('\0'));

    tagPmDateEx2Rec* ev = new tagPmDateEx2Rec{};
    qb::CopyText(ev->szRepeatedEvent, cut);
    qb::CopyText(ev->szStartTime, cut.substr(0, 12));
    ParseDateRepeatRule(ev);
    MakeDateRepeatRule(ev);
    if (strnlen(ev->szRepeatedEvent, sizeof ev->szRepeatedEvent) >= sizeof ev->szRepeatedEvent) __builtin_trap();
    delete ev;

    tagPmTodoEx2Rec* todo = new tagPmTodoEx2Rec{};
    qb::CopyText(todo->szRepeatInfo, cut);
    ParseTodoRepeatRule(todo);
    MakeTodoRepeatRule(todo);
    delete todo;

    VARIANT v;
    if (TextToVariant(cut.c_str(), &v)) {
        std::string literal, back;
        if (VariantToSQLLiteral(&v, &literal)) {
            std::string expected = cut.substr(0, PM_MAX_TEXT_VALUE);
            if (!Unquote(literal, &back)) __builtin_trap();
            // Characters outside the code page may come back as '?', never
            // as a quote.
            if (back.size() != expected.size()) __builtin_trap();
            for (size_t i = 0; i < back.size(); ++i) {
                if ((back[i] == '\'') != (expected[i] == '\'')) __builtin_trap();
            }
            // The layer leaves the literal as it is.
            std::string sql = "SELECT 1 WHERE x = " + literal;
            if (qb::ado::RewriteSql(sql) != sql) __builtin_trap();
        }
        const char* cols[] = {"Note"};
        std::string where;
        if (BuildWhereClause(cols, 1, &v, &where, 40960)) {
            size_t eq = where.find(" = ");
            if (eq == std::string::npos && !where.empty()) __builtin_trap();
            if (!where.empty() && !Unquote(where.substr(eq + 3), &back)) __builtin_trap();
        }
        VariantClear(&v);
    }
    qb::ado::RewriteSql(text);
    return 0;
}
