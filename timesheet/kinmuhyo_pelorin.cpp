/*
 * Copies one day from the board's table into the month document. readPelorin dates the day,
 * fetches its row, passes the reasons to MsubSetReadJiyuu, then writes the four times and
 * recalculates. The order matters: a reason can bring its own times, and the board's times must
 * replace those. MsubSetReadJiyuu decides per reason between slot 1, slot 2 and dropping it,
 * depending on holiday or workday, what the slots hold and the leave left.
 */
#include "core/cado.h"
#include "core/period.h"
#include "core/session.h"
#include "rules/kinmu_tables.h"
#include "timesheet/jiyuu_names.h"
#include "timesheet/kinmuhyo_logic.h"
#include <QSqlDatabase>

// A day's clock times and reasons as the whereabouts board recorded them. The board's program
// owns the table; it is only read here, by its columns' positions.

using namespace JiyuuNames;

namespace {

const QString kBoard = QStringLiteral("Pelorin");
const QString kIdeographicSpace = QStringLiteral("　");

// Asked before the query, since a database without the board would make the select fail.
bool boardTable(CADO &db)
{
    for (const QString &t : db.database().tables())
        if (t.compare(kBoard, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

bool KinmuHyoLogic::readPelorin(int idx)
{
    if (!validIdx(idx) || day(idx).isSpare())
        return false;
    bool found = false;
    if (GobjCADO && boardTable(*GobjCADO)) {
        QString year, month, dayText;
        GsubGetYMDStr(*m_ctx.nengetsudo, *m_ctx.shimebi, day(idx).日.trimmed().toInt(), year, month, dayText);
        ResultTable t;
        // A row counts only with some clock time or a first reason code other than 000; one
        // holding just a second reason is treated as no record.
        const int n = GobjCADO->GfnclngGetData(
            QStringLiteral("select * from Pelorin where 会社コード = ? and 社員番号 = ? and 年 = ? and 月 = ? and 日 = ?"
                           " and (coalesce(出勤時刻, '') <> '' or coalesce(外出時刻, '') <> ''"
                           " or coalesce(再入時刻, '') <> '' or coalesce(退勤時刻, '') <> ''"
                           " or (coalesce(事由コード1, '') <> '' and 事由コード1 <> '000'))"),
            {GstrKaishaCd, shain.shainBng, year, month, dayText}, t);
        if (n > 0) {
            found = true;
            // Tested on the raw text, because trimming would strip the ideographic space and the
            // fallback to column 14 would be missed.
            const QString second = t.text(12, 0) == kIdeographicSpace ? t.text(14, 0) : t.text(12, 0);
            MsubSetReadJiyuu({t.text(10, 0), second}, idx);
            GtypKinmuDay &d = day(idx);
            // In the order of columns 5 to 8. A blank column also overwrites, leaving kEmptyTime
            // instead of the day's earlier time.
            QString *const times[] = {&d.出勤時刻, &d.外出時刻, &d.再入時刻, &d.退勤時刻};
            for (int i = 0; i < 4; ++i) {
                const QString v = t.text(5 + i, 0).trimmed();
                *times[i] = v.isEmpty() ? kEmptyTime : v;
            }
        }
    }
    MsubChangeTime(idx);
    return found;
}

void KinmuHyoLogic::MsubSetReadJiyuu(const QStringList &jiyuu, int idx)
{
    if (!validIdx(idx) || day(idx).isSpare())
        return;
    // Never overwrites slot 2 and never repeats slot 1: 前有 twice fills slot 1 only, 前有 then 後有
    // fills both.
    const auto secondSlot = [this, idx](const QString &s) {
        GtypKinmuDay &d = day(idx);
        if (d.事由[1].事由略称.isEmpty() && s != d.事由[0].事由略称)
            GsubSetJiyuCode(d, 1, s, false);
    };
    for (const QString &raw : jiyuu) {
        const QString s = raw.trimmed();
        if (s.isEmpty())
            continue;
        GtypKinmuDay &d = day(idx);
        if (d.休日区分 != 0) {
            if (s == k休出 || s == k振出) {
                MsubSetJiyuu(idx, s);
                clearSlot2(idx);
            } else if (d.事由[1].事由略称.isEmpty()) {
                // On a holiday slot 1 stays as it is; the board's reason goes into a free slot 2
                // behind a prefix chosen from the holiday kind and slot 1.
                GsubSetJiyuCode(d, 1, holidayPrefix(d.休日区分, d.事由[0].事由略称) + s, true);
            }
            continue;
        }
        if (s == k有休) {
            // With no balance left the reason is dropped and both slots stay unchanged.
            if (zan() != 0) {
                MsubSetJiyuu(idx, s);
                clearSlot2(idx);
            }
        } else if (s == k欠勤 || s == k特休 || s == k代休 || s == k振休) {
            MsubSetJiyuu(idx, s);
            clearSlot2(idx);
        } else if (s == k前有 || s == k後有 || s == k前代 || s == k後代) {
            // Only the paid halves need a balance; 前代 and 後代 pass without one.
            if ((s == k前有 || s == k後有) && hanZan() == 0)
                continue;
            if (day(idx).事由[0].事由略称.isEmpty())
                MsubSetJiyuu(idx, s);
            else
                secondSlot(s);
        } else if (day(idx).事由[0].事由略称.isEmpty()) {
            GsubSetJiyuCode(day(idx), 0, s, false);
        } else {
            secondSlot(s);
        }
    }
}
