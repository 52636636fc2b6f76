/*
 * Draws the pictures and builds the display-only controls that detail views are put together from.
 * LabelledEdit rests on ShowEdit, and MakeAddressControls rests on LabelledEdit and ShowMemo, so
 * read-only state and row height are set in one place. Values come in later: AddressControls::Fill
 * writes one address into its five controls, and FillRows replaces the contents of a list made by
 * ReportList. Nothing here reads a value back from a control.
 */
#include "common/forms/DetailParts.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

namespace qb::forms {

using namespace qb::ui;

QImage DetailPicture(PimPicture which, int size) {
    // All shapes below are fractions of size, so the lower bound keeps them from shrinking to
    // nothing and a zero or negative size from giving a null image.
    size = std::max(size, 8);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (which == PimPicture::Google) {
        // A ring of four colours with a bar into its middle.
        const QColor colours[4] = {QColor(0x42, 0x85, 0xF4), QColor(0x34, 0xA8, 0x53), QColor(0xFB, 0xBC, 0x05),
                                   QColor(0xEA, 0x43, 0x35)};
        // The pen straddles this rectangle: at 0.16 wide it reaches 0.08 beyond it, so the ring's
        // outer edge lies at 0.92 of the size, where the bar ends too.
        QRectF ring(size * 0.16, size * 0.16, size * 0.68, size * 0.68);
        QPen pen;
        pen.setWidthF(std::max(2.0, size * 0.16));
        pen.setCapStyle(Qt::FlatCap);
        // Each arc starts where the one before ended and runs 75 degrees clockwise: -45 to -120,
        // then to -195, -270 and -345. That covers 300 degrees; the remaining 60, from 15 above to
        // 45 below three o'clock, stay free for the bar. Flat caps keep a colour from running into
        // its neighbour.
        for (int i = 0; i < 4; ++i) {
            pen.setColor(colours[i]);
            p.setPen(pen);
            // Qt counts angles in 1/16 degree, anticlockwise from three o'clock;
            // the ring stays open at the upper right.
            p.drawArc(ring, (-45 - i * 75) * 16, -75 * 16);
        }
        // Without this the bar would get a thick outline in the colour of the last arc.
        p.setPen(Qt::NoPen);
        p.setBrush(colours[0]);
        p.drawRect(QRectF(size * 0.5, size * 0.43, size * 0.42, size * 0.15));
        return image;
    }
    if (which == PimPicture::LotusNotes) {
        // A page with lines of writing on a yellow square.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xF2, 0xB7, 0x05));
        p.drawRoundedRect(QRectF(size * 0.08, size * 0.08, size * 0.84, size * 0.84), size * 0.12, size * 0.12);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(size * 0.26, size * 0.2, size * 0.48, size * 0.6));
        p.setBrush(QColor(0x5A, 0x4A, 0x1E));
        // The lines start at 0.30, 0.42, 0.54 and 0.66 of the height; the last is shorter, like
        // the end of a paragraph.
        for (int line = 0; line < 4; ++line)
            p.drawRect(QRectF(size * 0.32, size * (0.3 + line * 0.12), size * (line == 3 ? 0.2 : 0.36), size * 0.04));
        return image;
    }
    bool palm = which == PimPicture::PalmDesktop;
    const bool card = which == PimPicture::ACT || which == PimPicture::Record;
    // Outlook matches none of the tests, so it takes the last colour here and the letter in the
    // final branch. A picture added to the enum without a case of its own would look the same.
    QColor colour = palm                          ? QColor(0x2E, 0x8B, 0x57)
                    : which == PimPicture::ACT    ? QColor(0xC8, 0x3A, 0x1E)
                    : which == PimPicture::Record ? QColor(0x5A, 0x6B, 0x7D)
                                                  : QColor(0x1F, 0x5F, 0xBF);
    QRectF box(size * 0.08, size * 0.08, size * 0.84, size * 0.84);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    if (palm) {
        // A handheld: a rounded body with its screen.
        p.drawRoundedRect(QRectF(size * 0.22, size * 0.06, size * 0.56, size * 0.88), size * 0.1, size * 0.1);
        p.setBrush(QColor(0xE8, 0xF4, 0xEC));
        p.drawRect(QRectF(size * 0.3, size * 0.16, size * 0.4, size * 0.42));
    } else if (card) {
        // A contact card on a red (ACT!) or slate square.
        p.drawRoundedRect(box, size * 0.12, size * 0.12);
        p.setBrush(Qt::white);
        // Within this branch the name card means the rectangle and hides the flag tested above.
        QRectF card(size * 0.2, size * 0.28, size * 0.6, size * 0.44);
        p.drawRoundedRect(card, size * 0.04, size * 0.04);
        // Back to the square's colour, so that the portrait dot and the lines stand out on the
        // white card.
        p.setBrush(colour);
        p.drawEllipse(QRectF(size * 0.27, size * 0.36, size * 0.14, size * 0.14));
        p.drawRect(QRectF(size * 0.46, size * 0.38, size * 0.26, size * 0.04));
        p.drawRect(QRectF(size * 0.46, size * 0.47, size * 0.2, size * 0.04));
        p.drawRect(QRectF(size * 0.27, size * 0.58, size * 0.45, size * 0.04));
    } else {
        // A letter on a blue square.
        p.drawRoundedRect(box, size * 0.12, size * 0.12);
        p.setBrush(Qt::white);
        QRectF letter(size * 0.22, size * 0.32, size * 0.56, size * 0.36);
        p.drawRect(letter);
        // The flap lines grow with the picture but never get thinner than one pixel: size 44 gives
        // about 1.8, and 24 or less gives 1.
        QPen pen(colour, std::max(1.0, size / 24.0));
        p.setPen(pen);
        p.drawLine(letter.topLeft(), letter.center());
        p.drawLine(letter.topRight(), letter.center());
    }
    return image;
}

