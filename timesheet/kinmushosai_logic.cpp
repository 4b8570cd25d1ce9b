/*
 * Holds the month of the detailed timesheet in a document of its own and edits, judges and stores
 * it through an embedded KinmuHyoLogic. The usual path is takeHandOver, then chooseMonth, which
 * needs the closing day taken over there, then MsubGetKinmuData. When employee and month are those
 * of the timesheet, the data is taken from its document in memory, and later saved or handed back
 * to it, so both screens work on the same edits. The view functions at the end turn the document
 * into row displays, totals and reason counts.
 */
#include "timesheet/kinmushosai_logic.h"
#include "core/input.h"
#include "core/period.h"
#include "core/session.h"
#include "core/yukyu.h"
#include "rules/kinmu_session.h"
#include "rules/kinmu_tables.h"
#include "rules/month_calc.h"
#include "rules/storage/kinmu_storage.h"
#include "timesheet/kinmuhyo_view.h"

const QString KinmuShosaiLogic::kGamen = QStringLiteral("勤務表詳細");

// m_edit receives pointers to this object's own month, closing day and leave values instead of the
// session's. It therefore sees every later change of these members without being told, and its
// edits leave the timesheet's leave values alone until copyToTimesheet.
KinmuShosaiLogic::KinmuShosaiLogic()
    : m_edit(doc, KinmuHyoLogic::Context{kGamen, &MstrNenGetudo, &MintSimeDay, &MintYukyuHoyu, &MintYukyuZan,
                                         &MintHanYukyuHoyu, &MintHanYukyuZan})
{
}

void KinmuShosaiLogic::takeHandOver()
{
    // The selected index comes from the session and is forced into the 31 slots, because it is
    // used as a slot number later.
    MintDayIdx = std::clamp(GintSelDayIdx, 0, 30);
    MintFocusKind = GintSelFocusKind;
    MintSimeDay = GintTargetShimebi;
    MstrJigyoshoCd = GstrTargetJigyoshoCd.trimmed().isEmpty() ? QString() : GstrTargetJigyoshoCd;
    MstrBumonCd = GstrTargetBumonCd.trimmed().isEmpty() ? QString() : GstrTargetBumonCd;
    MstrBukaCd = GstrTargetBukaCd.trimmed().isEmpty() ? QString() : GstrTargetBukaCd;
    // Starts from a blank employee so that nothing of the former one remains. Only number and
    // closing day are set here; the holiday pattern and work pattern codes have to be filled in
    // before MsubGetKinmuData reads them.
    m_edit.shain = KinmuHyoLogic::Shain();
    m_edit.shain.shainBng = GstrTargetShainBng;
    m_edit.shain.shimebi = GintTargetShimebi;
}

void KinmuShosaiLogic::chooseMonth(const QString &nengetsudo)
{
    MstrNenGetudo = nengetsudo;
    MintNendo = GfncintGetNendo(nengetsudo);
    // Computed from MintSimeDay as it is now, so a change of the closing day needs another call of
    // this method.
    MstrShimeDate = GfncvarShimeDateFromYM(nengetsudo, MintSimeDay);
}

bool KinmuShosaiLogic::handedOver() const
{
    // An empty employee number never counts as handed over, even when the timesheet has no
    // employee either; otherwise two empty screens would be taken for the same month.
    return !shainBng().isEmpty() && shainBng() == GstrTargetShainBng && MstrNenGetudo == GstrTargetNengetsudo;
}

int KinmuShosaiLogic::dayCount(const KinmuDays &days)
{
    int n = 0;
    // Counts up to the first spare slot and relies on the spare slots standing together at the
    // end.
    while (n < int(days.size()) && !days[size_t(n)].isSpare())
        ++n;
    return n;
}

// Scrolls just far enough to put the selected day in the bottom row: slot kRows - 1 still gives 0,
// slot kRows gives 1.
int KinmuShosaiLogic::firstSlotFor(int selDayIdx) { return selDayIdx > kRows - 1 ? selDayIdx - (kRows - 1) : 0; }

