// A detail view bound to one record: it keeps the common record, the item
// that record carries as its blob (found by ItemOf, empty when the blob is no
// such item) and the connector object, and fills its pages (Pages::Apply)
// with what Fill makes of the item. A view that shows the common record
// itself (ItemOf gives the record) needs no connector object. The views
// change no data.
#pragma once

#include <QWidget>

namespace qb::forms {

template <class Pages, class Rec, class Item, class Data, Item* (*ItemOf)(const Rec*), bool (*Fill)(Item*, Data*),
          bool NeedsConnector = true>
class RecordView : public Pages {
public:
    using Pages::Pages;

    // Keeps the record and its item (both borrowed; empty for a null
    // record), then UpdateData(false), whose result it returns.
    bool SetRecord(Rec* rec) {
        m_pRec = rec;
        m_pItem = ItemOf(rec);
        return UpdateData(false);
    }
    // false: without the item or the connector object (where one is
    // needed) false, every control left as designed; else the controls
    // filled and the first page active, true. true: whether both are there.
    bool UpdateData(bool toData) {
        if (!m_pItem || (NeedsConnector && !m_pConnector)) return false;
        if (toData) return true;
        Data d;
        if (!Fill(m_pItem, &d)) return false;
        this->Apply(d);
        return true;
    }
    Rec* Record() const { return m_pRec; }

protected:
    // The connector object (not owned; null when there is none).
    void KeepConnector(const void* connector) { m_pConnector = connector; }

private:
    Rec* m_pRec = nullptr;
    Item* m_pItem = nullptr;
    const void* m_pConnector = nullptr;
};

}  // namespace qb::forms