Edit* ShowEdit(QWidget* parent, const char* name, int x, int y, int width) {
    auto* e = new Edit(parent, name);
    e->setReadOnly(true);
    e->setGeometry(x, y, width, 22);
    return e;
}

Memo* ShowMemo(QWidget* parent, const char* name, int x, int y, int width, int height) {
    auto* m = new Memo(parent, name);
    m->setReadOnly(true);
    m->setGeometry(x, y, width, height);
    return m;
}

namespace {
// Swallows the mouse and key input of the control it is installed on.
class InputEater : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true ends the event before the button sees it. Painting and the other types go on
    // as usual, and code can still set the state, since that does not come as an input event.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};

// A box that shows its state without taking clicks or focus (and without the
// greyed look of a disabled control).
void DisplayOnly(QAbstractButton* b) {
    // The button is the filter's parent, so the filter is deleted together with it and needs no
    // other owner.
    b->installEventFilter(new InputEater(b));
    b->setFocusPolicy(Qt::NoFocus);
}
}  // namespace

CheckBox* ShowCheckBox(QWidget* parent, const char* name, const char* caption, int x, int y, int width) {
    auto* c = new CheckBox(parent, name, caption);
    DisplayOnly(c);
    c->setGeometry(x, y, width, 22);
    return c;
}

RadioButton* ShowRadio(QWidget* parent, const char* name, const char* caption, int x, int y, int width) {
    auto* r = new RadioButton(parent, name, caption);
    DisplayOnly(r);
    r->setGeometry(x, y, width, 22);
    return r;
}

Edit* LabelledEdit(QWidget* parent, const char* labelName, const char* caption, const char* editName, int x, int y,
                   int labelWidth, int editWidth, Label** label) {
    auto* l = new Label(parent, labelName, caption);
    // Four pixels down brings the caption level with the text inside the 22 pixel high edit.
    l->move(x, y + 4);
    if (label) *label = l;
    return ShowEdit(parent, editName, x + labelWidth, y, editWidth);
}

AddressControls MakeAddressControls(QWidget* page, const std::string& streetName, const std::string& word,
                                    const char* postalName, const char* postalCaption, int width,
                                    const char* streetCaption) {
    // Twelve pixels stay free on each side: a width of 574 gives a street memo of 470, from x 92
    // to 562.
    const int lw = 80, ew = width - 24 - lw;
    AddressControls a;
    // The word goes into the middle of each name: "Home" gives lblHomeStreet, and edtHomeCity for
    // the city edit. The joined string ends with its statement, so the pointer passed on is good
    // only during the call.
    auto* street = new Label(page, ("lbl" + word + "Street").c_str(), streetCaption);
    street->move(12, 16);
    a.street = ShowMemo(page, streetName.c_str(), 12 + lw, 12, ew, 64);
    // The memo ends at 76; the four edits follow from 86 in steps of 28, each 22 high with 6
    // between them.
    a.city = LabelledEdit(page, ("lbl" + word + "City").c_str(), "City:", ("edt" + word + "City").c_str(), 12, 86, lw, 200);
    a.state = LabelledEdit(page, ("lbl" + word + "State").c_str(), "State:", ("edt" + word + "State").c_str(), 12, 114,
                           lw, 200);
    a.zip = LabelledEdit(page, ("lbl" + word + postalName).c_str(), postalCaption,
                         ("edt" + word + postalName).c_str(), 12, 142, lw, 120);
    a.country = LabelledEdit(page, ("lbl" + word + "Country").c_str(), "Country:", ("edt" + word + "Country").c_str(),
                             12, 170, lw, 200);
    return a;
}

// All five pointers are used without a test, so the structure has to come from MakeAddressControls
// first; a default-made one holds only nulls.
void AddressControls::Fill(const qb::core::DetailAddress& a) const {
    street->SetText(a.street.c_str());
    city->SetText(a.city.c_str());
    state->SetText(a.state.c_str());
    zip->SetText(a.zip.c_str());
    country->SetText(a.country.c_str());
}

ListView* ReportList(QWidget* parent, const char* name, const std::vector<Column>& columns) {
    auto* list = new ListView(parent, name);
    for (const Column& c : columns) list->AddColumn(c.caption, c.width);
    return list;
}

// A null list is left alone, so a view can pass a list it did not create. No rows at all still
// empties the list.
void FillRows(ListView* list, const std::vector<qb::core::DetailRow>& rows) {
    if (!list) return;
    list->BeginUpdate();
    list->ClearRows();
    for (const qb::core::DetailRow& row : rows) {
        // An entry without cells gets no line; row[0] below would not exist.
        if (row.empty()) continue;
        // Cells go to the index AddRow returns, not to the position in rows, because skipped
        // entries make the two differ. The first cell is set here, so the loop starts at 1.
        int i = list->AddRow(row[0].c_str());
        for (size_t c = 1; c < row.size(); ++c) list->SetCell(i, static_cast<int>(c), row[c].c_str());
    }
    list->EndUpdate();
}

}  // namespace qb::forms
