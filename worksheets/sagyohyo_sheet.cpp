/*
 * Keeps one employee's month of work times per job in step with the worked time of the timesheet,
 * from loading through editing to storing. A load fills the rows from the stored day records,
 * takes a backup and then balances, so corrections made by the balancing count as changes. Time
 * entry and row deletion move minutes between rows without altering a day's total. A store
 * compares with the backup, holds the employee, takes over what changed in the database and
 * rewrites the day, week and month tables in one transaction. Employee, month and closing day must
 * be set before loading.
 */
#include "worksheets/sagyohyo_sheet.h"
#include "core/cado.h"
#include "core/input.h"
#include "core/kingaku.h"
#include "core/lockorder.h"
#include "core/msgbox.h"
#include "core/period.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "core/transaction.h"
#include "rules/kinmu_tables.h"
#include "rules/storage/kinmu_storage.h"
#include <cmath>

namespace {

const QString kYuukyuSagyo = QStringLiteral("有休・半有休");

bool isNumericText(const QString &text, double *value = nullptr)
{
    QString t = text.trimmed();
    t.remove(u',');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (value)
        *value = ok ? v : 0.0;
    return ok && std::isfinite(v);
}

} // namespace

int sagyoYuukyuMinutes(const GtypKinmuDay &day)
{
    const QString &name = day.事由[0].事由略称;
    const KinmuTaikei *p = KinmuTaikeiTable::find(day.勤務体系コード);
    // A pattern code the table does not know gives no leave, even with a leave reason on the day,
    // so the whole worked time stays to be booked on jobs.
    if (!p)
        return 0;
    if (name == QStringLiteral("有休"))
        return p->所定勤務時間;
    if (name == QStringLiteral("前有"))
        return p->午前半有休時間;
    if (name == QStringLiteral("後有"))
        return p->午後半有休時間;
    return 0;
}

int SagyoHyoSheet::leaveOf(const GtypKinmuDay &d) const { return d.isSpare() ? 0 : sagyoYuukyuMinutes(d); }

qint32 SagyoHyoSheet::totalSagyoTime() const
{
    qint32 s = 0;
    for (qint32 v : MlngSumSagyoTime)
        s += v;
    return s;
}

void SagyoHyoSheet::MsubRedimSagyo()
{
    // At least one row, because the load and balanceDay write to row 0 without a check. The four
    // row lists must keep the same length, as rowCount() looks at MstrSagyo alone.
    const int n = std::max(1, GintSagyoMax);
    MstrSagyo = QStringList(n);
    MstrKouteiCd = QStringList(n);
    MintSagyoTime = QList<Slots>(n, Slots{});
    MlngSumSagyoTime = QList<qint32>(n, 0);
    MlngDaySagyoTime.fill(0);
    MintYuukyuTime.fill(0);
    MlngSumYuukyuTime = 0;
    m_dropped = false;
    m_storedBookable.fill(0);
    m_keepStored = false;
}

void SagyoHyoSheet::MsubSetSagyoBak()
{
    m_sagyoBak = MstrSagyo;
    m_kouteiBak = MstrKouteiCd;
    m_timeBak = MintSagyoTime;
}

bool SagyoHyoSheet::MfncblnUsedSagyoRow(int row) const
{
    return !MstrSagyo.at(row).isEmpty() || MlngSumSagyoTime.at(row) != 0 || !MstrKouteiCd.at(row).isEmpty();
}

int SagyoHyoSheet::firstOfMonthSlot() const
{
    // If the first of the month sits in slot 11, rowsOf stores slot 0 as -11 and slot 11 as 0.
    // Without such a day the slot number itself is stored.
    for (int s = 0; s < 31 && !MtypKinmuData[s].isSpare(); ++s)
        if (MtypKinmuData[s].日 == QStringLiteral(" 1"))
            return s;
    return 0;
}

