#pragma once
// A small RAII wrapper over one SQLite connection. SQL text is fixed in the program:
// `Sql` only takes string literals, and every value goes in through bound parameters.
// Errors come back as return values (and LastError), never as exceptions.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace dw {

/// SQL text known at compile time. The constructor only accepts a literal (or a constexpr
/// character array), so input can never be spliced into a statement.
class Sql {
  public:
    template <std::size_t N>
    consteval Sql(const char (&text)[N]) : text_(text) {}
    const char* c_str() const { return text_; }

  private:
    const char* text_;
};

class Database;

/// A prepared statement. Owned by the caller, it must not outlive its Database.
/// Call order: Bind parameters, Step (or Run), read columns while Step gave Row, then
/// Reset before binding again.
class Statement {
  public:
    enum class StepResult { Row, Done, Error };
    enum class ColumnType { Integer, Real, Text, Blob, Null };

    Statement() = default;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    /// False when preparing failed (see Database::LastError).
    bool Valid() const { return stmt_ != nullptr; }

    /// Parameters are numbered from 1, as in "?1". A failed bind makes the next Step fail.
    Statement& Bind(int index, int64_t value);
    Statement& Bind(int index, int value) { return Bind(index, static_cast<int64_t>(value)); }
    Statement& Bind(int index, double value);
    /// The text is copied; any bytes, embedded NULs included, are kept as given.
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }
    Statement& BindNull(int index);
    /// Binary bytes, copied, stored as a blob.
    Statement& BindBlob(int index, std::string_view bytes);

    StepResult Step();
    /// Steps until the statement is done; true when it finished without error.
    bool Run();
    /// Rewinds the statement and clears its bindings.
    void Reset();

    /// Columns of the current row, numbered from 0.
    ColumnType Type(int column) const;
    int64_t ColumnInt64(int column) const;
    int ColumnInt(int column) const { return static_cast<int>(ColumnInt64(column)); }
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;
    /// The column's bytes as they are (blobs, or any value's text form).
    std::string ColumnBlob(int column) const;

  private:
    friend class Database;
    Statement(sqlite3_stmt* stmt, Database* db) : stmt_(stmt), db_(db) {}
    void NoteBind(int rc);

    sqlite3_stmt* stmt_ = nullptr;
    Database* db_ = nullptr;
    bool bindFailed_ = false;
};

class Database {
  public:
    enum class Access {
        ReadWrite,  // the file is created when missing
        ReadOnly,   // the file must exist; nothing is ever written through the connection
        // Read only, and the caller knows no other connection has the file open (it has no
        // -wal companion): SQLite then creates no -shm or -wal file beside it either.
        ReadUnchanging
    };

    /// Opens the file. Returns nullptr and fills `error` when the file cannot be opened.
    /// SQLite opens lazily: a file that is not a database is only noticed by the first
    /// statement that reads it. A new connection waits up to 2 s for a lock another
    /// connection holds (see SetBusyTimeout).
    static std::unique_ptr<Database> Open(const std::filesystem::path& file,
                                          std::string* error = nullptr,
                                          Access access = Access::ReadWrite);
    /// A private database in memory (tests, and the fallback when no file can be used).
    static std::unique_ptr<Database> OpenInMemory();

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Runs fixed SQL that takes no parameters (schema, pragmas); several statements may
    /// be separated by ";". False on error.
    bool Exec(Sql sql);
    /// An invalid Statement on error.
    Statement Prepare(Sql sql);

    /// On by default: the last connection to close folds the WAL into the file and removes
    /// it. Turned off while a file of unknown state is checked, so that closing it leaves
    /// the file and its companions exactly as they were.
    void SetCheckpointOnClose(bool on);

    /// How long a statement waits for a lock held by another connection before it fails
    /// as busy; 0 fails at once.
    void SetBusyTimeout(int milliseconds);

    std::string LastError() const;
    int LastErrorCode() const;
    /// True when the last error was a lock held by another connection.
    bool LastErrorWasBusy() const;
    /// Empty for an in-memory database.
    const std::filesystem::path& file() const { return file_; }
    sqlite3* handle() { return db_; }

  private:
    friend class Statement;
    friend class Transaction;
    Database(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}
    void SetError(int code, std::string message);
    void ClearError() { errorCode_ = 0; }

    sqlite3* db_;
    std::filesystem::path file_;
    int errorCode_ = 0;
    std::string error_;
    // Kept prepared so a save does not parse its BEGIN and COMMIT every time.
    Statement begin_, commit_, rollback_;
};

/// One write transaction (BEGIN IMMEDIATE, so the write lock is taken up front).
/// Commit makes it durable; leaving scope without Commit rolls it back.
/// Transactions do not nest.
class Transaction {
  public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    /// False when BEGIN failed; statements then run outside any transaction, so callers
    /// should give up.
    bool Active() const { return active_; }
    /// True when the commit succeeded. On failure the transaction is rolled back.
    bool Commit();

  private:
    void Rollback();

    Database& db_;
    bool active_ = false;
};

}  // namespace dw
