/*
 * Paints the launcher's pictures into fresh images with QPainter, working out the layout from the
 * width and height passed in. PairPicture builds up in layers: a card, the pair's name, two icons
 * with their names, then two opposed arrows between them. BannerPicture sets an emblem beside two
 * lines of text with a coloured band between. Both raise sizes that are too small before dividing
 * them up, and nothing is kept between calls.
 */
#include "QBSuite/SuitePictures.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "QBSuite/core/SuiteModes.h"
#include "common/forms/DetailParts.h"
#include "common/forms/DialogParts.h"

namespace qb::suite {
namespace {

const QColor kInk(0x1F, 0x4E, 0x8C);
const QColor kLight(0x7F, 0xC8, 0xF0);

// Outlook is also the fallback, so an id outside the table still draws an icon.
qb::forms::PimPicture PictureOf(int32_t app) {
    switch (app) {
        case kAppPalmDesktop: return qb::forms::PimPicture::PalmDesktop;
        case kAppGoogle: return qb::forms::PimPicture::Google;
        case kAppACT: return qb::forms::PimPicture::ACT;
        case kAppLotusNotes: return qb::forms::PimPicture::LotusNotes;
        default: return qb::forms::PimPicture::Outlook;
    }
}

// An arrow from one point to another, its head at the end.
void DrawArrow(QPainter& p, QPointF from, QPointF to, qreal head) {
    p.drawLine(from, to);
    // The head's base lies behind its tip, against the direction of travel. For an arrow to the
    // right dir is -1, so a head of 10 puts the two base corners 10 left of the tip and 6 above
    // and below it. Only the horizontal direction is looked at, which fits the level arrows drawn
    // here.
    const qreal dir = to.x() >= from.x() ? -1.0 : 1.0;
    QPainterPath tip;
    tip.moveTo(to);
    tip.lineTo(to.x() + dir * head, to.y() - head * 0.6);
    tip.lineTo(to.x() + dir * head, to.y() + head * 0.6);
    tip.closeSubpath();
    p.fillPath(tip, p.pen().color());
}

}  // namespace

QImage PairPicture(const SuiteMode& mode, int width, int height) {
    // The minimums keep the icon size below positive: 64 by 48 gives a title height of 9 and an
    // icon of min(16, 27) = 16.
    width = std::max(width, 64);
    height = std::max(height, 48);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // A soft card behind the pair.
    QLinearGradient card(0, 0, 0, height);
    card.setColorAt(0.0, QColor(0xF2, 0xF8, 0xFD));
    card.setColorAt(1.0, QColor(0xDC, 0xEC, 0xF8));
    p.setPen(QPen(QColor(0xB8, 0xD4, 0xEC), 1));
    p.setBrush(card);
    // The half-pixel inset centres the one-pixel border on whole pixels and keeps its right and
    // bottom edges inside the image.
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 10, 10);

    const int titleHeight = height / 5;
    QFont title(QStringLiteral("Sans Serif"));
    title.setBold(true);
    title.setPixelSize(std::max(10, titleHeight * 3 / 5));
    p.setFont(title);
    p.setPen(kInk);
    p.drawText(QRect(0, 4, width, titleHeight), Qt::AlignCenter, QString::fromLatin1(mode.pair));

    // For 448 by 206 the title takes 41, the icon is min(112, 114) = 112 and its top is 41 + 19 /
    // 2 = 50, leaving room for the name from 166 to 200.
    const int icon = std::min(width / 4, height - titleHeight - height / 4);
    const int iconTop = titleHeight + (height - titleHeight - icon - height / 6) / 2;
    const int centre[2] = {width / 5 + 8, width - width / 5 - 8};
    const int32_t apps[2] = {mode.first, mode.second};
    QFont name(QStringLiteral("Sans Serif"));
    name.setPixelSize(std::max(9, height / 14));
    for (int i = 0; i < 2; ++i) {
        p.drawImage(QPoint(centre[i] - icon / 2, iconTop), qb::forms::DetailPicture(PictureOf(apps[i]), icon));
        const SuiteApp* app = FindSuiteApp(apps[i]);
        p.setFont(name);
        p.setPen(QColor(0x20, 0x20, 0x20));
        p.drawText(QRect(centre[i] - width / 4, iconTop + icon + 4, width / 2, height / 6), Qt::AlignHCenter | Qt::AlignTop,
                   QString::fromLatin1(app ? app->name : ""));
    }

    // Records travel both ways between the two.
    const qreal left = centre[0] + icon / 2.0 + 10, right = centre[1] - icon / 2.0 - 10;
    const qreal mid = iconTop + icon / 2.0;
    // The arrows lie this far above and below the icons' middle. A head reaches 1.4 * 0.6 = 0.84
    // of the gap to either side of its line, so the two heads do not meet.
    const qreal gap = std::max(5.0, icon / 9.0);
    p.setPen(QPen(kInk, std::max(2.0, icon / 24.0), Qt::SolidLine, Qt::RoundCap));
    DrawArrow(p, QPointF(left, mid - gap), QPointF(right, mid - gap), gap * 1.4);
    p.setPen(QPen(QColor(0x3A, 0xA0, 0xD8), std::max(2.0, icon / 24.0), Qt::SolidLine, Qt::RoundCap));
    DrawArrow(p, QPointF(right, mid + gap), QPointF(left, mid + gap), gap * 1.4);
    return image;
}

QImage BannerPicture(int width, int height) {
    width = std::max(width, 64);
    height = std::max(height, 32);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int emblem = height * 7 / 10;
    p.drawImage(QPoint(16, (height - emblem) / 2), qb::forms::EmblemPicture(emblem));

    const int textLeft = 16 + emblem + 14;
    QFont name(QStringLiteral("Sans Serif"));
    name.setBold(true);
    name.setItalic(true);
    name.setPixelSize(std::max(12, height * 3 / 10));
    p.setFont(name);
    p.setPen(kInk);
    const QRect nameBox(textLeft, height / 8, width - textLeft, height * 9 / 20);
    p.drawText(nameBox, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Quellbright Suite"));
    QFont maker(QStringLiteral("Sans Serif"));
    maker.setPixelSize(std::max(9, height / 7));
    p.setFont(maker);
    p.setPen(QColor(0x50, 0x50, 0x50));
    // QRect::bottom() is the last row inside the box. At height 100 the name box starts at 12 and
    // is 45 high, so bottom() is 56, the band covers rows 59 to 61 and this text starts at 64.
    p.drawText(QRect(textLeft, nameBox.bottom() + 8, width - textLeft, height / 4), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("by Torvane: keep two information managers in step"));
    QLinearGradient band(textLeft, 0, width, 0);
    band.setColorAt(0.0, kInk);
    band.setColorAt(1.0, kLight);
    p.fillRect(QRect(textLeft, nameBox.bottom() + 3, width - textLeft - 12, 3), band);
    return image;
}

}  // namespace qb::suite
