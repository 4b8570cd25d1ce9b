#pragma once

class CADO;

// One unit of work on the session's database: begun on construction, kept by commit(), rolled
// back by the destructor when commit() was not reached. A transaction opened while another is
// open on the same connection joins it: an inner part undone after it wrote leaves the whole
// transaction to be undone (its commit is refused). An outer caller that goes on after an inner
// failure begins with Inner::Undoable: its inner levels are then savepoints, on both kinds of
// database, and an inner failure undoes only the inner part.
//
//     Transaction tx(db);
//     if (!tx.isOpen() || !db.GfncblnExecute(...) || !tx.commit())
//         return false;
class Transaction
{
public:
    enum class Failures { Reported, Silent };
    enum class Inner { Joined, Undoable };
    // Silent: a failure to begin or to commit shows nothing (for work the user never asked for,
    // such as giving up an exclusive-use row). Inner matters only for the outermost level.
    explicit Transaction(CADO &db, Failures failures = Failures::Reported, Inner inner = Inner::Joined);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // False when the transaction (or savepoint) could not be begun; the failure has been reported.
    bool isOpen() const { return m_open; }
    bool isNested() const { return m_level > 1; }
    // True when the work is kept: the outer level commits, an inner level releases its savepoint.
    bool commit();
    // Undoes now instead of at destruction (the destructor then does nothing).
    void rollback();

private:
    CADO &m_db;
    int m_level = 0;
    bool m_quiet = false;
    bool m_open = false;
};
