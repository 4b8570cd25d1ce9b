/*
 * Builds the choice lists for a day's two reason slots from the reason table GtypJiyuu and carries
 * out a choice on the day record. Apart from the kind index in m_kind, the lists are rebuilt from
 * the record at each call, so a list index holds just until the record changes. chooseKind,
 * chooseReason and chooseDetail check a choice against the current lists; the apply methods behind
 * them write without asking whether the day may be edited. applyReason clears the slot, copies the
 * reason, tries its first detail, runs applyRules and then recomputes the month.
 */
#include "core/msgbox.h"
#include "rules/kinmu_tables.h"
#include "timesheet/dialog/shosai_logic.h"
#include "timesheet/jiyuu_names.h"
#include <QScopedValueRollback>
#include <QSet>

// The two reason slots of the shown day: the cascading kind, reason and detail lists, and what
// choosing a reason does to the balances, the times, the work pattern and reason 2.

using namespace JiyuuNames;

namespace {

// These texts double as keys: a choice comes back as item text and is matched by building the same
// text from the table again, so lists and lookups must share one format.
QString reasonText(const GtypJiyuuRec &r) { return r.事由コード + QStringLiteral("：") + r.事由名称; }
QString detailText(const GtypJiyuuRec &r) { return r.事由詳細コード + QStringLiteral("：") + r.事由詳細名称; }
QString slotText(const KinmuJiyu &s)
{
    // An empty slot gives an empty text rather than a lone separator, so callers can test it with
    // isEmpty().
    return s.事由コード.isEmpty() ? QString() : s.事由コード + QStringLiteral("：") + s.事由名称;
}

// The kind a reason of this 事由区分 belongs to.
QString kindOf(const QString &kubun)
{
    if (kubun.isEmpty())
        return QString();
    if (kubun == u"0")
        return k平日勤務;
    if (kubun == u"1")
        return k平日休暇;
    return k休日事由;
}

bool kindMatches(const QString &kind, const QString &kubun)
{
    if (kind == k平日勤務)
        return kubun == u"0";
    if (kind == k平日休暇)
        return kubun == u"1";
    // This is a text comparison: "3" matches, while an empty 事由区分 sorts before "2" and fits no
    // kind.
    return kind == k休日事由 && kubun >= u"2";
}

} // namespace

QStringList ShosaiLogic::kindItems(int slot) const
{
    // m_kind stores positions in this list, 0 being the blank kind, so a change of order changes
    // what a stored index means.
    QStringList items = holiday() ? QStringList{QString(), k休日事由} : QStringList{QString(), k平日勤務, k平日休暇};
    // A reason stored before the day changed its kind of day is still shown as it is.
    const QString stored = kindOf(day().事由.at(size_t(slot)).事由区分);
    if (!stored.isEmpty() && !items.contains(stored))
        items << stored;
    return items;
}

QString ShosaiLogic::kindName(int slot) const
{
    const int k = m_kind.at(size_t(slot));
    const QStringList items = kindItems(slot);
    // An appended kind leaves the list when its reason is cleared, so an index past the end reads
    // as no kind, just like -1.
    return k >= 0 && k < items.size() ? items.at(k) : QString();
}

void ShosaiLogic::deriveKinds()
{
    for (int slot = 0; slot < 2; ++slot) {
        const QStringList items = kindItems(slot);
        const QString stored = kindOf(day().事由.at(size_t(slot)).事由区分);
        // On a weekday, a reason with 事由区分 "1" gives 2 and an empty slot gives -1. A stored kind
        // is found in any case, because kindItems appends it when it is lacking.
        int k = stored.isEmpty() ? -1 : int(items.indexOf(stored));
        // Reason 1 of a holiday is always a holiday reason; its kind cannot be chosen.
        if (k < 0 && slot == 0 && holiday())
            k = int(items.indexOf(k休日事由));
        m_kind[size_t(slot)] = k;
    }
}

bool ShosaiLogic::kindLocked(int slot) const { return slot == 0 && holiday(); }

bool ShosaiLogic::kindEnabled(int slot) const
{
    return editable() && (slot == 0 || reason2Allowed(day().事由[0].事由略称));
}

