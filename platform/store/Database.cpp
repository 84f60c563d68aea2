/*
 * Wraps one SQLite connection so that failures come back as return values, with the code and text
 * of the latest one kept on the connection. Prepared statements point back at their connection,
 * which lets a failed bind or step record its error there. A bind failure is held until the next
 * step, which then refuses to run, and a reset lifts it. Transactions borrow BEGIN, COMMIT and
 * ROLLBACK statements cached on the connection, so these must be finalised before it closes. A
 * successful step leaves an older error in place; a successful Exec clears it.
 */
#include "platform/store/Database.h"

#include <sqlite3.h>

#include <utility>

namespace dw {
namespace {

// Before the first connection opens: SQLite then keeps no count of the memory it uses.
// The count sits behind one lock that every allocation of every connection takes, so the
// main thread's saves would wait on the store's own thread checkpointing meanwhile. Once
// SQLite is in use the setting can no longer change, and the call just says so.
void ConfigureOnce() {
    // A static local is initialised once even when several threads open connections together. The
    // result is ignored because a refusal merely leaves the memory count on.
    static const bool configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)configured;
}

// "file:" plus the path with every byte a URI gives a meaning to escaped as %XX.
std::string ImmutableUri(const std::filesystem::path& file) {
    // The path "/a b#1" becomes "file:/a%20b%231?immutable=1". Unescaped, the "#" would end the
    // path and a "?" would start the parameters.
    std::string uri = "file:";
    // Unsigned, so that bytes from 0x80 up stay positive and c >> 4 is a valid index into kHex.
    for (const unsigned char c : file.native()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

// The source is left with a null handle, which sqlite3_finalize ignores, so the handle is
// finalised once.
Statement::Statement(Statement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)), db_(other.db_), bindFailed_(other.bindFailed_) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        // The old handle goes first, or it would leak and keep its connection from closing.
        // Assigning {} therefore finalises a statement early, as ~Database does.
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
        db_ = other.db_;
        bindFailed_ = other.bindFailed_;
    }
    return *this;
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

// The failure sticks: a later bind that succeeds does not clear it, so a chain of binds needs no
// checks in between. A default-constructed statement has no connection to report to.
void Statement::NoteBind(int rc) {
    if (rc == SQLITE_OK) return;
    bindFailed_ = true;
    if (db_) db_->SetError(rc, sqlite3_errstr(rc));
}

Statement& Statement::Bind(int index, int64_t value) {
    NoteBind(stmt_ ? sqlite3_bind_int64(stmt_, index, value) : SQLITE_MISUSE);
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    NoteBind(stmt_ ? sqlite3_bind_double(stmt_, index, value) : SQLITE_MISUSE);
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite take its copy during the call, so the view's bytes may go away
    // right after.
    NoteBind(stmt_ ? sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                         SQLITE_UTF8)
                   : SQLITE_MISUSE);
    return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
    NoteBind(stmt_ ? sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT)
                   : SQLITE_MISUSE);
    return *this;
}

Statement& Statement::BindNull(int index) {
    NoteBind(stmt_ ? sqlite3_bind_null(stmt_, index) : SQLITE_MISUSE);
    return *this;
}

Statement::StepResult Statement::Step() {
    // No new error is stored here: the one from the failed Prepare or bind still tells the cause.
    if (!stmt_ || bindFailed_) return StepResult::Error;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return StepResult::Row;
    if (rc == SQLITE_DONE) return StepResult::Done;
    db_->SetError(rc, sqlite3_errmsg(db_->db_));
    return StepResult::Error;
}

// Rows are stepped over unread, so a statement that returns some still runs to its end.
bool Statement::Run() {
    for (;;) {
        switch (Step()) {
            case StepResult::Row:
                continue;
            case StepResult::Done:
                return true;
            case StepResult::Error:
                return false;
        }
    }
}

void Statement::Reset() {
    if (!stmt_) return;
    // This returns the error of the last step again, which Step has already reported. It keeps the
    // bound values, hence the separate call to clear them.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    bindFailed_ = false;
}

// Ask before reading the column in another form, since SQLite leaves the type undefined after a
// conversion.
Statement::ColumnType Statement::Type(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER:
            return ColumnType::Integer;
        case SQLITE_FLOAT:
            return ColumnType::Real;
        case SQLITE_TEXT:
            return ColumnType::Text;
        case SQLITE_BLOB:
            return ColumnType::Blob;
        default:
            return ColumnType::Null;
    }
}

