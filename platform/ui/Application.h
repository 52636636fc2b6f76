// The look every program window is laid out for: the forms place their
// controls in pixels sized for an 8-point dialog font at 96 dots per inch
// (11 pixels), so the application font is set to that size.
#pragma once

class QApplication;

namespace qb::ui {

inline constexpr int kDialogFontPixels = 11;

// Sets the application's default font to the desktop's family at the dialog
// font size.
void SetDesktopLook(QApplication& app);

}  // namespace qb::ui
