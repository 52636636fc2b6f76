/*
 * Ties each of the four queries to its own connection, hands the pairs out by data type number and
 * keeps dmMain on the first module made while it was null.
 */
#include "common/palm/PalmDataModule.h"

TdmMain* dmMain = nullptr;

namespace {
constexpr const char* kProvider = "Microsoft.Jet.OLEDB.4.0";
}

TdmMain::TdmMain() {
    for (TADOConnection* c : {&connAddr, &connDate, &connTodo, &connMemo}) {
        c->SetLoginPrompt(false);
        c->SetProvider(kProvider);
    }
    // The queries are given addresses of members, so a module must stay where it was built.
    qryAddr.SetConnection(&connAddr);
    qryDate.SetConnection(&connDate);
    qryTodo.SetConnection(&connTodo);
    qryMemo.SetConnection(&connMemo);
    if (!dmMain) dmMain = this;
}

TdmMain::~TdmMain() {
    // Members are destroyed after this body, so the queries still exist while their connections
    // close.
    for (TADOConnection* c : {&connAddr, &connDate, &connTodo, &connMemo}) c->Close();
    // Destroying a later module leaves dmMain alone.
    if (dmMain == this) dmMain = nullptr;
}

TADOConnection* TdmMain::ConnectionOf(int dataType) {
    switch (dataType) {
    case PM_DATATYPE_ADDR: return &connAddr;
    case PM_DATATYPE_DATE: return &connDate;
    case PM_DATATYPE_TODO: return &connTodo;
    case PM_DATATYPE_MEMO: return &connMemo;
    default: return nullptr;
    }
}

TADOQuery* TdmMain::QueryOf(int dataType) {
    switch (dataType) {
    case PM_DATATYPE_ADDR: return &qryAddr;
    case PM_DATATYPE_DATE: return &qryDate;
    case PM_DATATYPE_TODO: return &qryTodo;
    case PM_DATATYPE_MEMO: return &qryMemo;
    default: return nullptr;
    }
}
