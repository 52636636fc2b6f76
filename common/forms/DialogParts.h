// Pieces the shared set-up dialogs are built from: the banner with the
// program's two logo pictures, state labels in blue or red, the blocks a
// wizard page or an options dialog is a column of (each edits its own part of
// the program's settings), and the browse routine of their path edits.
#pragma once

#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "common/forms/core/DialogRules.h"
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

// One store of a wizard page or a dialog, shared by its blocks in order: the
// questions asked so far and the data types (contacts, calendar, tasks,
// notes) whose data source the stored values changed, so the program loads
// them again.
class StorePass {
public:
    // owner: the window the questions belong to. With oneQuestion, once a
    // question was asked every later one of the same store is left out (and
    // counts as answered OK).
    explicit StorePass(QWidget* owner = nullptr, bool oneQuestion = false)
        : m_owner(owner), m_oneQuestion(oneQuestion) {}

    // Asks text (caption "Confirm", question icon, OK and Cancel). True to go
    // on; on Cancel the focus goes into focus and the block refuses.
    bool Confirm(const char* text, QWidget* focus);
    bool Asked() const { return m_asked; }

    void SetChanged(int type);
    void SetAllChanged();
    bool Changed(int type) const { return type >= 0 && type < 4 && m_changed[type]; }

private:
    QWidget* m_owner;
    bool m_oneQuestion;
    bool m_asked = false;
    bool m_changed[4] = {false, false, false, false};
};

// A block of a wizard page or a dialog: a group of controls bound, when it is
// made, to the settings it edits.
class SetupBlock {
public:
    virtual ~SetupBlock() = default;
    virtual QWidget* Widget() = 0;
    // false: the settings into the controls (a block with defaults writes them
    // into empty settings first); always true. true: checks the controls and
    // stores them; false (after saying why) keeps the page or dialog open, and
    // nothing after this block is stored.
    virtual bool UpdateData(bool store, StorePass& pass) = 0;
};

// A widget that is a block: Block<qb::ui::GroupBox> takes the group box's
// constructor.
template <class W>
class Block : public W, public SetupBlock {
public:
    using W::W;
    QWidget* Widget() override { return this; }
};

// Sections of a dialog placed one below the other, each across the width and
// with the height it was made with; the sections that are blocks are filled
// and stored in the column's order. A program's dialog adds or inserts its
// own sections before the dialog is first shown.
class SectionColumn {
public:
    void Add(QWidget* section) { Insert(Count(), section); }
    void AddBlock(SetupBlock* block) { InsertBlock(Count(), block); }
    void Insert(int index, QWidget* section);
    void InsertBlock(int index, SetupBlock* block);
    // Position of a section; -1 when it is not in the column.
    int IndexOf(const QWidget* section) const;
    int IndexOf(SetupBlock* block) const { return block ? IndexOf(block->Widget()) : -1; }
    int Count() const { return static_cast<int>(m_sections.size()); }
    // Places the visible sections from top on, left to right margin apart,
    // with gap between them; returns the bottom of the last one.
    int Arrange(int top, int left, int width, int gap) const;
    // Every block in order: fills each, or stores each until one refuses
    // (then false).
    bool UpdateData(bool store, StorePass& pass) const;

private:
    struct Section {
        QWidget* widget;
        SetupBlock* block;
    };
    void InsertSection(int index, Section section);
    std::vector<Section> m_sections;
};

// A caption at left and, on the same row at y, an edit bound to the slot's
// size from editLeft to right; a masked edit never shows its text.
qb::ui::Edit* CaptionedEdit(QWidget* parent, const std::string& captionName, const char* caption,
                            const std::string& editName, const qb::core::TextSlot& slot, int left, int editLeft,
                            int y, int right, bool masked = false);
// An edit bound to the slot's size from x and its "..." button ending at
// right, on the row at y.
struct PathEdit {
    qb::ui::Edit* edit;
    qb::ui::Button* browse;
};
PathEdit MakePathEdit(QWidget* parent, const char* editName, const char* browseName, const qb::core::TextSlot& slot,
                      int x, int y, int right);

// Two switches side by side from x on, the second at the middle of the
// room up to right or, when its caption does not fit there, below the first.
// Returns the top of the next row.
int PlaceSwitches(qb::ui::CheckBox* first, qb::ui::CheckBox* second, int x, int y, int right);

// A lookup of a path or a version text as the platform helpers give them:
// into a buffer of the given capacity, true when found.
using TextLookup = std::function<bool(char* buffer, int size)>;
// The text of a lookup; empty when there is none or it finds nothing.
std::string LookupText(const TextLookup& lookup);

// A setting into a control and back; a null control or setting does nothing.
// Texts are cut to their slot; an edit bound to a slot takes no more than the
// slot holds (LimitToSlot).
void LimitToSlot(qb::ui::Edit* edit, const qb::core::TextSlot& slot);
void ShowText(qb::ui::Edit* edit, const qb::core::TextSlot& slot);
void StoreText(const qb::ui::Edit* edit, const qb::core::TextSlot& slot);
void ShowBox(qb::ui::CheckBox* box, const uint8_t* setting);
void StoreBox(const qb::ui::CheckBox* box, uint8_t* setting);
// Writes the lookup's text into the setting when the setting is empty (the
// defaults a dialog writes when it is filled).
void DefaultIntoEmpty(const qb::core::TextSlot& slot, const TextLookup& lookup);

// The browse routine of every path edit of the set-up dialogs: the open-file
// dialog (owner the edit's window, no title, one filter) starts from the
// edit's text, or from the default when the edit is empty; a chosen path
// (at most 259 characters) replaces the edit's text, a cancel leaves it.
void BrowseForPath(qb::ui::Edit* edit, const TextLookup& defaultPath, const char* description, const char* pattern);

}  // namespace qb::forms