void KinmuShosaiLogic::MsubGetKinmuData()
{
    m_edit.shain.shimebi = MintSimeDay;
    GsubGetKyujitsuPattern(m_edit.shain.kyujitsuPtnCd, MlngYoubiColor, MintKyujitsuKbn);
    // The timesheet may hold edits that are not stored yet, so its month is copied from memory;
    // reading the database here would lose them from view.
    if (handedOver()) {
        doc.clear();
        const KinmuDocument &t = kinmuHyoDocument();
        const int n = dayCount(t.days);
        for (int i = 0; i < n; ++i)
            doc.days[size_t(i)] = t.days[size_t(i)];
        doc.month = t.month;
        // The stored state comes along instead of being set anew. Calling markStored here would
        // make the timesheet's pending edits look stored, and the next save would skip them.
        doc.stored = t.stored;
        MintYukyuHoyu = GintYukyuHoyu;
        MintYukyuZan = GintYukyuZan;
        MintHanYukyuHoyu = GintHanYukyuHoyu;
        MintHanYukyuZan = GintHanYukyuZan;
        m_edit.setYukyuRead(true);
    } else {
        const KinmuHyoLogic::Shain &s = m_edit.shain;
        // The outcome of the read is kept because the store receives it together with the leave
        // values.
        m_edit.setYukyuRead(GsubGetYukyuZan(s.shainBng, MintNendo, MintYukyuHoyu, MintYukyuZan, MintHanYukyuHoyu,
                                            MintHanYukyuZan));
        doc.clear();
        GfnclngGetKinmuHyo(s.shainBng, MstrNenGetudo, MintSimeDay, s.kyujitsuPtnCd, doc.days, doc.month, MintKyujitsuKbn,
                           s.heijitsuTaikeiCd, s.kyujitsuTaikeiCd);
        doc.markStored();
    }
    GsubCalcKinmuTotal(doc.days, doc.month);
    // The highest first slot that still fills the rows; a month with no more days than rows does
    // not scroll.
    scrollMax = std::max(0, dayCount(doc.days) - kRows);
}

void KinmuShosaiLogic::MsubMakeCalendar(const QString &kyujitsuPtnCd, int shimebi)
{
    // The pattern goes into this object's own arrays, so the colours and holiday marks of the
    // timesheet stay as they are.
    GsubGetKyujitsuPattern(kyujitsuPtnCd, MlngYoubiColor, MintKyujitsuKbn);
    doc.clear();
    GfnclngMakeKinmuCalendar(QString(), MstrNenGetudo, shimebi, kyujitsuPtnCd, doc.days, doc.month, MintKyujitsuKbn, QString(),
                             QString());
    doc.markStored();
    scrollMax = std::max(0, dayCount(doc.days) - kRows);
}

QString KinmuShosaiLogic::decideRights()
{
    return m_edit.decideRights(shainBng(), MstrNenGetudo);
}

bool KinmuShosaiLogic::MsubSaveKinmuData()
{
    // Asked before the store, so the answer concerns the user's edits and not the state the store
    // leaves behind.
    const bool changed = doc.changed();
    if (!m_edit.MsubSaveKinmuData())
        return false;
    // A successful save can also mean that nothing was written, as it is without the right to
    // change the month. The right is therefore tested again before the timesheet takes the data
    // over.
    if (changed && handedOver() && m_edit.MblnKngnUpdKinmu) {
        copyToTimesheet();
        // The timesheet's stored days follow as well, so that it does not take the month just
        // written for an edit of its own.
        GsubCopyKinmuData(doc.days, kinmuHyoDocument().stored);
    }
    return true;
}

void KinmuShosaiLogic::copyToTimesheet()
{
    // The stored state is left out, so edits handed back unsaved still differ from it and the
    // timesheet can store them. Of the leave values only the two Zan ones return.
    KinmuDocument &t = kinmuHyoDocument();
    t.days = doc.days;
    t.month = doc.month;
    GintYukyuZan = MintYukyuZan;
    GintHanYukyuZan = MintHanYukyuZan;
}

void KinmuShosaiLogic::handBackMonth()
{
    // Whether the month is the timesheet's is not tested here; call this only while handedOver()
    // holds, or the timesheet gets another month's days.
    copyToTimesheet();
    GintSelDayIdx = MintDayIdx;
    GintSelFocusKind = MintFocusKind;
}

