// The edge between the system's values and Qt's: ANSI text (the active code
// page) <-> QString, and Windows colour values (0x00BBGGRR) <-> QColor.
#pragma once

#include <QColor>
#include <QString>
#include <string>
#include <string_view>

#include "platform/win/wintypes.h"

namespace qb::ui {

QString ToQt(std::string_view ansi);
inline QString ToQt(const char* ansi) { return ToQt(std::string_view(ansi ? ansi : "")); }
// Characters the code page cannot hold become '?'.
std::string FromQt(const QString& text);

constexpr QRgb ToRgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

}  // namespace qb::ui