int SagyoHyoSheet::readStoredDays(KinmuDays &days, bool *ok) const
{
    ResultTable e;
    QString ptn, heijitsu, kyujitsu;
    const int n = GobjCADO->GfnclngGetData(QStringLiteral("select 休日パターンコード, 平日勤務体系コード, 休日勤務体系コード"
                                                          " from 社員一覧 where 会社コード = ? and 社員番号 = ?"),
                                           {GstrKaishaCd, MstrShainBng}, e);
    if (n > 0) {
        ptn = e.text(0, 0);
        heijitsu = e.text(1, 0);
        kyujitsu = e.text(2, 0);
    }
    std::array<qint32, 9> colors{};
    KyujitsuKinds kinds{};
    GsubGetKyujitsuPattern(ptn, colors, kinds);
    GtypKinmuMonth month;
    const int count = GfnclngGetKinmuHyo(MstrShainBng, MstrNenGetudo, MintSimeDay, ptn, days, month, kinds, heijitsu,
                                         kyujitsu);
    // A failed employee query or a month without days must not pass for a stored calendar, since
    // followStoredDays would balance against it. An employee not found (n is 0) still goes on with
    // empty patterns.
    if (ok)
        *ok = n >= 0 && count > 0;
    return count;
}

bool SagyoHyoSheet::MsubGetSagyoData(const KinmuDays *timesheetDays, bool justStored)
{
    MsubRedimSagyo();
    GtypKinmuMonth month;
    GsubClearKinmuData(MtypKinmuData, month);
    CADO &db = *GobjCADO;
    const bool fromDb = timesheetDays == nullptr;
    m_keepStored = !justStored;
    if (!fromDb) {
        MintDayCount = 0;
        for (int i = 0; i < 31 && !(*timesheetDays)[i].isSpare(); ++i) {
            MtypKinmuData[i] = (*timesheetDays)[i];
            MintYuukyuTime[i] = leaveOf(MtypKinmuData[i]);
            MlngSumYuukyuTime += MintYuukyuTime[i];
            MintDayCount = i + 1;
        }
        // The timesheet in memory may hold edits not yet stored: what another user may change
        // meanwhile is the stored month.
        if (m_keepStored) {
            KinmuDays stored;
            readStoredDays(stored);
            for (int s = 0; s < 31; ++s)
                m_storedBookable[size_t(s)] = bookableOf(stored[s]);
        }
    } else {
        MintDayCount = readStoredDays(MtypKinmuData);
        for (int s = 0; s < 31; ++s)
            m_storedBookable[size_t(s)] = bookableOf(MtypKinmuData[s]);
    }
    ResultTable price;
    if (db.GfnclngGetData(QStringLiteral("select 時間単価 from 社員一覧 where 会社コード = ? and 社員番号 = ?"),
                          {GstrKaishaCd, MstrShainBng}, price)
        > 0)
        MlngTanka = price.integer(0, 0);

    ResultTable t;
    // The outer join keeps the minutes of a job missing from the job list. An inner join would
    // lose them, and the balancing would then give the whole day to the first row in use.
    const int n = db.GfnclngGetData(
        QStringLiteral("select d.日, d.作業IDX, d.作業番号, d.工程コード, d.実績時間, j.作業名称 from 作業表日別 d"
                       " left outer join 作業一覧 j on j.会社コード = d.会社コード and j.年度期 = d.年度期"
                       " and j.作業番号 = d.作業番号 and j.作業番号 <> ''"
                       " where d.会社コード = ? and d.社員番号 = ? and d.年月度 = ? order by d.日IDX, d.作業IDX"),
        {GstrKaishaCd, MstrShainBng, MstrNenGetudo}, t);
    m_yuukyuBak.fill(0);
    for (int r = 0; r < n; ++r) {
        int slot = -1;
        for (int s = 0; s < MintDayCount; ++s)
            if (MtypKinmuData[s].日 == t.text(0, r))
                slot = s;
        const int idx = t.integer(1, r);
        const qint32 minutes = t.integer(4, r);
        // A day the period no longer has (the closing day changed) or a row the company no longer
        // keeps: left out, and the next store writes the month without it.
        if (slot < 0 || idx < -1 || idx >= rowCount()) {
            m_dropped = true;
            continue;
        }
        // Index -1 is the leave record. With days given by the caller the leave comes from their
        // reasons, and the stored minutes serve the comparison in MfncblnChangedSagyoData.
        if (idx == -1) {
            m_yuukyuBak[slot] = minutes;
            if (fromDb) {
                MintYuukyuTime[slot] = minutes;
                MlngSumYuukyuTime += minutes;
            }
            continue;
        }
        if (MstrSagyo[idx].isEmpty() && MstrKouteiCd[idx].isEmpty()) {
            if (!t.text(2, r).isEmpty())
                MstrSagyo[idx] = t.text(2, r) + QStringLiteral("：") + t.text(5, r);
            MstrKouteiCd[idx] = t.text(3, r);
        }
        MintSagyoTime[idx][slot] += minutes;
        MlngDaySagyoTime[slot] += minutes;
        MlngSumSagyoTime[idx] += minutes;
    }
    // The backup comes before the balancing: taken after it, a corrected sheet would look
    // unchanged and the store would skip it.
    MsubSetSagyoBak();
    if (n != 0) {
        balance(fromDb);
    } else {
        // Nothing is stored yet, so row 0 takes the worked time less leave: 480 minutes with 240
        // of leave give 240. The backup is empty, so the sheet counts as changed once a day has
        // minutes.
        MlngSumYuukyuTime = 0;
        for (int s = 0; s < 31; ++s) {
            if (const int leave = leaveOf(MtypKinmuData[s]))
                MintYuukyuTime[s] = leave;
            MlngSumYuukyuTime += MintYuukyuTime[s];
            const qint32 v = MtypKinmuData[s].勤務時間 - MintYuukyuTime[s];
            MintSagyoTime[0][s] = v;
            MlngDaySagyoTime[s] = v;
            MlngSumSagyoTime[0] += v;
        }
    }
    return n >= 0;
}

