#include "common/forms/DialogParts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "common/forms/core/AppGlobals.h"
#include "platform/ui/QtText.h"

namespace qb::forms {

QImage TextLogoPicture(int width, int height) {
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Sans Serif"));
    font.setBold(true);
    font.setItalic(true);
    font.setPixelSize(std::max(8, height * 11 / 20));
    p.setFont(font);
    p.setPen(QColor(0x1F, 0x4E, 0x8C));
    p.drawText(QRect(0, 0, width, height * 3 / 4), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quellbright"));
    QLinearGradient band(0, 0, width, 0);
    band.setColorAt(0.0, QColor(0x1F, 0x4E, 0x8C));
    band.setColorAt(1.0, QColor(0x7F, 0xC8, 0xF0));
    p.fillRect(QRect(0, height * 3 / 4 + 2, width, std::max(2, height / 12)), band);
    return image;
}

QImage EmblemPicture(int size) {
    size = std::max(size, 8);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF box(size * 0.12, size * 0.12, size * 0.76, size * 0.76);
    // Two arcs chasing each other: the two sides kept in step.
    QPen pen(QColor(0x1F, 0x4E, 0x8C), size / 9.0, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.drawArc(box, 100 * 16, 150 * 16);
    pen.setColor(QColor(0x3A, 0xA0, 0xD8));
    p.setPen(pen);
    p.drawArc(box, 280 * 16, 150 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1F, 0x4E, 0x8C));
    p.drawEllipse(QPointF(size / 2.0, size / 2.0), size / 9.0, size / 9.0);
    return image;
}

Banner MakeBanner(QWidget* parent, int width, bool openHomePage) {
    Banner b;
    b.panel = new qb::ui::Panel(parent, "pnlBanner");
    b.panel->SetColour(RGB(255, 255, 255));
    b.panel->setGeometry(0, 0, width, kBannerHeight);
    b.imgText = new qb::ui::Image(b.panel, "imgText");
    b.imgText->setGeometry(12, 8, 220, 48);
    b.imgText->SetPicture(TextLogoPicture(220, 48));
    b.imgLogo = new qb::ui::Image(b.panel, "imgLogo");
    b.imgLogo->setGeometry(width - 60, 8, 48, 48);
    b.imgLogo->SetPicture(EmblemPicture(48));
    if (openHomePage) {
        b.imgText->onClick = [] { qb::core::OpenHomePage(); };
        b.imgLogo->onClick = [] { qb::core::OpenHomePage(); };
    }
    return b;
}

void SetStateLabel(qb::ui::Label* label, const char* text, bool found) {
    if (!label) return;
    label->SetCaption(text);
    label->SetTextColour(found ? kFoundColour : kMissingColour);
}

COLORREF LabelColour(const qb::ui::Label* label) {
    return label ? qb::ui::FromQColor(label->palette().color(QPalette::WindowText)) : 0;
}

void SectionColumn::Insert(int index, QWidget* section) {
    index = std::clamp(index, 0, Count());
    m_sections.insert(m_sections.begin() + index, section);
}

int SectionColumn::IndexOf(const QWidget* section) const {
    auto it = std::find(m_sections.begin(), m_sections.end(), section);
    return it == m_sections.end() ? -1 : static_cast<int>(it - m_sections.begin());
}

int SectionColumn::Arrange(int top, int left, int width, int gap) const {
    int y = top;
    bool first = true;
    for (QWidget* s : m_sections) {
        if (!s || s->isHidden()) continue;
        if (!first) y += gap;
        first = false;
        s->setGeometry(left, y, width, s->height());
        y += s->height();
    }
    return y;
}

}  // namespace qb::forms
