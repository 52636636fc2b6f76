// What the Google detail views share: their client area, and the form of the
// task and note views, which show only the top panel and the Close button.
#pragma once

#include "common/forms/DetailForm.h"

namespace qb::forms {

constexpr int kGoogleDetailWidth = 634;
constexpr int kGoogleDetailHeight = 474;

// Nothing to show.
struct NoDetailData {};
template <class Item>
bool FillNothing(Item*, NoDetailData*) {
    return true;
}

class GGHeaderDetailForm : public DetailForm {
public:
    GGHeaderDetailForm(QWidget* owner, const char* name, const char* caption, const char* text)
        : DetailForm(owner, name, caption, PimPicture::Google, text, kGoogleDetailWidth) {
        SetClientSize(kGoogleDetailWidth, kGoogleDetailHeight);
    }
    void Apply(const NoDetailData&) {}
};

}  // namespace qb::forms