// The first row in use takes the whole day, every further row in use none of it.
void SagyoHyoSheet::balanceDay(int s, qint32 v)
{
    bool first = true;
    for (int r = 0; r < rowCount(); ++r) {
        if (!MfncblnUsedSagyoRow(r))
            continue;
        // With 300 and 180 minutes in two rows and v at 420, the first becomes 420 (its total
        // +120) and the second 0 (its total -180). The totals move by the difference because they
        // also hold the other days.
        const qint32 now = first ? v : 0;
        MlngSumSagyoTime[r] += now - MintSagyoTime[r][s];
        MintSagyoTime[r][s] = now;
        first = false;
    }
    // No row is in use, so row 0 has a total of 0 and takes the day. A v other than 0 then marks
    // it as used for the following days.
    if (first) {
        MintSagyoTime[0][s] = v;
        MlngSumSagyoTime[0] = v;
    }
    MlngDaySagyoTime[s] = v;
}

void SagyoHyoSheet::balance(bool fromDb)
{
    Q_UNUSED(fromDb)
    for (int s = 0; s < 31 && !MtypKinmuData[s].isSpare(); ++s) {
        const qint32 v = MtypKinmuData[s].勤務時間 - MintYuukyuTime[s];
        // A day that already adds up keeps its split: 300 and 180 stay when 480 are to be booked.
        if (v != MlngDaySagyoTime[s])
            balanceDay(s, v);
    }
    // A row left without minutes loses its job and process, so it is no longer in use and the next
    // store writes no record for it.
    for (int r = 0; r < rowCount(); ++r)
        if (MlngSumSagyoTime[r] == 0) {
            MstrSagyo[r].clear();
            MstrKouteiCd[r].clear();
        }
}

bool SagyoHyoSheet::MfncblnChangedSagyoData() const
{
    // Records the load left out are not in the backup, so the comparison below cannot notice them;
    // without the flag they would stay in the tables.
    if (m_dropped)
        return true;
    for (int r = 0; r < rowCount(); ++r)
        if (MstrSagyo[r] != m_sagyoBak.value(r) || MstrKouteiCd[r] != m_kouteiBak.value(r)
            || r >= m_timeBak.size() || MintSagyoTime[r] != m_timeBak[r])
            return true;
    return MintYuukyuTime != m_yuukyuBak;
}

