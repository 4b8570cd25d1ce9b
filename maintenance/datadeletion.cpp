/*
 * Deletes the month rows of a selection after two checks that change nothing: the user's update
 * scope over the selected members, and sheets held open by others. run takes the member list once
 * and uses it for the scope check, the wording of a refusal and the leave recount. The deletions
 * themselves select their rows again through DataSelectionRules::appendCondition, inside one
 * transaction.
 */
#include "maintenance/datadeletion.h"
#include "core/cado.h"
#include "core/period.h"
#include "core/transaction.h"
#include "core/yukyu.h"

namespace DataDeletion
{

QStringList tables()
{
    // run takes only the first entry when the timesheets stay, so the schedules must remain in
    // front.
    return {QStringLiteral("スケジュール一覧"), QStringLiteral("勤務表日別"), QStringLiteral("勤務表週別"),
            QStringLiteral("勤務表月度別"),     QStringLiteral("作業表日別"), QStringLiteral("作業表週別"),
            QStringLiteral("作業表月度別")};
}

static QString monthText(const QString &key) { return key.left(4) + QStringLiteral("年") + key.mid(4) + QStringLiteral("月度"); }

QString question(const DataSelection &s)
{
    const QString what = s.allMonths ? QStringLiteral("全てのデータを削除します。")
                                     : monthText(s.from) + QStringLiteral(" ～ ") + monthText(s.to)
                                           + QStringLiteral("のデータを削除します。");
    return what + QStringLiteral("\rよろしいですか？");
}

static Outcome refused(const QString &message)
{
    return {Outcome::Refused, message, QStringLiteral("データ削除不可"), {}};
}

static Outcome failed()
{
    return {Outcome::Failed, QStringLiteral("データ削除に失敗しました。データ削除は無効になります。"),
            QStringLiteral("データ削除失敗"), {}};
}

static bool deleteFrom(CADO &db, const QString &table, const DataSelection &s)
{
    // "where 1 = 1" gives the appended terms, which begin with "and", something to follow.
    QString sql = QStringLiteral("delete from ") + table + QStringLiteral(" where 1 = 1");
    QVariantList params;
    // The statement may run only once the condition is attached; without it, it would empty the
    // table for every company.
    return DataSelectionRules::appendCondition(sql, params, s) && db.GfncblnExecute(sql, params, false);
}

Outcome run(CADO &db, const DataSelection &s)
{
    using namespace DataSelectionRules;
    bool ok = false;
    const QList<Member> list = members(db, s, &ok);
    if (!ok)
        return failed(); // nothing deleted, and said so even when the database's own report was silent
    if (outOfScope(list))
        return refused(QStringLiteral("権限が無いため削除できません。"));
    // Only timesheets and work sheets are checked for open screens; a deletion of schedules alone
    // goes ahead without this.
    if (s.timesheets) {
        const OpenSheet open = openSheet(db, s);
        if (open.failed)
            return failed();
        if (open.found) {
            // The bare employee number is the fallback when the holder's sheet belongs to nobody
            // in the member list; otherwise the number is shown with the name.
            QString entry = open.shainBng;
            for (const Member &m : list)
                if (m.shainBng == open.shainBng)
                    entry = m.entry();
            const QString month = s.allMonths ? QString() : monthText(open.nengetsudo) + QStringLiteral("の");
            return refused(QStringLiteral("「") + entry + QStringLiteral("」の") + month
                           + QStringLiteral("勤務表・作業表データを「") + open.holder
                           + QStringLiteral("」が使用中しているため、削除できません。"));
        }
    }
    QStringList employees;
    for (const Member &m : list)
        employees << m.shainBng;
    {
        Transaction tx(db);
        if (!tx.isOpen())
            return failed();
        const QStringList all = tables();
        // s.schedules is not consulted: the schedules go in either case, the other six tables only
        // with s.timesheets.
        for (const QString &t : s.timesheets ? all : all.mid(0, 1))
            if (!deleteFrom(db, t, s))
                return failed();
        // With allMonths set, appendCondition adds no month term, so this table is filtered by
        // company and employee alone.
        if (s.timesheets && s.allMonths && !deleteFrom(db, QStringLiteral("有休取得一覧"), s))
            return failed();
        if (!tx.commit())
            return failed();
    }
    // The balances of the touched fiscal years follow the months that are left; an all-months
    // deletion took the balance rows themselves.
    if (s.timesheets && !s.allMonths && !employees.isEmpty())
        GsubRecalcYukyu(db, db, employees, GfncintGetNendo(s.from), GfncintGetNendo(s.to));
    return {Outcome::Deleted, {}, {}, employees};
}

} // namespace DataDeletion
