// The connectors of the Outlook / Palm Desktop program: the Palm Desktop
// facades and, by the setting OLMode, the Outlook object-model utilities
// (1) or the MAPI agent connectors (2), each behind the side interface the
// main window and the sync passes work with.
#pragma once

#include <functional>
#include <memory>

#include "QuellbrightOLPD/src/MainForm.h"

class OlpdSideFactory : public SideFactory {
public:
    std::unique_ptr<qb::core::AddrConnector> MakeAddr(int side) override;
    std::unique_ptr<qb::core::DateConnector> MakeDate(int side) override;
    std::unique_ptr<qb::core::TaskConnector> MakeTask(int side) override;
    std::unique_ptr<qb::core::NoteConnector> MakeNote(int side) override;
    void ApplyFieldMapping(qb::core::AddrConnector* palm, qb::core::AddrConnector* outlook) override;
    void ApplyCustomLabels(qb::core::AddrConnector* outlook) override;
    void ShowDetail(QWidget* owner, int side, int type, void* record, void* connector) override;

    // The detail views (set by the program once they exist).
    std::function<void(QWidget*, int side, int type, void* record, void* connector)> detailOpener;
};
