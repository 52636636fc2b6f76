// The ACT! side of a pair, as every program with an ACT! side describes it:
// its names, source and pie colour, the four ACT! agent sides (made with the
// settings the binding gives at that moment: login, opportunity switches,
// agent log), the ACT! contact field table, the detail views, and the texts
// of its loads and submits ("Loading ACT! Contacts...", "Error occurred when
// updating ACT! Contacts: %s" ...), which a program changes where its own
// differ.
//
// A side whose login is incomplete (database file or user empty; an empty
// password is handed on, the agent decides) is not loaded: its agents could only fail, once per data type. The program
// says so once (LoginMissingText) and nothing is ever written into it until a
// login is given and it has loaded.
#pragma once

#include <functional>

#include "common/forms/SetupGroups.h"
#include "common/forms/core/PairSpec.h"
#include "common/forms/sides/SideSettings.h"

namespace qb::forms {

void DescribeACTSide(qb::core::SideSpec& side, std::function<qb::core::SideSettings()> binding);

// What is said once when the ACT! data is not loaded for want of a login.
extern const char* const kACTLoginMissingText;

// For a settings record with the ACT! members the programs pairing ACT! with
// Outlook or Palm Desktop keep (PadName, UserName, ACTPassword, SaveUser,
// SavePassword, Opp, OppNotes): the login the dialogs edit, the login and
// opportunity switches handed to the side, and whether the database, the
// user or the password is empty (the start-up wizard must show).
template <class R>
ACTLoginBinding ACTLoginOf(R& a) {
    using qb::core::TextSlot;
    return {TextSlot(a.PadName), TextSlot(a.UserName), TextSlot(a.ACTPassword), &a.SaveUser, &a.SavePassword,
            &a.Opp, &a.OppNotes};
}
template <class R>
void BindACTLogin(qb::core::SideSettings& s, R& a) {
    s.database = qb::core::TextSlot(a.PadName);
    s.account = qb::core::TextSlot(a.UserName);
    s.password = qb::core::TextSlot(a.ACTPassword);
    s.opportunities = &a.Opp;
    s.oppNotes = &a.OppNotes;
}
template <class R>
bool ACTLoginMissing(const R& a) {
    return a.PadName[0] == '\0' || a.UserName[0] == '\0' || a.ACTPassword[0] == '\0';
}

}  // namespace qb::forms
