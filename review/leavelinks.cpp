#include "review/leavelinks.h"
#include "core/period.h"
#include "timesheet/kinmu_pattern.h"
#include "timesheet/kinmuhyo_logic.h"

namespace LeaveLinks {

namespace {

// The unapproved working days of the month, as their item texts; with `after`, only the days
// whose date is later than it ("yyyy/mm/dd").
QList<Offer> offeredDays(const KinmuDocument &doc, const QString &nengetsudo, int shimebi, const QString &after)
{
    QList<Offer> out{{QStringLiteral(" "), -1}};
    for (int i = 0; i < int(doc.days.size()) && !doc.day(i).isSpare(); ++i) {
        const GtypKinmuDay &d = doc.day(i);
        if (d.休日区分 != 0 || d.承認未承認フラグ != 0)
            continue;
        QString y, m, dd;
        GsubGetYMDStr(nengetsudo, shimebi, d.日.trimmed().toInt(), y, m, dd);
        const QString date = y + u'/' + m + u'/' + dd;
        if (!after.isNull() && !(date > after))
            continue;
        out << Offer{u' ' + date + u'(' + d.曜日 + u')', i};
    }
    return out;
}

int indexOf(const QList<Offer> &items, const QString &text)
{
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).text == text)
            return i;
    return -1;
}

// The reason slot of the day that already carries the leave and may take this link (none yet,
// or this one); -1 when neither does.
int standingReason(const GtypKinmuDay &d, const QString &ryakusho, const QString &link)
{
    for (int r = 0; r < 2; ++r) {
        const KinmuJiyu &j = d.事由.at(size_t(r));
        if (j.事由略称 == ryakusho && (j.対応出勤日.isEmpty() || j.対応出勤日 == link))
            return r;
    }
    return -1;
}

Outcome store(KinmuHyoLogic &logic)
{
    return logic.MsubSaveKinmuData() ? Outcome::Stored : Outcome::StoreFailed;
}

} // namespace

const QStringList &DaikyuSettei::kindTexts()
{
    static const QStringList k{QStringLiteral(" "), QStringLiteral(" 代休"), QStringLiteral(" 前代"),
                               QStringLiteral(" 後代")};
    return k;
}

DaikyuSettei::DaikyuSettei(KinmuHyoLogic &timesheet, const WorkdayLists::Kyushutu &row, const QString &nengetsudo,
                           int shimebi)
    : m_logic(timesheet), m_row(row)
{
    const QList<Offer> offers = offeredDays(m_logic.document(), nengetsudo, shimebi, row.休出日.left(10));
    for (int k = 0; k < 2; ++k) {
        Entry &e = m_e[k];
        e.items = offers;
        e.kinds = kindTexts();
        const WorkdayLists::Daikyu linked = row.entry(k);
        const QString text = u' ' + linked.date;
        e.date = indexOf(e.items, text);
        if (e.date < 0) {
            // A day of another month, or one this dialog may not change: shown, left as it is.
            e.items.insert(1, Offer{text, -1});
            e.date = 1;
            e.locked = true;
        }
        if (!linked.ryakusho.isEmpty()) {
            e.kind = int(e.kinds.indexOf(u' ' + linked.ryakusho));
            if (e.kind < 0) {
                // A leave under another short name (a link made elsewhere): this dialog cannot
                // put that reason on again, so it shows it and leaves the day alone.
                e.kinds << u' ' + linked.ryakusho;
                e.kind = int(e.kinds.size()) - 1;
                e.locked = true;
            }
        } else if (e.date == 0) {
            e.kind = 0;
        }
        e.minutes = linked.minutes;
        e.openedSlot = e.items.at(e.date).slot;
        e.openedReason = linked.slot;
    }
}

QStringList DaikyuSettei::dateItems(int k) const
{
    QStringList t;
    for (const Offer &o : m_e[k].items)
        t << o.text;
    return t;
}

QStringList DaikyuSettei::kindItems(int k) const { return m_e[k].kinds; }

bool DaikyuSettei::kindEnabled(int k) const { return !m_e[k].locked && m_e[k].date >= 1; }

int DaikyuSettei::mishoka() const { return std::max(0, m_row.勤務時間 - m_e[0].minutes - m_e[1].minutes); }

Failure DaikyuSettei::chooseDate(int k, int index)
{
    Entry &e = m_e[k];
    if (e.locked || index < 0 || index >= e.items.size())
        return {};
    if (index == 0) {
        e.date = 0;
        e.kind = 0;
        e.minutes = 0;
        return {};
    }
    if (m_e[1 - k].date >= 1 && e.kind <= 0 && mishoka() == 0) {
        e.date = 0;
        return {QStringLiteral("未消化時間が無いため設定できません。"), QStringLiteral("未消化時間無"),
                QStringLiteral("cmbDaikyuDate"), k};
    }
    e.date = index;
    if (e.kind <= 0)
        e.kind = 1;
    evaluateKind(k);
    return {};
}

