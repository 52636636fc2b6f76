/*
 * Converts between ANSI bytes and QString by way of UTF-16, passing explicit lengths so that an
 * embedded NUL does not cut the text short.
 */
#include "platform/ui/QtText.h"

#include "platform/win/codepage.h"

namespace qb::ui {

QString ToQt(std::string_view ansi) {
    std::u16string wide = qb::cp::AnsiToUtf16(ansi);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

std::string FromQt(const QString& text) {
    std::u16string_view wide(reinterpret_cast<const char16_t*>(text.utf16()),
                             static_cast<size_t>(text.size()));
    return qb::cp::Utf16ToAnsi(wide);
}

}  // namespace qb::ui
