// Fills the stand-in Google store from a readable text fixture (UTF-8, the
// form of standins/agentkit/Fixture.h):
//
//   [Account]
//   Email = alex@example.com
//   Password = secret                  kept only as its hash
//   Name = Alex Morgan
//
//   [Contact: alex@example.com]        a contact of that account (without
//   GivenName = Ann                    ": e-mail", of the first account)
//   FamilyName = Lee
//   Email.work = ann@example.com       a typed value: Email, Phone, Website,
//   Phone.mobile = +1 555 0100         IM, Relation, Date, by type name
//   Address.home.City = Springfield    an address part: Street, POBox,
//   Custom.Shoe size = 42              Neighborhood, City, Region,
//   Date.birthday = 1980-05-17         PostalCode, Country
//
//   [Task: alex@example.com]           Title, Notes, Due, Priority, Completed
//   [Note: alex@example.com]           Title, Body
//
//   [Calendar: alex@example.com]       a calendar of that account
//   Id = alex@example.com              its identifier (a primary calendar
//   Title = Alex Morgan                without one: the account's e-mail)
//   TimeZone = America/New_York
//   Summary = ...                      the third text of the calendar list
//   Primary = yes                      at most one an account
//   Position = 2                       the order after the primary one
//
//   [Event: work@group.example]        an event of that calendar (without
//   Title = Review                     ": id", of the calendar before it)
//   Start = 2025-03-10 09:00           Location, Description, Category, End,
//   AllDay = no                        Visibility, Status (numbers)
//   Reminder = 1 10 0                  method, lead and unit; up to three
//   Recurrence = DTSTART;TZID=...:20250310T090000\r\nRRULE:FREQ=WEEKLY
//
// Contact keys: GivenName, AdditionalName, FamilyName, FullName, Nickname,
// Organization, Title, PrimaryEmail, PrimaryPhone, PrimaryWebsite, PrimaryIM,
// Notes, Group, and the typed forms above. Type names: e-mail and address
// home, work, other; phone home, work, mobile, homefax, workfax, pager,
// other; website home, work, homepage, ftp, blog, profile, other; IM gtalk,
// aim, yahoo, skype, qq, msn, icq, jabber; relation spouse, mother, father,
// manager, assistant; date birthday, anniversary, other.
#pragma once

#include <cstddef>
#include <string>

#include "standins/google/GoogleStore.h"

namespace qb::standin {

struct GoogleSeedCounts {
    size_t accounts = 0, contacts = 0, tasks = 0, notes = 0, calendars = 0, events = 0;
};

// Adds everything of the fixture in one transaction. False, with the line
// and the reason in error, for a fixture that cannot be read or stored;
// nothing is added then.
bool SeedGoogleFromText(GoogleStore& store, const std::string& text, std::string* error,
                        GoogleSeedCounts* counts = nullptr);

}  // namespace qb::standin