namespace {

const Schema::Table &table(const char *name) { return *Schema::find(QString::fromUtf8(name)); }

// The rows of one sheet row (or the leave row) for the three tables.
void rowsOf(const SagyoHyoSheet &s, const QString &nendoKi, const QString &nengetsudo, int idx, const QString &sagyoBng,
            const QString &kouteiCd, const SagyoHyoSheet::Slots &time, qint32 total, int mishonin, int firstSlot,
            QList<QVariantList> &days, QList<QVariantList> &weeks, QList<QVariantList> &months)
{
    const QVariantList head{GstrKaishaCd, s.MstrShainBng, nendoKi, nengetsudo};
    auto week = [&](int w, qint32 sum) {
        if (sum != 0)
            weeks << head + QVariantList{w, idx, sagyoBng, kouteiCd, sum, GfnclngCalcKingaku(sum, s.MlngTanka)};
    };
    int w = 1;
    qint32 sum = 0;
    for (int d = 0; d < 31 && !s.MtypKinmuData[d].isSpare(); ++d) {
        const GtypKinmuDay &day = s.MtypKinmuData[d];
        const qint32 m = time[size_t(d)];
        if (m > 0)
            days << head
                        + QVariantList{day.週, d - firstSlot, day.日, day.承認未承認フラグ, day.曜日, idx, sagyoBng, kouteiCd, m,
                                       GfnclngCalcKingaku(m, s.MlngTanka)};
        // The finished week is written before this day's minutes are added. The counter goes up by
        // one instead of taking over 週, so it relies on weeks numbered 1, 2, 3 without gaps.
        if (day.週 != w) {
            week(w, sum);
            sum = 0;
            ++w;
        }
        sum += m;
    }
    // The last week has no following day to trigger its record.
    week(w, sum);
    months << head + QVariantList{idx, sagyoBng, kouteiCd, total, GfnclngCalcKingaku(total, s.MlngTanka), mishonin};
}

} // namespace

// Inside the store's transaction, before anything is written. The employee's row is held first:
// a unit-price save writes it too, and a timesheet store and an approval hold it, so another
// user's is either wholly before this store, and seen by what follows, or waits until it has
// ended. What the sheet does not edit, the days' approval, is taken as stored now.
bool SagyoHyoSheet::followStoredDays(CADO &db)
{
    m_followedDays.clear();
    if (!holdEmployee(db, MstrShainBng))
        return false;
    ResultTable price;
    const int n = db.GfnclngGetData(QStringLiteral("select 時間単価 from 社員一覧 where 会社コード = ? and 社員番号 = ?"),
                                    {GstrKaishaCd, MstrShainBng}, price);
    if (n < 0)
        return false;
    if (n > 0)
        MlngTanka = price.integer(0, 0);
    if (!m_keepStored)
        return true;
    KinmuDays stored;
    bool ok = false;
    readStoredDays(stored, &ok);
    if (!ok)
        return false;
    bool followed = false;
    for (int s = 0; s < MintDayCount; ++s) {
        if (stored[s].日 != MtypKinmuData[s].日)
            continue;
        // Approval is taken over even when the worked time is unchanged, because it goes into the
        // day records and the count of unapproved days.
        MtypKinmuData[s].承認未承認フラグ = stored[s].承認未承認フラグ;
        const qint32 v = bookableOf(stored[s]);
        // Compared with the value at load, not with the sheet's own days, which may hold timesheet
        // edits not stored yet. If the load saw 480 and the database now has 420, the day is
        // balanced to 420 and its split between the rows is replaced.
        if (v == m_storedBookable[size_t(s)])
            continue;
        // Kept to see whether the balancing really moves minutes: a day whose rows come out the
        // same is not reported to the user.
        QList<qint32> before;
        for (const Slots &row : std::as_const(MintSagyoTime))
            before << row[size_t(s)];
        MtypKinmuData[s] = stored[s];
        MintYuukyuTime[s] = leaveOf(stored[s]);
        balanceDay(s, v);
        m_storedBookable[size_t(s)] = v;
        followed = true;
        for (int r = 0; r < rowCount(); ++r)
            if (MintSagyoTime[r][size_t(s)] != before.at(r)) {
                m_followedDays << s;
                break;
            }
    }
    if (followed) {
        MlngSumYuukyuTime = 0;
        for (qint32 leave : MintYuukyuTime)
            MlngSumYuukyuTime += leave;
        m_followed = true;
    }
    return true;
}

