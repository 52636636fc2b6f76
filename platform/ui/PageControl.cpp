/*
 * Keeps a tab bar and a stack of pages in step with m_active, the index of the shown page; page i
 * in m_pages has tab i in the bar. A user's click arrives through currentChanged, which updates
 * m_active and the stack, calls Sync and then runs onChange. Changes from code take the same steps
 * without onChange. Sync ends in Place, which sets the geometry by hand since there is no layout.
 */
#include "platform/ui/PageControl.h"

#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>

#include "platform/ui/Align.h"
#include "platform/ui/QtText.h"

namespace qb::ui {

TabSheet::TabSheet(QWidget* parent, const char* name, const char* caption)
    : QWidget(parent), m_caption(caption ? caption : "") {
    setObjectName(QString::fromLatin1(name ? name : ""));
}

void TabSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (onResize) onResize();
}

PageControl::PageControl(QWidget* parent, const char* name)
    : QWidget(parent), m_bar(new QTabBar(this)), m_stack(new QStackedWidget(this)) {
    setObjectName(QString::fromLatin1(name ? name : ""));
    ShowChild(this);
    m_bar->setDrawBase(true);
    m_bar->setExpanding(false);
    m_stack->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    // Only the user's tab clicks get here: every change from code is made
    // with the bar's signals blocked.
    connect(m_bar, &QTabBar::currentChanged, this, [this](int index) {
        if (index < 0 || index >= PageCount() || index == m_active) return;
        // Must be set before Sync, which moves the bar to m_active and would otherwise jump back
        // to the old tab.
        m_active = index;
        m_stack->setCurrentWidget(m_pages[index]);
        Sync();
        if (onChange) onChange();
    });
    Place();
}

TabSheet* PageControl::AddPage(const char* name, const char* caption) {
    auto* page = new TabSheet(m_stack, name, caption);
    m_pages.push_back(page);
    m_stack->addWidget(page);
    {
        // The first tab added becomes current, and its signal would run onChange although no user
        // picked a page.
        QSignalBlocker block(m_bar);
        m_bar->addTab(ToQt(caption));
    }
    if (m_active < 0) {
        m_active = 0;
        m_stack->setCurrentWidget(page);
    }
    Sync();
    return page;
}

TabSheet* PageControl::Page(int index) const {
    return index >= 0 && index < PageCount() ? m_pages[index] : nullptr;
}

int PageControl::IndexOf(const TabSheet* page) const {
    for (int i = 0; i < PageCount(); ++i) {
        if (m_pages[i] == page) return i;
    }
    return -1;
}

// A null page or one of another control has index -1, which leaves the active page unchanged.
void PageControl::SetActivePage(TabSheet* page) { SetActivePageIndex(IndexOf(page)); }

void PageControl::SetActivePageIndex(int index) {
    if (index < 0 || index >= PageCount()) return;
    m_active = index;
    m_stack->setCurrentWidget(m_pages[index]);
    Sync();
}

void PageControl::SetPageCaption(TabSheet* page, const char* caption) {
    int i = IndexOf(page);
    if (i < 0) return;
    m_pages[i]->m_caption = caption ? caption : "";
    QSignalBlocker block(m_bar);
    m_bar->setTabText(i, ToQt(m_pages[i]->m_caption.c_str()));
}

// Hides the tab only: if the page is active it stays shown, and Sync hides the whole tab row.
void PageControl::SetTabVisible(TabSheet* page, bool visible) {
    int i = IndexOf(page);
    if (i < 0) return;
    m_pages[i]->m_tabVisible = visible;
    Sync();
}

bool PageControl::TabVisible(const TabSheet* page) const {
    int i = IndexOf(page);
    return i >= 0 && m_pages[i]->m_tabVisible;
}

bool PageControl::TabRowVisible() const { return !m_bar->isHidden(); }

void PageControl::Sync() {
    // Hiding the current tab makes the bar select another one; unblocked, that would switch the
    // page.
    QSignalBlocker block(m_bar);
    // Only the tabs that change: a call that changes nothing makes the bar
    // forget that an earlier call changed its layout, and a hidden tab would
    // leave its gap.
    for (int i = 0; i < PageCount(); ++i)
        if (m_bar->isTabVisible(i) != m_pages[i]->m_tabVisible) m_bar->setTabVisible(i, m_pages[i]->m_tabVisible);
    bool showBar = m_active >= 0 && m_pages[m_active]->m_tabVisible;
    if (showBar) m_bar->setCurrentIndex(m_active);
    m_bar->setHidden(!showBar);
    Place();
}

void PageControl::Place() {
    // isHidden tells whether the bar was hidden explicitly, so it is right even before the window
    // is shown, when isVisible would still be false. With a height of 300 and a bar of 24 the
    // stack gets 276, or all 300 when the bar is hidden.
    int barHeight = m_bar->isHidden() ? 0 : m_bar->sizeHint().height();
    m_bar->setGeometry(0, 0, width(), barHeight);
    m_stack->setGeometry(0, barHeight, width(), std::max(0, height() - barHeight));
}

void PageControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Place();
}

}  // namespace qb::ui