QList<ShosaiLogic::Item> ShosaiLogic::reasonItems(int slot) const
{
    QList<Item> list;
    QString kind = kindName(slot);
    // Reason 1 of a holiday gets the holiday reasons even without a chosen kind, and no empty
    // item, so chooseReason cannot blank it there.
    const bool holidayList = slot == 0 && holiday() && (kind.isEmpty() || kind == k休日事由);
    if (holidayList)
        kind = k休日事由;
    if (kind.isEmpty()) {
        // The blank kind (0) offers one empty item; with no kind chosen (-1) nothing is offered
        // here.
        if (m_kind.at(size_t(slot)) == 0)
            list << Item{};
    } else {
        if (!holidayList)
            list << Item{};
        const QString other = slot == 1 ? slotText(day().事由[0]) : QString();
        QSet<QString> seen;
        for (const GtypJiyuuRec &r : std::as_const(GtypJiyuu)) {
            // A reason may have several records, one for each detail; the first one that fits the
            // kind stands for them all.
            if (seen.contains(r.事由コード) || !kindMatches(kind, r.事由区分))
                continue;
            seen.insert(r.事由コード);
            const QString text = reasonText(r);
            if (slot == 1 && !other.isEmpty()) {
                // Once reason 1 is set, a holiday reason 2 can only repeat it, while a weekday
                // reason 2 must differ from it and not be excluded.
                if (kind == k休日事由 ? text != other : (excludedFromReason2(r.事由略称) || text == other))
                    continue;
            }
            list << Item{text, JiyuuNames::reasonColor(r.事由区分)};
        }
    }
    const KinmuJiyu &s = day().事由.at(size_t(slot));
    const QString own = slotText(s);
    // The slot's own reason stays listed even if the filters drop it; otherwise reasonIndex could
    // not find it.
    if (!own.isEmpty() && std::none_of(list.cbegin(), list.cend(), [&](const Item &i) { return i.text == own; }))
        list << Item{own, JiyuuNames::reasonColor(s.事由区分)};
    return list;
}

int ShosaiLogic::reasonIndex(int slot) const
{
    const QString own = slotText(day().事由.at(size_t(slot)));
    if (own.isEmpty())
        return -1;
    const QList<Item> items = reasonItems(slot);
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).text == own)
            return i;
    return -1;
}

bool ShosaiLogic::reasonEnabled(int slot) const
{
    return slot == 0 ? editable() : kindEnabled(1) && m_kind[1] >= 0;
}

int ShosaiLogic::reasonColor(int slot) const { return JiyuuNames::reasonColor(day().事由.at(size_t(slot)).事由区分); }

QStringList ShosaiLogic::detailItems(int slot) const
{
    QStringList items;
    const QString code = day().事由.at(size_t(slot)).事由コード;
    if (code.isEmpty())
        return items;
    for (const GtypJiyuuRec &r : std::as_const(GtypJiyuu)) {
        if (r.事由コード != code)
            continue;
        // A record with a 休日区分 counts only on days of that same class, so one with 2 is left out
        // on a day with 1. A record without one needs a detail code.
        if (r.休日区分 > 0 ? r.休日区分 == day().休日区分 : !r.事由詳細コード.isEmpty())
            items << detailText(r);
    }
    return items;
}

int ShosaiLogic::detailIndex(int slot) const
{
    const KinmuJiyu &s = day().事由.at(size_t(slot));
    if (s.事由詳細コード.isEmpty())
        return -1;
    return int(detailItems(slot).indexOf(s.事由詳細コード + QStringLiteral("：") + s.事由詳細名称));
}

bool ShosaiLogic::detailEnabled(int slot) const { return reasonEnabled(slot) && !detailItems(slot).isEmpty(); }

bool ShosaiLogic::linkArmed(int slot) const { return editable() && linkable(day().事由.at(size_t(slot)).事由略称); }

void ShosaiLogic::clearSlot(int slot) { GsubClearJiyu(cur(), slot, MintYuukyuZan, MintHanKyuZan); }

void ShosaiLogic::chooseKind(int slot, int index)
{
    // Choosing the current kind again must do nothing, since applyKind would wipe the reason.
    if (slot < 0 || slot > 1 || !kindEnabled(slot) || kindLocked(slot) || index < 0
        || index >= kindItems(slot).size() || index == m_kind[size_t(slot)])
        return;
    applyKind(slot, index);
}

void ShosaiLogic::applyKind(int slot, int index)
{
    clearSlot(slot);
    m_kind[size_t(slot)] = index;
    if (slot == 0) {
        // What reason 2 may be depends on reason 1, so it is dropped along with it.
        clearSlot(1);
        m_kind[1] = -1;
    }
    MsubSetKinmuTime();
}

void ShosaiLogic::chooseReason(int slot, const QString &itemText)
{
    if (slot < 0 || slot > 1 || !reasonEnabled(slot))
        return;
    const QList<Item> items = reasonItems(slot);
    if (std::none_of(items.cbegin(), items.cend(), [&](const Item &i) { return i.text == itemText; }))
        return;
    // Applying the same reason again would clear the slot and run its rules anew, losing the
    // chosen detail and link.
    if (!itemText.isEmpty() && itemText == slotText(day().事由.at(size_t(slot))))
        return;
    applyReason(slot, itemText);
}

