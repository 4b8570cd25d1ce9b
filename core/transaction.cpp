/*
 * Pairs a level begun on the connection with one commit or rollback; m_open tells whether that is
 * still owed.
 */
#include "core/transaction.h"
#include "core/cado.h"

Transaction::Transaction(CADO &db, Failures failures, Inner inner)
    : m_db(db), m_quiet(failures == Failures::Silent)
{
    m_level = m_db.beginLevel(m_quiet, inner == Inner::Undoable);
    // A level of 0 or below counts as not begun, leaving nothing to undo.
    m_open = m_level > 0;
}

Transaction::~Transaction()
{
    if (m_open)
        rollback();
}

bool Transaction::commit()
{
    if (!m_open)
        return false;
    if (!m_db.commitLevel(m_level, m_quiet))
        return false; // still open: the destructor rolls back
    m_open = false;
    return true;
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    m_db.rollbackLevel(m_level);
    m_open = false;
}
