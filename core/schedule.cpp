/*
 * Moves an employee's month of schedule lines between the session-wide GtypSchedule, a fixed grid
 * of day slots and lines, and the rows of スケジュール一覧. Loading fills the grid and hands out a copy,
 * which the comparison can later set against the edited grid to tell whether anything changed.
 * Saving goes the other way: inside one transaction it deletes the stored month and inserts the
 * grid's lines again, and each failure in there ends in fail().
 */
#include "core/schedule.h"
#include "core/input.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "core/transaction.h"
#include <QDate>

ScheduleMonth GtypSchedule;

namespace {

using Input::kNoTime;

// Undone before the message, so no other user waits on the open transaction while it shows.
bool fail(Transaction &tx)
{
    tx.rollback();
    MsgBox::resetPointer();
    MsgBox::warn(QStringLiteral("スケジュールデータの格納に失敗しました。変更は無効になります。"),
                 QStringLiteral("格納失敗"));
    return false;
}

} // namespace

bool GtypScheduleLine::isBlank() const { return 開始時刻 == kNoTime && 終了時刻 == kNoTime && スケジュール.isEmpty(); }

void GtypScheduleLine::clear()
{
    開始時刻 = kNoTime;
    終了時刻 = kNoTime;
    スケジュール.clear();
}

void GsubGetSchedule(const QString &shainBng, const QString &nengetsudo, ScheduleMonth &baseline)
{
    // Cleared before the query, since only filled lines have rows: a line without one would
    // otherwise keep the text of the month loaded before.
    for (ScheduleDay &day : GtypSchedule)
        for (GtypScheduleLine &line : day)
            line.clear();
    ResultTable t;
    const int n = GobjCADO ? GobjCADO->GfnclngGetData(
                                 QStringLiteral("select * from スケジュール一覧 where 会社コード = ? and 社員番号 = ? "
                                                "and 年月度 = ? order by 日IDX, ROW_NO"),
                                 {GstrKaishaCd, shainBng, nengetsudo}, t)
                           : -1;
    for (int r = 0; r < n; ++r) {
        // 日IDX counts from 0 and ROW_NO from 1, as save() writes them: a row with 日IDX 4 and
        // ROW_NO 3 lands in GtypSchedule[4][2].
        const int slot = t.integer(4, r);
        const int line = t.integer(7, r) - 1;
        // Rows come only from the store, but a restored or hand-edited table must not reach
        // outside the month.
        if (slot < 0 || slot >= kScheduleDays || line < 0 || line >= kScheduleLines)
            continue;
        GtypScheduleLine &l = GtypSchedule[slot][line];
        l.開始時刻 = t.text(8, r);
        l.終了時刻 = t.text(9, r);
        l.スケジュール = t.text(10, r);
    }
    baseline = GtypSchedule;
}

bool GfncblnCompareSchedule(const ScheduleMonth &a, const ScheduleMonth &b)
{
    for (int i = 0; i < kScheduleDays; ++i)
        for (int j = 0; j < kScheduleLines; ++j) {
            const GtypScheduleLine &x = a[i][j];
            const GtypScheduleLine &y = b[i][j];
            if (x.開始時刻 != y.開始時刻 || x.終了時刻 != y.終了時刻 || x.スケジュール != y.スケジュール)
                return true;
        }
    return false;
}

namespace Schedule {

bool save(const ScheduleMonth &month, const ScheduleDays &days)
{
    if (!GobjCADO)
        return false;
    CADO &db = *GobjCADO;
    Transaction tx(db);
    if (!tx.isOpen())
        return fail(tx);
    // The delete takes its key from slot 0, but each insert below takes it from its own slot's
    // record, so all the records must carry the same employee and month.
    if (!db.GfncblnExecute(QStringLiteral("delete from スケジュール一覧 where 会社コード = ? and 社員番号 = ? and 年月度 = ?"),
                           {GstrKaishaCd, days[0].社員番号, days[0].年月度}, true))
        return fail(tx);
    // No column names are given, so the eleven values must follow the declared column order of
    // スケジュール一覧.
    const QString insert = QStringLiteral("insert into スケジュール一覧 values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < kScheduleDays; ++i)
        for (int j = 0; j < kScheduleLines; ++j) {
            const GtypScheduleLine &l = month[i][j];
            if (l.isBlank())
                continue;
            const ScheduleDayInfo &d = days[i];
            if (!db.GfncblnExecute(insert,
                                   {GstrKaishaCd, d.社員番号, d.年月度, d.週, i, d.日, d.曜日, j + 1, l.開始時刻,
                                    l.終了時刻, l.スケジュール},
                                   true))
                return fail(tx);
        }
    if (!tx.commit())
        return fail(tx);
    return true;
}

} // namespace Schedule

bool GfncblnDateCheck(const QString &text)
{
    // The forms the system writes ("2010/04/05", "2010/4/5") and those it hands between screens
    // ("2010/ 4/ 5"), plus the ISO form: the forms Input::parseDate reads.
    const QDate d = Input::parseDate(text);
    return d.isValid() && d >= QDate(1900, 1, 1) && d <= QDate(2059, 12, 31);
}
