// Pieces the read-only detail views are built from: the PIMs' pictures,
// controls that only display, report lists filled from rows, label-and-edit
// pairs and address pages.
#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "common/forms/core/pim/DetailData.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListView.h"

namespace qb::forms {

// The PIMs' pictures, drawn here so that no picture file is needed; Record:
// a record card of no PIM in particular (the generic views).
enum class PimPicture { PalmDesktop, Outlook, Google, ACT, LotusNotes, Record };
QImage DetailPicture(PimPicture which, int size);

constexpr int kDetailTopHeight = 56;
// The client area of the Google and Lotus Notes views.
constexpr int kWideDetailWidth = 634;
constexpr int kWideDetailHeight = 474;

// Controls that show a value and take no input.
qb::ui::Edit* ShowEdit(QWidget* parent, const char* name, int x, int y, int width);
qb::ui::Memo* ShowMemo(QWidget* parent, const char* name, int x, int y, int width, int height);
qb::ui::CheckBox* ShowCheckBox(QWidget* parent, const char* name, const char* caption, int x, int y, int width);
qb::ui::RadioButton* ShowRadio(QWidget* parent, const char* name, const char* caption, int x, int y, int width);
// A label at (x, y + 4) and a display edit at (x + labelWidth, y).
qb::ui::Edit* LabelledEdit(QWidget* parent, const char* labelName, const char* caption, const char* editName, int x,
                           int y, int labelWidth, int editWidth, qb::ui::Label** label = nullptr);

// The five address controls of an address page: the street memo and the
// city, state, postal code and country edits, named <memo><word>...,
// edt<word>City, edt<word>State, edt<word><postalName>, edt<word>Country;
// the street's label reads streetCaption.
struct AddressControls {
    qb::ui::Memo* street = nullptr;
    qb::ui::Edit* city = nullptr;
    qb::ui::Edit* state = nullptr;
    qb::ui::Edit* zip = nullptr;
    qb::ui::Edit* country = nullptr;
    void Fill(const qb::core::DetailAddress& a) const;
};
AddressControls MakeAddressControls(QWidget* page, const std::string& streetName, const std::string& word,
                                    const char* postalName, const char* postalCaption, int width,
                                    const char* streetCaption = "Address:");

// A read-only report list with the columns (caption, width).
struct Column {
    const char* caption;
    int width;
};
qb::ui::ListView* ReportList(QWidget* parent, const char* name, const std::vector<Column>& columns);
// Empties the list, then one row per entry, its cells from the first column on.
void FillRows(qb::ui::ListView* list, const std::vector<qb::core::DetailRow>& rows);

}  // namespace qb::forms