void ShosaiLogic::applyReason(int slot, const QString &itemText)
{
    // Clearing comes first because it is handed both balances, which applyRules tests afterwards.
    clearSlot(slot);
    KinmuJiyu &s = cur().事由.at(size_t(slot));
    for (const GtypJiyuuRec &r : std::as_const(GtypJiyuu)) {
        if (!itemText.isEmpty() && reasonText(r) == itemText) {
            // The kind is taken from the first character of the code: "109" stores "1", which
            // kindOf reads as 平日休暇.
            s.事由区分 = r.事由コード.left(1);
            s.事由コード = r.事由コード;
            s.事由名称 = r.事由名称;
            s.事由略称 = r.事由略称;
            break;
        }
    }
    // The reason is already in the slot, so kindItems contains its kind and the index is found.
    if (m_kind[size_t(slot)] < 0 && !s.事由コード.isEmpty())
        m_kind[size_t(slot)] = int(kindItems(slot).indexOf(kindOf(s.事由区分)));
    const QStringList details = detailItems(slot);
    if (!details.isEmpty())
        applyDetail(slot, details.first());
    const QString name = s.事由略称;
    if (!applyRules(slot, name)) {
        // Nothing was taken, so nothing is given back.
        cur().事由.at(size_t(slot)) = KinmuJiyu{};
        // With an empty text no leave rule applies, so this second pass recomputes the day without
        // a reason and goes no deeper.
        applyReason(slot, QString());
        return;
    }
    if (!linkable(name))
        cur().事由.at(size_t(slot)).対応出勤日.clear();
    // m_hold is back to its former value here, so this recomputation can apply the automatic
    // reasons.
    MsubSetKinmuTime();
    // A whole-day reason 1 leaves no room for reason 2.
    if (slot == 0 && !reason2Allowed(cur().事由[0].事由略称)) {
        clearSlot(1);
        m_kind[1] = -1;
    }
}

// The pattern switch and the rule of the reason chosen. The recomputations they cause run
// without the automatic reasons: the day is only half set up (a substitute holiday still has the
// clock times it is about to lose), and the reasons follow once, from the finished day. False when
// the balance refuses the leave.
bool ShosaiLogic::applyRules(int slot, const QString &name)
{
    const QScopedValueRollback<bool> hold(m_hold, true);
    // A holiday reason moves the day between the employee's weekday and holiday patterns.
    const QString code = cur().勤務体系コード;
    // The switch comes before the times are entered, so that 休出 and 振出 read theirs from the new
    // pattern. A day on a pattern other than the employee's two keeps it.
    if ((name == k休出 || name == k休日 || name == k振休) && code == heijitsuTaikeiCode)
        choosePatternCode(kyujitsuTaikeiCode);
    else if (name == k振出 && code == kyujitsuTaikeiCode)
        choosePatternCode(heijitsuTaikeiCode);

    if (name == k有休 || name == k前有 || name == k後有) {
        const bool whole = name == k有休;
        // Both half-day leaves draw on one balance: with MintHanKyuZan at 1, 前有 takes it to 0 and
        // a following 後有 is refused. The reference makes the decrement below reach the member.
        int &balance = whole ? MintYuukyuZan : MintHanKyuZan;
        if (balance <= 0) {
            MsgBox::show(whole ? QStringLiteral("有休の残日数が０のため、追加できません。")
                               : QStringLiteral("半有休の残日数が０のため、追加できません。"),
                         whole ? QStringLiteral("有休残日数無") : QStringLiteral("半有休残日数無"), MsgBox::Warning,
                         MsgBox::Ok);
            return false;
        }
        --balance;
        if (whole)
            MsubClearTime();
        else if (name == k前有)
            enterTime(Shukkin, patternText(&KinmuTaikei::昼休憩終了時刻));
        else
            enterTime(Taikin, patternText(&KinmuTaikei::昼休憩開始時刻));
    } else if (name == k代休) {
        // Compensatory leave records the minutes it uses: the pattern's full working time here,
        // its morning or afternoon share for 前代 and 後代.
        cur().事由.at(size_t(slot)).代休時間 = qint16(patternMinutes(&KinmuTaikei::所定勤務時間));
        MsubClearTime();
    } else if (name == k前代) {
        cur().事由.at(size_t(slot)).代休時間 = qint16(patternMinutes(&KinmuTaikei::午前半有休時間));
        enterTime(Shukkin, patternText(&KinmuTaikei::昼休憩終了時刻));
    } else if (name == k後代) {
        cur().事由.at(size_t(slot)).代休時間 = qint16(patternMinutes(&KinmuTaikei::午後半有休時間));
        enterTime(Taikin, patternText(&KinmuTaikei::昼休憩開始時刻));
    } else if (name == k休日 || name == k欠勤 || name == k特休 || name == k振休) {
        MsubClearTime();
    } else if (name == k休出 || name == k振出) {
        // Scheduled times are filled in only when both boxes are empty, so a time already entered
        // is kept.
        if (cur().出勤時刻 == kEmptyTime && cur().退勤時刻 == kEmptyTime) {
            enterTime(Shukkin, patternText(&KinmuTaikei::所定出勤時刻));
            enterTime(Taikin, patternText(&KinmuTaikei::所定退勤時刻));
        }
    }
    return true;
}

