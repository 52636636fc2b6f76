// TdmMain: the data module of the Palm Desktop 6 databases. One connection
// and one query per data type; every accessor of a data type shares that
// pair, so at most one database file per data type is open at a time.
//
// The program creates one before its main window and keeps it until it
// ends; tests create their own. The first one made becomes dmMain, which the
// accessors take at construction.
#pragma once

#include "platform/ado/ado.h"

// Data type numbers that select a connection and query.
constexpr int PM_DATATYPE_ADDR = 1;
constexpr int PM_DATATYPE_DATE = 2;
constexpr int PM_DATATYPE_TODO = 3;
constexpr int PM_DATATYPE_MEMO = 4;

class TdmMain {
public:
    TdmMain();
    virtual ~TdmMain();
    TdmMain(const TdmMain&) = delete;
    TdmMain& operator=(const TdmMain&) = delete;

    const char* Name() const { return "dmMain"; }

    // The pair of a data type number; null for any other number.
    TADOConnection* ConnectionOf(int dataType);
    TADOQuery* QueryOf(int dataType);

    TADOConnection connAddr;
    TADOConnection connDate;
    TADOConnection connTodo;
    TADOConnection connMemo;
    TADOQuery qryAddr;
    TADOQuery qryDate;
    TADOQuery qryTodo;
    TADOQuery qryMemo;
};

// The program's data module: set by the first TdmMain made while it is null,
// cleared when that one is destroyed.
extern TdmMain* dmMain;
