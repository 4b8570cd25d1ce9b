/*
 * Reads, checks and rewrites an employee's registered schedule lines as one fixed block of screen
 * lines. save() does not call check(), so the caller has to run it first. Stored rows are replaced
 * as a whole, and gaps between filled lines are gone after the next load.
 */
#include "rules/db/schedule_toroku.h"
#include "core/cado.h"
#include "core/input.h"
#include "core/msgbox.h"
#include "core/resulttable.h"
#include "core/transaction.h"

void ScheduleToroku::load(CADO &db, const QString &company, const QString &shainBng)
{
    // Each line is reset first, so a read that finds fewer rows leaves blanks and not the previous
    // employee's entries.
    for (int i = 0; i < kLines; ++i) {
        lines[size_t(i)] = GtypScheduleLine{};
        lines[size_t(i)].ROW_NO = i + 1;
    }
    ResultTable t;
    const int n = db.GfnclngGetData(
        QStringLiteral("select * from スケジュール登録 where 会社コード = ? and 社員番号 = ? order by ROW_NO"),
        {company, shainBng}, t);
    // The stored numbers only order the rows: a gap closes up.
    for (int r = 0; r < n && r < kLines; ++r) {
        GtypScheduleLine &l = lines[size_t(r)];
        l.開始時刻 = t.text(3, r);
        l.終了時刻 = t.text(4, r);
        l.スケジュール = t.text(5, r);
    }
}

ScheduleToroku::Failure ScheduleToroku::check() const
{
    for (int i = 0; i < kLines; ++i) {
        const GtypScheduleLine &l = lines[size_t(i)];
        // A line with a text but neither time passes all three rules; the text is demanded only
        // once both times are given.
        const bool start = l.開始時刻 != Input::kNoTime, end = l.終了時刻 != Input::kNoTime;
        if (!start && end)
            return {i, 1, QStringLiteral("開始時刻が未入力です。"), QStringLiteral("開始時刻未入力")};
        if (start && !end)
            return {i, 2, QStringLiteral("終了時刻が未入力です。"), QStringLiteral("終了時刻未入力")};
        if (start && end && l.スケジュール.isEmpty())
            return {i, 3, QStringLiteral("スケジュールが未入力です。"), QStringLiteral("スケジュール未入力")};
    }
    return {};
}

bool ScheduleToroku::save(CADO &db, const QString &company, const QString &shainBng) const
{
    Transaction tx(db, Transaction::Failures::Silent);
    auto fail = [&tx] {
        // Undone before the message, so nobody waits on the open transaction while it shows.
        tx.rollback();
        MsgBox::resetPointer();
        MsgBox::warn(QStringLiteral("スケジュール登録の格納に失敗しました。変更は無効になります。"),
                     QStringLiteral("格納失敗"));
        return false;
    };
    if (!tx.isOpen())
        return fail();
    // The old rows go first and the new ones follow in the same transaction, so a failed insert
    // brings the old rows back.
    if (!db.GfncblnExecute(QStringLiteral("delete from スケジュール登録 where 会社コード = ? and 社員番号 = ?"),
                           {company, shainBng}, true))
        return fail();
    int no = 1;
    for (const GtypScheduleLine &l : lines) {
        if (l.isBlank())
            continue;
        if (!db.GfncblnExecute(QStringLiteral("insert into スケジュール登録 values (?, ?, ?, ?, ?, ?)"),
                               {company, shainBng, no, l.開始時刻, l.終了時刻, l.スケジュール}, true))
            return fail();
        ++no;
    }
    if (!tx.commit())
        return fail();
    return true;
}
