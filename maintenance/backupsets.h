#pragma once
#include "maintenance/dataselection.h"
#include <QDateTime>
#include <QList>

class CADO;

// Backup sets inside the database: バックアップ一覧 records a set, the bkup… copies hold its rows,
// each stamped by the copy itself with the set's stamp, company and maker.
namespace BackupSets
{

// The source tables in copy order; the schedules come first and go with every set.
QStringList sourceTables();

// "勤務・作業", "スケジュール" or "勤務・作業・スケジュール".
QString targetText(bool timesheets, bool schedules);
// "yyyy/mm/dd  hh:mm:ss", two blanks.
QString stamp(const QDateTime &at);
// "2010年 4月度 ～ 2010年 6月度の勤務・作業・スケジュールデータをバックアップします。" CR "よろしいですか？"
QString backupQuestion(const QString &from, const QString &to, const QString &target);

// The texts of the unit and employee combos at backup time.
struct UnitTexts
{
    QString jigyosho, bumon, buka, name;
};

struct Outcome
{
    enum Kind { Done, Refused, Failed } kind = Failed;
    QString message, title;
    QStringList employees; // a restore's employees, whose paid leave was recounted
};

// Copies the selection into a new set of the session's user, stamped `stamp`, in one transaction.
Outcome backup(CADO &db, const DataSelection &s, const UnitTexts &texts, const QString &stamp);

// One listed set: the columns 3 to 10 of its バックアップ一覧 row.
struct Set
{
    QString stamp, jigyosho, bumon, buka, name, target, from, to;
    bool schedulesOnly() const { return target == QStringLiteral("スケジュール"); }
    // "2010年 4月度 ～ 2011年 3月度", or "全月度" for a set without a first month.
    QString months() const;
};
// The session user's sets of the session's company, newest first. ok false after a failed query.
QList<Set> sets(CADO &db, bool *ok);

// Puts the set's rows back: the live rows of the set's own employees and months are replaced by
// the copies, in one transaction, then the paid leave of its fiscal years is recounted. Refused
// while one of the set's employees other than the user is logged in, or is out of the user's
// update scope, and for a set without a first month.
Outcome restore(CADO &db, const Set &set);

// Deletes the set's index row and its copies in one transaction. False (reported) on failure.
bool remove(CADO &db, const Set &set);

// The restore question: "「No. = n：バックアップ日時 = stamp」のデータをリストアします。" CR "よろしいですか？",
// and that of the deletion ("…のデータを削除します。").
QString restoreQuestion(int number, const QString &stamp);
QString removeQuestion(int number, const QString &stamp);

} // namespace BackupSets