void KinmuShosaiLogic::reloadTimesheet(const KinmuHyoLogic::Shain &s)
{
    GsubGetYukyuZan(GstrTargetShainBng, GintTargetNendo, GintYukyuHoyu, GintYukyuZan, GintHanYukyuHoyu,
                    GintHanYukyuZan);
    KinmuDocument &t = kinmuHyoDocument();
    t.clear();
    // Without an employee the document stays as clear() left it, and that state becomes the stored
    // one.
    if (!GstrTargetShainBng.isEmpty())
        GfnclngGetKinmuHyo(GstrTargetShainBng, GstrTargetNengetsudo, GintTargetShimebi, s.kyujitsuPtnCd, t.days,
                           t.month, GintShainKyujituKbn, s.heijitsuTaikeiCd, s.kyujitsuTaikeiCd);
    t.markStored();
    GsubCalcKinmuTotal(t.days, t.month);
}

namespace KinmuShosaiView {

// The position in this array is the k used throughout: for the minutes of a row, the workbook
// columns and the sums. sumInWorkbook lists its totals in the same order, so a column moved here
// must be moved there too.
const std::array<Column, 13> &columns()
{
    static const std::array<Column, 13> c{{
        {&GtypKinmuDay::勤務時間, "勤務時間", "lblKinmuTime", "lblTtlKinmuTime", "lblSumKinmuTime"},
        {&GtypKinmuDay::通常勤務時間, "通常勤務", "lblTujyoKinmu", "lblTtlTujyoKinmu", "lblSumTujyoKinmu"},
        {&GtypKinmuDay::残業時間, "残業時間", "lblZangyoKinmu", "lblTtlZangyoKinmu", "lblSumZangyoKinmu"},
        {&GtypKinmuDay::普通残業時間, "普通残業", "lblFutuZangyoKinmu", "lblTtlFutuZangyoKinmu", "lblSumFutuZangyoKinmu"},
        {&GtypKinmuDay::深休残業時間, "深休残業", "lblSinKyuZangyoKinmu", "lblTtlSinKyuZangyoKinmu",
         "lblSumSinKyuZangyoKinmu"},
        {&GtypKinmuDay::平日深夜残業時間, "平日深夜", "lblSinyaKinmu", "lblTtlSinyaKinmu", "lblSumSinyaKinmu"},
        {&GtypKinmuDay::所定休出普通残業時間, "所出普通", "lblStHlyFutuZangyoKinmu", "lblTtlStHlyFutuZangyoKinmu",
         "lblSumStHlyFutuZangyoKinmu"},
        {&GtypKinmuDay::所定休出深夜残業時間, "所出深夜", "lblStHlySinyaKinmu", "lblTtlStHlySinyaKinmu",
         "lblSumStHlySinyaKinmu"},
        {&GtypKinmuDay::法定休出普通残業時間, "法出普通", "lblHtHlyFutuZangyoKinmu", "lblTtlHtHlyFutuZangyoKinmu",
         "lblSumHtHlyFutuZangyoKinmu"},
        {&GtypKinmuDay::法定休出深夜残業時間, "法出深夜", "lblHtHlySinyaKinmu", "lblTtlHtHlySinyaKinmu",
         "lblSumHtHlySinyaKinmu"},
        {&GtypKinmuDay::遅刻時間, "遅刻時間", "lblTikokuTime", "lblTtlTikokuTime", "lblSumTikokuTime"},
        {&GtypKinmuDay::早退時間, "早退時間", "lblSoutaiTime", "lblTtlSoutaiTime", "lblSumSoutaiTime"},
        {&GtypKinmuDay::外出時間, "外出時間", "lblGaishutuTime", "lblTtlGaishutuTime", "lblSumGaishutuTime"},
    }};
    return c;
}

qint32 sumInWorkbook(const GtypKinmuMonth &m, int k)
{
    const qint32 v[] = {m.勤務時間合計,         m.通常勤務合計,         m.残業時間合計,         m.普通残業合計,
                        m.深休残業合計,         m.平日深夜残業合計,     m.所定休出普通残業合計, m.所定休出深夜残業合計,
                        m.法定休出普通残業合計, m.法定休出深夜残業合計, m.遅刻時間合計,         m.早退時間合計,
                        m.外出時間合計};
    return k >= 0 && k < 13 ? v[k] : 0;
}

qint32 sumOnScreen(const GtypKinmuMonth &m, int k)
{
    // Column 4 is the one that differs from the workbook: the screen adds three totals, so 60, 120
    // and 30 minutes show as 210, while the workbook takes 深休残業合計 itself.
    if (k == 4)
        return m.平日深夜残業合計 + m.休出普通残業合計 + m.休出深夜残業合計;
    return sumInWorkbook(m, k);
}

QString reasonText(const KinmuJiyu &slot)
{
    const QString t = slot.事由詳細略称.isEmpty() ? slot.事由略称 : slot.事由詳細略称;
    return t.size() == 2 ? t + QStringLiteral("　") : t;
}

Row row(const KinmuShosaiLogic &l, int slot, int today)
{
    Row r;
    if (slot < 0 || slot > 30)
        return r;
    const GtypKinmuDay &d = l.doc.day(slot);
    const KinmuHyoLogic &e = l.edit();
    const bool shown = !l.shainBng().trimmed().isEmpty();
    r.day = d.日;
    r.youbi = d.曜日;
    r.dayBack = slot == today ? KinmuHyoView::kTodayBack : KinmuHyoView::kDayBack;
    r.dayFore = l.MlngYoubiColor[size_t(std::clamp<int>(d.曜日色インデックス, 0, 8))];
    // A spare slot keeps the row's initial pattern values, as it has no pattern to look up.
    if (!d.isSpare()) {
        r.patternIndex = d.patternIndex();
        const KinmuTaikei *p = KinmuTaikeiTable::at(r.patternIndex);
        r.patternHoliday = p && p->出勤区分 != 0;
    }
    r.jiyuu1 = reasonText(d.事由[0]);
    r.jiyuu2 = reasonText(d.事由[1]);
    r.jiyuu1Fore = jiyuuColor(d.事由[0].事由区分);
    r.jiyuu2Fore = jiyuuColor(d.事由[1].事由区分);
    r.times = {d.出勤時刻, d.外出時刻, d.再入時刻, d.退勤時刻};
    const auto &cols = columns();
    for (size_t k = 0; k < cols.size(); ++k)
        r.minutes[k] = GfncstrMinToHour(d.*cols[k].field, true);
    r.labelsEnabled = shown && !d.isSpare();
    r.shoninPointer = e.approvable();
    const bool approved = d.承認未承認フラグ == 1;
    r.editable = !approved && e.rowEditable(slot);
    r.minuteBack = approved ? kApprovedBack : kOpenBack;
    return r;
}

namespace {

QString entryText(const GtypJiyuuRec &r) { return r.事由コード + QStringLiteral("：") + r.事由略称; }

bool ofKind(const GtypJiyuuRec &r, int kind)
{
    const int k = r.事由区分.toInt();
    // Kinds 0 and 1 match exactly, while 2 stands for 2 and everything above. A text that is no
    // number converts to 0 and falls under kind 0.
    return kind >= 2 ? k >= 2 : k == kind;
}

} // namespace

QList<Count> reasonCounts(const KinmuDays &days, int kind)
{
    QList<Count> out;
    QString last;
    for (const GtypJiyuuRec &r : GtypJiyuu) {
        // Holiday reasons have one table entry per detail; repeats directly after the first are
        // skipped so that the reason is listed once. This needs the entries of a reason to be
        // adjacent.
        if (!ofKind(r, kind) || (kind >= 2 && !out.isEmpty() && r.事由コード == last))
            continue;
        last = r.事由コード;
        int n = 0;
        for (const GtypKinmuDay &d : days)
            if (!r.事由コード.isEmpty() && (d.事由[0].事由コード == r.事由コード || d.事由[1].事由コード == r.事由コード))
                ++n;
        out.append({entryText(r), n});
    }
    return out;
}

QList<Count> detailCounts(const KinmuDays &days, int kind, const QString &reasonText)
{
    QList<Count> out;
    if (kind < 2)
        return out;
    for (const GtypJiyuuRec &r : GtypJiyuu) {
        // The reason is found by its full display text, so the caller has to pass a text exactly
        // as reasonCounts produced it, code and full-width colon included.
        if (!ofKind(r, kind) || r.事由詳細コード.isEmpty() || entryText(r) != reasonText)
            continue;
        int n = 0;
        for (const GtypKinmuDay &d : days)
            for (const KinmuJiyu &s : d.事由)
                if (s.事由コード == r.事由コード && s.事由詳細コード == r.事由詳細コード)
                    ++n;
        out.append({r.事由詳細コード + QStringLiteral("：") + r.事由詳細略称, n});
    }
    return out;
}

} // namespace KinmuShosaiView
