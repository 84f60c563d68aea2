#pragma once
// The layout of the settings table and the checks that a database file really is ours.

#include <string>

#include "platform/store/Database.h"

namespace dw {

enum class SchemaCheck {
    Ready,       // ours (or fresh and now set up), in WAL mode
    Empty,       // a database with nothing in it yet (only InspectSettingsSchema says so)
    Unusable,    // not a database, damaged, or another program's: move it aside
    Unavailable  // could not be read right now (locked, I/O, permissions): leave it alone
};

/// Checks the database, sets up the table in a fresh one and switches a file database to
/// WAL with synchronous=NORMAL. `reason` says why when the result is not Ready.
SchemaCheck ReadySettingsSchema(Database& db, std::string* reason);

/// The same checks without writing anything: Ready when the file holds our table, Empty
/// when it holds nothing at all.
SchemaCheck InspectSettingsSchema(Database& db, std::string* reason);

/// True for SQLite result codes that mean the file itself is damaged or no database.
bool IsDamage(int resultCode);

}  // namespace dw