bool SagyoHyoSheet::MsubSaveSagyoData(const QString &nengetsudo, bool quiet)
{
    m_followed = false;
    if (!MfncblnChangedSagyoData())
        return true;
    MblnSaveSagyo = true;
    CADO &db = *GobjCADO;
    // The rollback comes first, so the transaction does not stay open while the message waits for
    // the user.
    auto fail = [&](Transaction &tx) {
        tx.rollback();
        // A lost server has been told by the database class, with what stays: the sheet on screen.
        if (!quiet && !db.lastWasConnectionLost()) {
            MsgBox::resetPointer();
            MsgBox::show(QStringLiteral("作業データの格納に失敗しました。変更は無効になります。"), QStringLiteral("格納失敗"),
                         MsgBox::Warning, MsgBox::Ok);
        }
        return false;
    };
    Transaction tx(db, quiet ? Transaction::Failures::Silent : Transaction::Failures::Reported);
    if (!tx.isOpen() || !followStoredDays(db))
        return fail(tx);
    // From here on the price, flags and minutes are read for the records, so followStoredDays must
    // have refreshed them before.
    const QString nendoKi = GfncstrGetNendoKi(nengetsudo);
    int mishonin = 0;
    for (int d = 0; d < 31 && !MtypKinmuData[d].isSpare(); ++d)
        if (MtypKinmuData[d].承認未承認フラグ == 0)
            ++mishonin;
    const int firstSlot = firstOfMonthSlot();
    QList<QVariantList> days, weeks, months;
    for (int r = 0; r < rowCount(); ++r)
        if (MfncblnUsedSagyoRow(r))
            rowsOf(*this, nendoKi, nengetsudo, r, GfncstrGetCode(MstrSagyo[r]), MstrKouteiCd[r], MintSagyoTime[r],
                   MlngSumSagyoTime[r], mishonin, firstSlot, days, weeks, months);
    // The leave is written as row -1 with a fixed text in place of a job number; the load
    // recognises it by that index. Its month record is written even when the leave is 0, so months
    // is never empty and needs no check before the insert.
    rowsOf(*this, nendoKi, nengetsudo, -1, kYuukyuSagyo, QString(), MintYuukyuTime, MlngSumYuukyuTime, mishonin, firstSlot,
           days, weeks, months);
    // The employee's whole month is cleared in the three tables first. Rows deleted or emptied on
    // the sheet, and records the load left out, disappear this way.
    for (const char *t : {"作業表日別", "作業表週別", "作業表月度別"})
        if (!db.GfncblnExecute(QStringLiteral("delete from ") + QString::fromUtf8(t)
                                   + QStringLiteral(" where 会社コード = ? and 社員番号 = ? and 年月度 = ?"),
                               {GstrKaishaCd, MstrShainBng, nengetsudo}, true))
            return fail(tx);
    if ((!days.isEmpty() && !Schema::insertRows(db, table("作業表日別"), days, true))
        || (!weeks.isEmpty() && !Schema::insertRows(db, table("作業表週別"), weeks, quiet))
        || !Schema::insertRows(db, table("作業表月度別"), months, true))
        return fail(tx);
    if (!tx.commit())
        return fail(tx);
    // Only what the database kept is the sheet as stored.
    MsubSetSagyoBak();
    m_dropped = false;
    // Told after the commit, when the days are really stored and this transaction no longer waits
    // behind the message.
    if (!quiet && !m_followedDays.isEmpty()) {
        QStringList days;
        for (int d : std::as_const(m_followedDays))
            days << MtypKinmuData[d].日.trimmed() + QStringLiteral("日");
        MsgBox::resetPointer();
        MsgBox::show(QStringLiteral("他のユーザーが勤務データを変更したため、") + days.join(QStringLiteral("、"))
                         + QStringLiteral("の作業時間は変更後の勤務時間に合わせて格納しました。"),
                     QStringLiteral("作業時間変更"), MsgBox::Information, MsgBox::Ok);
    }
    return true;
}