int64_t Statement::ColumnInt64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double Statement::ColumnDouble(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string Statement::ColumnText(int column) const {
    // Ask for the text before its size, as SQLite's documentation requires.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    // NULL and empty text both come back as an empty string; Type tells them apart. The explicit
    // size keeps embedded NULs.
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

std::string Statement::ColumnBlob(int column) const {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    // SQLite returns a null pointer for a zero-length blob as well as for NULL.
    return data ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

std::unique_ptr<Database> Database::Open(const std::filesystem::path& file, std::string* error,
                                         Access access) {
    ConfigureOnce();
    sqlite3* db = nullptr;
    int rc = SQLITE_OK;
    if (access == Access::ReadUnchanging) {
        rc = sqlite3_open_v2(ImmutableUri(file).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                             nullptr);
    } else {
        const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY
                                                     : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    }
    if (rc != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close. The handle is
        // null when SQLite could not allocate one.
        if (error) *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        // A failed open usually still yields a handle, which has to be closed too.
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // Another process (the settings tool) may hold the write lock for a moment.
    sqlite3_busy_timeout(db, 2000);
    return std::unique_ptr<Database>(new Database(db, file));
}

std::unique_ptr<Database> Database::OpenInMemory() {
    ConfigureOnce();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // The empty path is what makes ReadySettingsSchema skip the switch to WAL.
    return std::unique_ptr<Database>(new Database(db, {}));
}

// Members are destroyed after this body, too late for sqlite3_close, which refuses while
// statements remain. The cached ones are therefore emptied by hand.
Database::~Database() {
    // Statements must be finalised before the connection can close.
    begin_ = {};
    commit_ = {};
    rollback_ = {};
    sqlite3_close(db_);
}

// Statements ahead of the failing one keep their effect unless a transaction encloses them, as in
// CreateSchema.
bool Database::Exec(Sql sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        SetError(rc, message ? message : sqlite3_errstr(rc));
        // SQLite allocated the message; SetError has taken its own copy by now.
        sqlite3_free(message);
        return false;
    }
    ClearError();
    return true;
}

// Compiles just the first statement of the text. The persistent flag tells SQLite that the
// statement will be kept and reused.
Statement Database::Prepare(Sql sql) {
    sqlite3_stmt* stmt = nullptr;
    const int rc =
        sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        SetError(rc, sqlite3_errmsg(db_));
        sqlite3_finalize(stmt);
        return Statement();
    }
    return Statement(stmt, this);
}

void Database::SetCheckpointOnClose(bool on) {
    // SQLite's switch is the negative one, so the value is inverted.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 0 : 1, nullptr);
}

void Database::SetBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(db_, milliseconds);
}

bool Database::LastErrorWasBusy() const {
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 517 &
    // 0xff = 5, SQLITE_BUSY.
    const int primary = errorCode_ & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string Database::LastError() const {
    // ClearError zeroes the code alone, so text left from an older error must be hidden here.
    return errorCode_ == 0 ? std::string() : error_;
}
int Database::LastErrorCode() const {
    return errorCode_;
}

void Database::SetError(int code, std::string message) {
    errorCode_ = code;
    error_ = std::move(message);
}

Transaction::Transaction(Database& db) : db_(db) {
    // Prepared at the first transaction and kept. If preparing fails, Run fails on the invalid
    // statement, the transaction stays inactive and the next one tries again.
    if (!db_.begin_.Valid()) db_.begin_ = db_.Prepare("BEGIN IMMEDIATE");
    db_.begin_.Reset();
    active_ = db_.begin_.Run();
}

Transaction::~Transaction() {
    if (active_) Rollback();
}

void Transaction::Rollback() {
    // Cleared first, so the destructor does not roll back a second time.
    active_ = false;
    if (!db_.rollback_.Valid()) db_.rollback_ = db_.Prepare("ROLLBACK");
    db_.rollback_.Reset();
    // A ROLLBACK that succeeds leaves the stored error alone, so after a failed Commit LastError
    // still gives the reason for that failure.
    db_.rollback_.Run();
}

// After a failed COMMIT, autocommit mode shows whether SQLite has already ended the transaction; a
// ROLLBACK is sent only if it is still open.
bool Transaction::Commit() {
    if (!active_) return false;
    if (!db_.commit_.Valid()) db_.commit_ = db_.Prepare("COMMIT");
    db_.commit_.Reset();
    if (db_.commit_.Run()) {
        active_ = false;
        return true;
    }
    // A failed COMMIT may or may not have ended the transaction already.
    if (sqlite3_get_autocommit(db_.db_))
        active_ = false;
    else
        Rollback();
    return false;
}

}  // namespace dw
