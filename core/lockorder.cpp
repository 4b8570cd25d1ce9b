/*
 * Locks an employee's row by setting a column to itself; no affected row counts as failure.
 */
#include "core/lockorder.h"
#include "core/cado.h"
#include "core/session.h"

bool holdEmployee(CADO &db, const QString &shainBng)
{
    return db.GfncblnExecute(QStringLiteral("update 社員一覧 set 時間単価 = 時間単価 where 会社コード = ? and 社員番号 = ?"),
                             {GstrKaishaCd, shainBng}, true)
           && db.lastRowsAffected() > 0;
}