QString SagyoHyoSheet::validateTime(int row, int slot, const QString &typed)
{
    QString text = typed;
    double value = 0;
    if (!isNumericText(text, &value))
        text.clear();
    // In this display the decimals are minutes: 7.30 passes, while 7.60 gives 60 and is cleared,
    // which counts as no time.
    if (GintJikanHyoji == 2 && !text.isEmpty() && qint64(std::llround(value * 100)) % 100 > 59)
        text.clear();
    const qint32 dayTotal = MlngDaySagyoTime[size_t(slot)];
    if (GfnclngHourToMin(text) > dayTotal)
        text = GfncstrMinToHour(dayTotal, true);
    bool other = false;
    for (int r = 0; r < rowCount() && !other; ++r)
        other = r != row && MfncblnUsedSagyoRow(r);
    // A lone row has to hold the whole day, so the typed time is dropped and the cell keeps its
    // minutes.
    if (!other)
        return GfncstrMinToHour(MintSagyoTime[row][size_t(slot)], true);
    const double v = Input::leadingNumber(text);
    text = v > 0 ? Input::formatNumber(v, GstrTimeFormat) : QString();
    const qint32 now = GfnclngHourToMin(text);
    qint32 diff = MintSagyoTime[row][size_t(slot)] - now;
    MintSagyoTime[row][size_t(slot)] = now;
    MlngSumSagyoTime[row] -= diff;
    // With 300, 120 and 60 minutes in three rows, typing 480 in the first makes diff -180: the
    // second gives its 120, diff becomes -60, the third gives 60 and the loop ends. Typing 240
    // instead makes diff 60, which the second row takes whole. Rows not in use are passed over so
    // that no minutes land on an empty row.
    for (int y = (row + 1) % rowCount(); y != row; y = (y + 1) % rowCount()) {
        if (!MfncblnUsedSagyoRow(y))
            continue;
        qint32 &cell = MintSagyoTime[y][size_t(slot)];
        if (diff + cell >= 0) {
            cell += diff;
            MlngSumSagyoTime[y] += diff;
            break;
        }
        diff += cell;
        MlngSumSagyoTime[y] -= cell;
        cell = 0;
    }
    return GfncstrMinToHour(MintSagyoTime[row][size_t(slot)], true);
}

QString SagyoHyoSheet::steppedCellTime(int row, int slot, int steps) const
{
    // With 450 minutes in the cell, 2 steps of 30 and a day total of 480, the sum 510 is cut to
    // 480. The sheet itself stays unchanged until the text goes through validateTime. The 64-bit
    // sum keeps a large step count from overflowing.
    const qint64 m = qint64(MintSagyoTime[row][size_t(slot)]) + qint64(steps) * GintJikanKankaku;
    const qint32 dayTotal = MlngDaySagyoTime[size_t(slot)];
    if (m > dayTotal)
        return GfncstrMinToHour(dayTotal, false);
    if (m < 0)
        return QString();
    return GfncstrMinToHour(int(m), false);
}

bool SagyoHyoSheet::deleteSheetRow(int row, const QString &jobText, const QString &kouteiText)
{
    if (jobText.isEmpty() && kouteiText.isEmpty() && MlngSumSagyoTime[row] == 0)
        return false;
    int heir = -1;
    for (int r = 0; r < rowCount() && heir < 0; ++r)
        if (r != row && MfncblnUsedSagyoRow(r))
            heir = r;
    // The minutes need another row to go to, or the days would no longer add up to their worked
    // time.
    if (heir < 0) {
        MsgBox::show(QStringLiteral("作業データが無くなるため、削除できません。"), QStringLiteral("削除不可"), MsgBox::Warning);
        return false;
    }
    // An approved day blocks the deletion where this row has minutes on it; other approved days do
    // not matter.
    for (int d = 0; d < 31; ++d)
        if (MintSagyoTime[row][size_t(d)] > 0 && MtypKinmuData[d].承認未承認フラグ == 1) {
            MsgBox::show(QStringLiteral("承認された日付があるため、削除できません。"), QStringLiteral("削除不可"), MsgBox::Warning);
            return false;
        }
    if (!MsgBox::askYesNo(QStringLiteral("作業「") + jobText + QStringLiteral("」、工程「") + kouteiText
                              + QStringLiteral("」のデータを削除して宜しいですか？"),
                          QStringLiteral("削除確認")))
        return false;
    // Must come before the removal, which moves the lower rows up and would leave heir pointing at
    // the wrong row when it lies below. The day totals stay the same, so MlngDaySagyoTime is not
    // touched.
    for (int d = 0; d < 31; ++d)
        MintSagyoTime[heir][size_t(d)] += MintSagyoTime[row][size_t(d)];
    MlngSumSagyoTime[heir] += MlngSumSagyoTime[row];
    MstrSagyo.removeAt(row);
    MstrKouteiCd.removeAt(row);
    MintSagyoTime.removeAt(row);
    MlngSumSagyoTime.removeAt(row);
    // An empty row at the end keeps the number of rows as it was.
    MstrSagyo.append(QString());
    MstrKouteiCd.append(QString());
    MintSagyoTime.append(Slots{});
    MlngSumSagyoTime.append(0);
    return true;
}

