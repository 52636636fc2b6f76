// What the pair window does for the program core, without a window: each
// list of a data page kept in memory (every row ticked, as the radios of
// two-way passes leave them), the messages kept, and the conflict dialog
// (never asked with a stored rule) answering with the stored conflict action.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/forms/core/PairCore.h"

namespace qb::test {

class MemoryPairView : public qb::core::PairView, public qb::core::SyncUi {
public:
    class Rows : public qb::core::ListPort {
    public:
        struct Row {
            std::vector<std::string> cells;
            void* record;
            bool checked;
        };
        void Clear() override { rows.clear(); }
        void Add(const std::vector<std::string>& cells, void* record) override { rows.push_back({cells, record, true}); }
        void Filled() override {}
        int Count() override { return static_cast<int>(rows.size()); }
        void* Record(int row) override { return rows[static_cast<size_t>(row)].record; }
        bool Checked(int row) override { return rows[static_cast<size_t>(row)].checked; }
        void SetChecked(int row, bool checked) override { rows[static_cast<size_t>(row)].checked = checked; }
        std::vector<Row> rows;
    };

    // confAction: the stored conflict action the dialog answers with.
    explicit MemoryPairView(const int32_t* confAction) : m_confAction(confAction) {}

    // PairView.
    qb::core::ListPort* List(qb::core::DataType t, qb::core::Side s) override {
        return t == qb::core::kCalendar ? nullptr : &lists[t][s];
    }
    void Compared(qb::core::DataType) override {}
    void HistoryChanged() override {}
    qb::core::SyncUi& Ui() override { return *this; }

    // SyncUi.
    void Message(const std::string& text, const std::string&, qb::core::MsgIcon) override { messages.push_back(text); }
    void ShowProgress(bool) override {}
    void SetProgress(int) override {}
    void SetBusy(bool) override {}
    qb::core::ConflictAnswer AskConflict(const tagCommAddrRec*, const tagCommAddrRec*) override { return Answer(); }
    qb::core::ConflictAnswer AskConflict(const tagCommDateRec*, const tagCommDateRec*) override { return Answer(); }
    qb::core::ConflictAnswer AskConflict(const tagCommTaskRec*, const tagCommTaskRec*) override { return Answer(); }
    qb::core::ConflictAnswer AskConflict(const tagCommNoteRec*, const tagCommNoteRec*) override { return Answer(); }

    Rows lists[qb::core::kDataTypes][2];
    std::vector<std::string> messages;

private:
    qb::core::ConflictAnswer Answer() const { return {true, m_confAction ? *m_confAction : 1, false, true}; }

    const int32_t* m_confAction;
};

}  // namespace qb::test
