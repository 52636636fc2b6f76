// Pieces the shared set-up dialogs are built from: the banner with the
// program's two logo pictures, state labels in blue or red, and a column of
// sections that a program can extend with its own groups.
#pragma once

#include <QImage>
#include <vector>

#include "platform/ui/Controls.h"

namespace qb::forms {

// The program's text logo (its name on a band) and its emblem, drawn here so
// that no picture file is needed.
QImage TextLogoPicture(int width, int height);
QImage EmblemPicture(int size);

// A white band across the top of a dialog with imgText on the left and
// imgLogo on the right. With openHomePage a click on either picture opens the
// home page (OpenHomePage).
struct Banner {
    qb::ui::Panel* panel = nullptr;
    qb::ui::Image* imgText = nullptr;
    qb::ui::Image* imgLogo = nullptr;
};
constexpr int kBannerHeight = 64;
Banner MakeBanner(QWidget* parent, int width, bool openHomePage);

// A version or prerequisite label: the text in blue when found, in red when
// not.
constexpr COLORREF kFoundColour = RGB(0, 0, 255);
constexpr COLORREF kMissingColour = RGB(255, 0, 0);
void SetStateLabel(qb::ui::Label* label, const char* text, bool found);
// The colour a label's text is drawn in.
COLORREF LabelColour(const qb::ui::Label* label);

// Sections of a dialog placed one below the other, each across the width and
// with the height it was made with. A program's dialog adds or inserts its
// own sections before the dialog is first shown.
class SectionColumn {
public:
    void Add(QWidget* section) { m_sections.push_back(section); }
    void Insert(int index, QWidget* section);
    // Position of a section; -1 when it is not in the column.
    int IndexOf(const QWidget* section) const;
    int Count() const { return static_cast<int>(m_sections.size()); }
    // Places the visible sections from top on, left to right margin apart,
    // with gap between them; returns the bottom of the last one.
    int Arrange(int top, int left, int width, int gap) const;

private:
    std::vector<QWidget*> m_sections;
};

}  // namespace qb::forms
