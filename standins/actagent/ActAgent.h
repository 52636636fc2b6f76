// The stand-in ACT! agent programs ("Torvane.ActAddrAgent.exe",
// "Torvane.ActDateAgent.exe", "Torvane.ActTaskAgent.exe",
// "Torvane.ActNoteAgent.exe"): they answer the ACT! connectors through the
// exchange files, with a stand-in ACT! database (standins/act/ActStore.h) in
// place of ACT!.
//
// Every run opens the database the parameter file names (key 1000), only
// when it is there and is an ACT! database, and checks the user and password
// (keys 1001, 1002) against it; a wrong pair is reported as "Invalid ACT!
// user name or password." and nothing else is done (no data file is
// written).
//
// Load (operation "1"): every item in database order goes into the data file
// with its record ID, state 1 and action 0. The tasks agent loads the
// to-dos, and the opportunities after them when key 1008 is "1"; an
// opportunity's record carries, in its six values, 1 (an opportunity),
// the probability, the amount and the status, and the close date as its
// carried and its due date; with key 1009 "1" its stage, probability,
// amount, status and close date are also written into its notes, below a
// line "--- Opportunity ---" (which a submit takes off again).
// Submit (operation "2"): every record with state 2 is applied in one
// transaction: action 1 adds an item (the tasks agent adds to-dos); action 2
// updates the item of the record ID, or, when the record has none, the item
// whose key fields match (contacts: first name, last name and business
// e-mail; activities: description and start; to-dos: the description,
// opportunities too when they are exchanged; notes: the create time, else the
// first line), adding one when none matches. An update writes what the
// record holds over the item (a record without a record ID gives only the
// fields the connector fills from a common record); a text the record holds
// cut to its field stays whole. The user is the editor of what the submit changes. A submit
// is all or nothing: when any record cannot be applied, or the stop request
// comes, no change is saved.
//
// Every agent keeps its run-state file ("ACTAddr.ini" and its siblings) and
// looks at its stop request between records. Problems go to the error file;
// the status file shows each step. The exit code is always 0.
//
// Test hooks (environment): QB_ACT_AGENT_DELAY_MS, _ERRORS, _NO_DATA,
// _SHORT_DATA, _FAIL_AT, _RECORD_DELAY_MS (standins/agentkit/AgentSession.h).
#pragma once

namespace qb::standin {

enum class ActKind { Addr, Date, Task, Note };

int RunActAgent(ActKind kind, int argc, char** argv);

}  // namespace qb::standin