bool ShosaiLogic::chooseDetail(int slot, const QString &itemText)
{
    if (slot < 0 || slot > 1 || !detailEnabled(slot))
        return false;
    return applyDetail(slot, itemText);
}

bool ShosaiLogic::applyDetail(int slot, const QString &itemText)
{
    if (!detailItems(slot).contains(itemText))
        return false;
    const GtypKinmuDay &d = day();
    // The minutes are those in the record at the time of the call. applyReason gets here before
    // its own recomputation, so its first detail can be refused and the slot left without one.
    if ((d.遅刻時間 == 0 && itemText.contains(k遅刻)) || (d.早退時間 == 0 && itemText.contains(k早退)))
        return false;
    KinmuJiyu &s = cur().事由.at(size_t(slot));
    for (const GtypJiyuuRec &r : std::as_const(GtypJiyuu)) {
        // The code is compared too, because another reason may have a detail with the same text.
        if (r.事由コード == s.事由コード && detailText(r) == itemText) {
            s.事由詳細コード = r.事由詳細コード;
            s.事由詳細名称 = r.事由詳細名称;
            s.事由詳細略称 = r.事由詳細略称;
            return true;
        }
    }
    return false;
}

bool ShosaiLogic::chooseByName(int slot, const QString &shortName, const QString &detailShortName)
{
    QString text;
    // Only reasons the slot lists now can be found, so a weekday slot without a chosen kind offers
    // no more than the reason it already holds.
    for (const Item &i : reasonItems(slot)) {
        for (const GtypJiyuuRec &r : std::as_const(GtypJiyuu)) {
            if (r.事由略称 == shortName && reasonText(r) == i.text) {
                text = i.text;
                break;
            }
        }
        if (!text.isEmpty())
            break;
    }
    if (text.isEmpty())
        return false;
    // A reason already in place is not applied again, so no leave is taken twice.
    if (text != slotText(day().事由.at(size_t(slot))))
        applyReason(slot, text);
    if (detailShortName.isEmpty())
        return true;
    const KinmuJiyu &s = day().事由.at(size_t(slot));
    if (s.事由詳細略称 == detailShortName)
        return true;
    for (const GtypJiyuuRec &r : std::as_const(GtypJiyuu)) {
        if (r.事由コード == s.事由コード && r.事由詳細略称 == detailShortName && detailItems(slot).contains(detailText(r)))
            return applyDetail(slot, detailText(r));
    }
    // A detail that is not listed does not count as failure; the slot keeps the detail it has.
    return true;
}

void ShosaiLogic::setLink(int slot, const QString &text)
{
    // A substitute holiday (109) takes no link in slot 1, the same rule by which taiouRequest
    // refuses to open its list.
    if (slot < 0 || slot > 1 || !linkArmed(slot) || (slot == 1 && day().事由[1].事由コード == u"109"))
        return;
    cur().事由.at(size_t(slot)).対応出勤日 = text;
}

bool ShosaiLogic::clearLink(int slot)
{
    // Unlike setLink, this does not exclude 109 in slot 1, so a link stored there can still be
    // removed.
    if (slot < 0 || slot > 1 || !linkArmed(slot))
        return false;
    KinmuJiyu &s = cur().事由.at(size_t(slot));
    if (s.対応出勤日.isEmpty())
        return false;
    if (MsgBox::show(QStringLiteral("対応出勤日 「") + s.対応出勤日 + QStringLiteral("」をクリアします。") + u'\r'
                         + QStringLiteral("よろしいですか？"),
                     QStringLiteral("クリア確認"), MsgBox::Question, MsgBox::YesNo)
        == MsgBox::AnsNo)
        return false;
    s.対応出勤日.clear();
    s.代休時間 = 0;
    return true;
}
