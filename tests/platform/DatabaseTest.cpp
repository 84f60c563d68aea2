/*
 * Checks a thin layer over SQLite: preparing, binding, stepping and resetting statements,
 * transactions tied to a scope, and errors handed back as results. Each test gets its own
 * in-memory database with one table and one prepared insert, which has to be reset before it is
 * bound and run again.
 */
#include "platform/store/Database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace dw {
namespace {

class DatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db = Database::OpenInMemory();
        // In a STRICT table an ANY column keeps a value in the type it was bound with, so the
        // tests can check types without SQLite converting them.
        ASSERT_TRUE(db->Exec("CREATE TABLE t(k TEXT PRIMARY KEY, v ANY) STRICT"));
        insert = db->Prepare("INSERT INTO t(k, v) VALUES(?1, ?2)");
        ASSERT_TRUE(insert.Valid());
    }
    int64_t Count() {
        Statement count = db->Prepare("SELECT count(*) FROM t");
        EXPECT_EQ(count.Step(), Statement::StepResult::Row);
        return count.ColumnInt64(0);
    }

    // Members are destroyed in reverse order, so the statement goes before the connection it was
    // prepared on. Keep the database first.
    std::unique_ptr<Database> db;
    Statement insert;
};

// Counting would put every allocation of every connection behind one lock.
TEST_F(DatabaseTest, SqliteKeepsNoCountOfItsMemory) {
    for (int i = 0; i < 100; ++i) {
        insert.Reset();
        ASSERT_TRUE(insert.Bind(1, std::to_string(i)).Bind(2, i).Run());
    }
    EXPECT_EQ(Count(), 100);
    // SQLite reports 0 here when its memory statistics are off, even though the table holds 100
    // rows.
    EXPECT_EQ(sqlite3_memory_used(), 0);
}

TEST_F(DatabaseTest, BoundTextIsStoredVerbatim) {
    // The length is given because the text contains a zero byte. Without it the string would end
    // after 21 characters and lose the tail.
    const std::string hostile("x'); DROP TABLE t; --\0tail", 26);
    insert.Bind(1, "k").Bind(2, std::string_view(hostile));
    ASSERT_TRUE(insert.Run());
    Statement read = db->Prepare("SELECT v, typeof(v) FROM t WHERE k = ?1");
    read.Bind(1, "k");
    ASSERT_EQ(read.Step(), Statement::StepResult::Row);
    EXPECT_EQ(read.ColumnText(0), hostile);
    EXPECT_EQ(read.Type(0), Statement::ColumnType::Text);
    EXPECT_EQ(read.Step(), Statement::StepResult::Done);
}

TEST_F(DatabaseTest, StatementsAreReusableAfterReset) {
    for (int i = 0; i < 3; ++i) {
        insert.Reset();
        // The values go up to 2,000,000,000,000, which does not fit in 32 bits.
        insert.Bind(1, std::to_string(i)).Bind(2, int64_t{i} * 1'000'000'000'000);
        ASSERT_TRUE(insert.Run());
    }
    EXPECT_EQ(Count(), 3);
    insert.Reset();
    // Key "0" was inserted by the first round of the loop, so the primary key refuses it.
    insert.Bind(1, "0").Bind(2, 1);
    EXPECT_FALSE(insert.Run());  // duplicate key
    EXPECT_NE(db->LastError().find("UNIQUE"), std::string::npos) << db->LastError();
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted) {
    {
        // Leaving the block without Commit undoes the insert. The second block runs the same
        // insert and commits, so the row stays.
        Transaction tx(*db);
        ASSERT_TRUE(tx.Active());
        insert.Bind(1, "a").Bind(2, 1.5);
        ASSERT_TRUE(insert.Run());
    }
    EXPECT_EQ(Count(), 0);
    {
        Transaction tx(*db);
        // The insert already ran in the first block; the rollback does not make it ready for new
        // values.
        insert.Reset();
        insert.Bind(1, "a").Bind(2, 1.5);
        ASSERT_TRUE(insert.Run());
        EXPECT_TRUE(tx.Commit());
    }
    EXPECT_EQ(Count(), 1);
}

TEST_F(DatabaseTest, ErrorsComeBackAsValues) {
    EXPECT_FALSE(db->Exec("CREATE TABLE t(x)"));
    EXPECT_NE(db->LastError().find("already exists"), std::string::npos);
    Statement bad = db->Prepare("SELECT nope FROM t");
    // A failed prepare still gives an object that can be called: it reports itself invalid, and
    // stepping it returns Error.
    EXPECT_FALSE(bad.Valid());
    EXPECT_EQ(bad.Step(), Statement::StepResult::Error);
    insert.Bind(7, 1);  // no such parameter: the statement refuses to run
    EXPECT_FALSE(insert.Run());
    EXPECT_EQ(Count(), 0);
}

}  // namespace
}  // namespace dw
