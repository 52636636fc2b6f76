/*
 * Copies the current default font, changes its pixel size and reinstalls it.
 */
#include "platform/ui/Application.h"

#include <QApplication>
#include <QFont>

namespace qb::ui {

void SetDesktopLook(QApplication& app) {
    QFont font = QApplication::font();
    font.setPixelSize(kDialogFontPixels);
    app.setFont(font);
}

}  // namespace qb::ui