void DaikyuSettei::chooseKind(int k, int index)
{
    Entry &e = m_e[k];
    if (!kindEnabled(k) || index < 0 || index >= e.kinds.size())
        return;
    e.kind = index;
    evaluateKind(k);
}

void DaikyuSettei::evaluateKind(int k)
{
    Entry &e = m_e[k];
    const int slot = e.items.value(e.date).slot;
    if (slot < 0 || e.kind <= 0) {
        e.minutes = 0;
        return;
    }
    const GtypKinmuDay &d = m_logic.document().day(slot);
    qint16 KinmuTaikei::*field = e.kind == 1 ? &KinmuTaikei::所定勤務時間
                                 : e.kind == 2 ? &KinmuTaikei::午前半有休時間
                                               : &KinmuTaikei::午後半有休時間;
    e.minutes = KinmuPattern::minutes(d, field);
}

Failure DaikyuSettei::check() const
{
    if (m_e[0].date != 0 && m_e[0].items.value(m_e[0].date).text == m_e[1].items.value(m_e[1].date).text)
        return {QStringLiteral("代休（１）と代休（２）の日付が同じです。"), QStringLiteral("代休日不正"),
                QStringLiteral("cmbDaikyuDate"), 0};
    return {};
}

Outcome DaikyuSettei::accept()
{
    if (m_e[0].locked && m_e[1].locked)
        return Outcome::Unchanged;
    KinmuDocument &doc = m_logic.document();
    for (const Entry &e : m_e) {
        if (e.locked)
            continue;
        if (e.openedSlot >= 0)
            doc.day(e.openedSlot).事由.at(size_t(e.openedReason)).対応出勤日.clear(); // the day keeps its reason
        const int slot = e.items.value(e.date).slot;
        // A day whose kind was set back to " " takes no reason, and so no link: its own link
        // (a substitute holiday's, say) stays as it is.
        if (slot < 0 || e.kind < 1 || e.kind > 3)
            continue;
        // A day that carries the leave already keeps both its reasons: the timesheet's handler
        // would put the leave into the first slot and drop what the other one holds (a half
        // day's paid leave beside a half day's compensatory leave).
        int reason = standingReason(doc.day(slot), e.kinds.at(e.kind).mid(1), m_row.休出日);
        if (reason < 0) {
            GintSelDayIdx = slot;
            if (e.kind == 1)
                m_logic.代休_Click();
            else if (e.kind == 2)
                m_logic.午前半代休_Click();
            else
                m_logic.午後半代休_Click();
            reason = 0;
        }
        doc.day(slot).事由.at(size_t(reason)).対応出勤日 = m_row.休出日;
    }
    return store(m_logic);
}

FurikyuSettei::FurikyuSettei(KinmuHyoLogic &timesheet, const WorkdayLists::Furishutu &row, const QString &nengetsudo,
                             int shimebi)
    : m_logic(timesheet), m_row(row), m_items(offeredDays(timesheet.document(), nengetsudo, shimebi, QString()))
{
    const QString text = u' ' + row.振替休日;
    m_index = indexOf(m_items, text);
    if (m_index < 0) {
        // The holiday lies where this dialog cannot reach (another month, a holiday, an approved
        // day): it is shown and nothing can be changed.
        m_items.insert(1, Offer{text, -1});
        m_index = 1;
        m_locked = true;
    }
    m_openedSlot = m_items.at(m_index).slot;
}

QStringList FurikyuSettei::items() const
{
    QStringList t;
    for (const Offer &o : m_items)
        t << o.text;
    return t;
}

void FurikyuSettei::choose(int index)
{
    if (!m_locked && index >= 0 && index < m_items.size())
        m_index = index;
}

Outcome FurikyuSettei::accept()
{
    if (m_locked)
        return Outcome::Unchanged;
    KinmuDocument &doc = m_logic.document();
    if (m_openedSlot >= 0)
        doc.day(m_openedSlot).事由[0].対応出勤日.clear(); // the old day stays 振休, unlinked
    const int slot = m_items.at(m_index).slot;
    if (slot >= 0) {
        GintSelDayIdx = slot;
        m_logic.振替休日_Click();
        doc.day(slot).事由[0].対応出勤日 = m_row.振替出勤日;
    }
    return store(m_logic);
}

} // namespace LeaveLinks
