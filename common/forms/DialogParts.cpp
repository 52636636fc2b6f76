/*
 * Draws the logo pictures and supplies the controls, layout and transfer routines of set-up
 * dialogs. A SectionColumn holds the sections of a dialog: Arrange stacks them, and UpdateData
 * passes one StorePass through their blocks in order, collecting the questions asked and the data
 * types changed. The small Show and Store helpers move single settings between controls and the
 * program's memory. Path edits get their default from a TextLookup, both when an empty setting is
 * filled and when the user browses.
 */
#include "common/forms/DialogParts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstring>

#include "common/forms/core/AppGlobals.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/QtText.h"
#include "platform/win/files.h"
#include "platform/win/strutil.h"

namespace qb::forms {

QImage TextLogoPicture(int width, int height) {
    // A null image could not be painted on, so each side is at least one pixel.
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Sans Serif"));
    font.setBold(true);
    font.setItalic(true);
    // The text takes the upper three quarters and the band lies under it. At height 48 the font is
    // 26 pixels, the text area 36, and the band runs from 38 to 42.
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
    // Angles are in sixteenths of a degree. This arc runs from 100 to 250 degrees and the other
    // from 280 to 430, that is 70, which leaves two opposite gaps of 30 degrees, narrowed by the
    // round caps.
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
    // The emblem is 48 wide, so this leaves the same 12 pixels on the right as the text logo has
    // on the left.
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
    // A null label gives 0, the same value as black text.
    return label ? qb::ui::FromQColor(label->palette().color(QPalette::WindowText)) : 0;
}

bool StorePass::Confirm(const char* text, QWidget* focus) {
    // The flag is set before the box opens and never cleared, so it stands even after Cancel. Each
    // store therefore needs a StorePass of its own; with a reused one a refused question would
    // count as accepted.
    if (m_oneQuestion && m_asked) return true;
    m_asked = true;
    if (qb::ui::MessageBox(m_owner, text, "Confirm", qb::ui::MB_OKCANCEL | qb::ui::MB_ICONQUESTION) == qb::ui::IDOK)
        return true;
    if (focus) focus->setFocus();
    return false;
}

void StorePass::SetChanged(int type) {
    // A type outside 0 to 3 is ignored, and Changed answers false for it.
    if (type >= 0 && type < 4) m_changed[type] = true;
}

void StorePass::SetAllChanged() {
    for (bool& changed : m_changed) changed = true;
}

void SectionColumn::InsertSection(int index, Section section) {
    // Every stored section has a widget, which lets Arrange and IndexOf use it without a test.
    if (!section.widget) return;
    // An index out of range moves to the nearest end: with three sections, -1 inserts at the front
    // and 10 at the back. The -1 IndexOf gives for an unknown section thus means the front.
    index = std::clamp(index, 0, Count());
    m_sections.insert(m_sections.begin() + index, section);
}

void SectionColumn::Insert(int index, QWidget* section) { InsertSection(index, {section, nullptr}); }

void SectionColumn::InsertBlock(int index, SetupBlock* block) {
    if (block) InsertSection(index, {block->Widget(), block});
}

int SectionColumn::IndexOf(const QWidget* section) const {
    auto it = std::find_if(m_sections.begin(), m_sections.end(),
                           [section](const Section& s) { return s.widget == section; });
    return it == m_sections.end() ? -1 : static_cast<int>(it - m_sections.begin());
}

int SectionColumn::Arrange(int top, int left, int width, int gap) const {
    int y = top;
    bool first = true;
    for (const Section& s : m_sections) {
        // isHidden rather than isVisible: before the dialog is shown no child is visible yet, but
        // only those hidden on purpose count as hidden.
        if (s.widget->isHidden()) continue;
        // The gap goes before each visible section but the first, so a hidden one leaves no double
        // gap. From top 72 with gap 8, heights 100 and 60 land at 72 and 180, and 240 is returned;
        // with nothing visible the result is top.
        if (!first) y += gap;
        first = false;
        s.widget->setGeometry(left, y, width, s.widget->height());
        y += s.widget->height();
    }
    return y;
}

bool SectionColumn::UpdateData(bool store, StorePass& pass) const {
    for (const Section& s : m_sections) {
        // Plain sections have no block and are passed over. Blocks before the refusing one have
        // already stored their part, and that is not undone.
        if (s.block && !s.block->UpdateData(store, pass)) return false;
    }
    return true;
}

qb::ui::Edit* CaptionedEdit(QWidget* parent, const std::string& captionName, const char* caption,
                            const std::string& editName, const qb::core::TextSlot& slot, int left, int editLeft,
                            int y, int right, bool masked) {
    auto* label = new qb::ui::Label(parent, captionName.c_str(), caption);
    label->move(left, y + 4);
    auto* edit = new qb::ui::Edit(parent, editName.c_str());
    LimitToSlot(edit, slot);
    if (masked) edit->setEchoMode(QLineEdit::Password);
    edit->setGeometry(editLeft, y, right - editLeft, 22);
    return edit;
}

PathEdit MakePathEdit(QWidget* parent, const char* editName, const char* browseName, const qb::core::TextSlot& slot,
                      int x, int y, int right) {
    PathEdit row;
    row.edit = new qb::ui::Edit(parent, editName);
    LimitToSlot(row.edit, slot);
    // The 36 are the 30 of the button and a gap of 6: with x 100 and right 400 the edit ends at
    // 364 and the button starts at 370.
    row.edit->setGeometry(x, y, right - x - 36, 22);
    row.browse = new qb::ui::Button(parent, browseName, "...");
    row.browse->setGeometry(right - 30, y, 30, 22);
    return row;
}

int PlaceSwitches(qb::ui::CheckBox* first, qb::ui::CheckBox* second, int x, int y, int right) {
    const int middle = x + (right - x) / 2;
    // The first switch gets its half less 8, or more if its caption needs it, which pushes the
    // second to the right. With x 12 and right 412 a first caption of 150 leaves the second at
    // 212; one of 250 moves it to 270, where a caption of 180 no longer fits and goes to the next
    // row.
    const int firstWidth = std::max(first->sizeHint().width(), middle - x - 8);
    const int secondX = std::max(middle, x + firstWidth + 8);
    first->setGeometry(x, y, std::min(firstWidth, right - x), 22);
    if (secondX + second->sizeHint().width() <= right) {
        second->setGeometry(secondX, y, right - secondX, 22);
        return y + 28;
    }
    second->setGeometry(x, y + 24, right - x, 22);
    return y + 52;
}

std::string LookupText(const TextLookup& lookup) {
    char text[MAX_PATH + 1] = "";
    // An empty function is tested first because calling it would throw.
    if (!lookup || !lookup(text, sizeof text)) return std::string();
    // strnlen stops at the end of the buffer even if the lookup filled it without a terminating
    // zero.
    return std::string(text, strnlen(text, sizeof text));
}

void LimitToSlot(qb::ui::Edit* edit, const qb::core::TextSlot& slot) {
    // One byte of the slot is kept for the terminating zero: a slot of 64 lets 63 characters be
    // typed.
    if (edit && slot) edit->SetMaxLength(static_cast<int>(slot.size - 1));
}

void ShowText(qb::ui::Edit* edit, const qb::core::TextSlot& slot) {
    if (edit && slot) edit->SetText(slot.Text().c_str());
}

void StoreText(const qb::ui::Edit* edit, const qb::core::TextSlot& slot) {
    if (edit && slot) qb::CopyText(slot.data, slot.size, edit->Text());
}

void ShowBox(qb::ui::CheckBox* box, const uint8_t* setting) {
    if (box && setting) box->SetChecked(*setting != 0);
}

void StoreBox(const qb::ui::CheckBox* box, uint8_t* setting) {
    // A setting of any non-zero value shows as checked, but comes back as exactly 1.
    if (box && setting) *setting = box->Checked() ? 1 : 0;
}

void DefaultIntoEmpty(const qb::core::TextSlot& slot, const TextLookup& lookup) {
    // The lookup runs only for an empty setting, so a text the user has stored is never replaced.
    if (slot && slot.Text().empty()) qb::CopyText(slot.data, slot.size, LookupText(lookup));
}

void BrowseForPath(qb::ui::Edit* edit, const TextLookup& defaultPath, const char* description, const char* pattern) {
    if (!edit) return;
    qb::ui::FileRequest request;
    request.owner = edit->window();
    request.filters = {{description, pattern}};
    request.initialName = edit->Text();
    // A typed path whose folder is not there (mistyped, or of another
    // machine) starts from the default as an empty one does.
    const bool wrong = !request.initialName.empty() && !qb::fs::DirectoryExists(qb::fs::FolderOf(request.initialName));
    if (request.initialName.empty() || wrong) {
        const std::string byDefault = LookupText(defaultPath);
        // A default that was found wins in both cases. If there is none, a path with a missing
        // folder is kept as typed, and an empty one stays empty.
        if (!byDefault.empty() || !wrong) request.initialName = byDefault;
    }
    // The dialog starts from what a path buffer of the platform holds.
    if (request.initialName.size() > 259) request.initialName.resize(259);
    // The user may name a file that does not exist yet.
    request.mustExist = false;
    request.maxPath = 259;
    std::string path;
    if (qb::ui::ChooseFile(request, &path)) edit->SetText(path.c_str());
}

}  // namespace qb::forms
