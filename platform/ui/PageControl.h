// A page control: pages with tabs, where a page's tab can be hidden while the
// page itself is still shown (a wizard shows its pages without tabs; a dialog
// shows one page with its tab and hides the others). The tab row is hidden
// while the active page's tab is hidden.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QStackedWidget;
class QTabBar;

namespace qb::ui {

class TabSheet : public QWidget {
public:
    TabSheet(QWidget* parent, const char* name, const char* caption);
    std::string Caption() const { return m_caption; }
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class PageControl;
    std::string m_caption;
    bool m_tabVisible = true;
};

class PageControl : public QWidget {
public:
    PageControl(QWidget* parent, const char* name);

    TabSheet* AddPage(const char* name, const char* caption);
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    TabSheet* Page(int index) const;
    int IndexOf(const TabSheet* page) const;

    TabSheet* ActivePage() const { return Page(m_active); }
    int ActivePageIndex() const { return m_active; }
    // Changes the page from code: no handler runs.
    void SetActivePage(TabSheet* page);
    void SetActivePageIndex(int index);

    // Changes a page's tab caption from code.
    void SetPageCaption(TabSheet* page, const char* caption);

    void SetTabVisible(TabSheet* page, bool visible);
    bool TabVisible(const TabSheet* page) const;
    bool TabRowVisible() const;

    // Runs after the user picked another page by its tab.
    std::function<void()> onChange;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Sync();
    void Place();

    QTabBar* m_bar;
    QStackedWidget* m_stack;
    std::vector<TabSheet*> m_pages;
    int m_active = -1;
};

}  // namespace qb::ui