bool SagyoHyoSheet::copyPreviousMonth()
{
    if (!MsgBox::askYesNo(QStringLiteral("前月の作業内容をコピーします。\r現在設定されている作業内容はクリアされます。\rよろしいですか？"),
                          QStringLiteral("前月作業コピー確認")))
        return false;
    const Period::YM ym = Period::addMonths(Period::parseKey(MstrNenGetudo), -1);
    const QString prev = Period::key(ym.year, ym.month);
    ResultTable t;
    // The month table also has the rows stored with a total of 0, which the day table lacks. Index
    // -1, the leave, is left out.
    const int n = GobjCADO->GfnclngGetData(
        QStringLiteral("select m.作業IDX, m.作業番号, m.工程コード, j.作業名称 from 作業表月度別 m"
                       " left outer join 作業一覧 j on j.会社コード = m.会社コード and j.年度期 = m.年度期"
                       " and j.作業番号 = m.作業番号 and j.作業番号 <> ''"
                       " where m.会社コード = ? and m.社員番号 = ? and m.年月度 = ? and m.作業IDX >= 0 order by m.作業IDX"),
        {GstrKaishaCd, MstrShainBng, prev}, t);
    if (n <= 0) {
        if (n == 0)
            MsgBox::show(QStringLiteral("前月には作業は登録されていません。"), QStringLiteral("作業未登録"), MsgBox::Warning);
        return false;
    }
    // Cleared once the query has brought rows, so a failed query or an empty month leaves the
    // present jobs in place.
    for (int r = 0; r < rowCount(); ++r) {
        MstrSagyo[r].clear();
        MstrKouteiCd[r].clear();
    }
    for (int i = 0; i < n; ++i) {
        const int k = t.integer(0, i);
        if (k >= rowCount())
            continue;
        if (!t.text(1, i).isEmpty())
            MstrSagyo[k] = t.text(1, i) + QStringLiteral("：") + t.text(3, i);
        MstrKouteiCd[k] = t.text(2, i);
    }
    return true;
}

void SagyoHyoSheet::MsubClearSagyoData(int simeDay, const QString &kyujitsuPtnCd)
{
    MsubRedimSagyo();
    GtypKinmuMonth month;
    GsubClearKinmuData(MtypKinmuData, month);
    std::array<qint32, 9> colors{};
    KyujitsuKinds kinds{};
    GsubGetKyujitsuPattern(kyujitsuPtnCd, colors, kinds);
    MintDayCount = GfnclngMakeKinmuCalendar(MstrShainBng, MstrNenGetudo, simeDay, kyujitsuPtnCd, MtypKinmuData, month,
                                            kinds, QString(), QString());
    MsubSetSagyoBak();
    // With the leave backup equal too, the sheet counts as unchanged and a store of it writes
    // nothing.
    m_yuukyuBak = MintYuukyuTime;
}

QStringList SagyoHyoSheet::jobsOfTheMonth(const QString &nengetsudo, int simeDay, const QString &jigyoshoCd,
                                          const QString &bumonCd, const QString &bukaCd)
{
    QString sql = QStringLiteral("select 作業番号, 作業名称 from 作業一覧 where 会社コード = ? and 年度期 = ? and 作業番号 <> ''");
    QVariantList params{GstrKaishaCd, GfncstrGetNendoKi(nengetsudo)};
    // The levels nest: a 部門コード counts only together with a 事業所コード, and a 部課コード only with both.
    if (!jigyoshoCd.isEmpty()) {
        sql += QStringLiteral(" and 事業所コード = ?");
        params << jigyoshoCd;
        if (!bumonCd.isEmpty()) {
            sql += QStringLiteral(" and 部門コード = ?");
            params << bumonCd;
            if (!bukaCd.isEmpty()) {
                sql += QStringLiteral(" and 部課コード = ?");
                params << bukaCd;
            }
        }
    }
    // A job is offered when it starts by the period's last day and ends on its first day or later,
    // so one ending on the very first day is still included.
    sql += QStringLiteral(" and 作業開始日 <= ? and 作業完了日 >= ? order by 作業番号");
    params << CADO::dateParam(GfncvarShimeDateFromYM(nengetsudo, simeDay))
           << CADO::dateParam(GfncvarStartDateFromYM(nengetsudo, simeDay));
    ResultTable t;
    const int n = GobjCADO->GfnclngGetData(sql, params, t);
    QStringList jobs;
    for (int r = 0; r < n; ++r)
        jobs << t.text(0, r) + QStringLiteral("：") + t.text(1, r);
    return jobs;
}
