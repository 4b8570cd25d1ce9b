#include "core/cado.h"
#include "core/clock.h"
#include "core/haita.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "core/transaction.h"
#include "review/kinmulist.h"
#include "rules/kinmu_tables.h"
#include "rules/storage/kinmu_storage.h"

// Approval of months from the list. Every approval runs in one transaction (a created month
// together with its approval), under the month's exclusive-use row, taken before it and given
// up after it; the list's element changes only once the transaction is committed.

namespace {

const QString kFailed = QStringLiteral("勤務データの格納に失敗しました。変更は無効になります。");

void reportFailure()
{
    MsgBox::resetPointer();
    MsgBox::show(kFailed, QStringLiteral("格納失敗"), MsgBox::Warning);
}

} // namespace

QString KinmuList::heldText(const QString &holder)
{
    return QStringLiteral("「") + holder + QStringLiteral("」が使用中のため、更新できません。");
}

QString KinmuList::heldText(const KinmuListEntry &e, const QString &holder)
{
    return QStringLiteral("勤務データ ") + e.shainBng() + QStringLiteral("：") + e.氏名 + QStringLiteral(" は")
           + heldText(holder);
}

QString KinmuList::takeHaita(const QString &shainBng) { return GfncstrSetHaita(kGamen, shainBng + MstrNenGetudo); }

namespace {

// Nothing to write: 済 on an approved month, 未 on a month whose days are all unapproved, and 未
// on an employee without a stored month (there are no days to mark; no month is made for it).
bool nothingToDo(const KinmuListEntry &e, int index, int days)
{
    if (index == 1)
        return e.approved();
    return !e.stored() || e.month.未承認日数 == days;
}

} // namespace

KinmuList::Result KinmuList::cmbShonin_Click(int row, int index)
{
    if (row < 0 || row >= MtypKinmuList.size() || (index != 0 && index != 1) || !mayApprove())
        return {};
    const KinmuListEntry &e = MtypKinmuList.at(row);
    if (nothingToDo(e, index, periodDays(e.month.締日)))
        return {};
    const QString shainBng = e.shainBng();
    const bool create = !e.stored();
    const QString holder = takeHaita(shainBng);
    if (!holder.isEmpty())
        return {Outcome::Held, holder};
    const Outcome o = approveOne(row, index);
    GsubDeleteHaita(kGamen);
    // A created month may move the employee in the order: the list is read again.
    if (o == Outcome::Written && create)
        reload();
    return {o, {}};
}

void KinmuList::cmdIkkatuSet_Click(const QString &from, const QString &to, int index)
{
    if ((index != 0 && index != 1) || !mayApprove() || !GobjCADO)
        return;
    // Over a copy, in list order: the elements themselves change as the run goes on.
    const QList<KinmuListEntry> copy = MtypKinmuList;
    QList<const KinmuListEntry *> todo;
    QStringList keys;
    for (const KinmuListEntry &p : copy) {
        const QString &bng = p.shainBng();
        if (bng < from || bng > to || nothingToDo(p, index, periodDays(p.month.締日)))
            continue;
        todo << &p;
        keys << bng + MstrNenGetudo;
    }
    if (todo.isEmpty())
        return;
    // The months of the run are held from its start to its end, all taken in one write.
    const QHash<QString, QString> held =
        Haita::takeMany(*GobjCADO, {GstrKaishaCd, GstrShainBng, GstrShainName}, kGamen, keys);
    bool created = false;
    for (const KinmuListEntry *p : std::as_const(todo)) {
        const QString holder = held.value(p->shainBng() + MstrNenGetudo);
        if (!holder.isEmpty()) {
            MsgBox::resetPointer();
            MsgBox::show(heldText(*p, holder), QStringLiteral("更新不可"), MsgBox::Warning);
            if (onBulkStep)
                onBulkStep();
            continue;
        }
        const int row = rowOf(p->shainBng());
        const bool create = !MtypKinmuList.at(row).stored();
        if (approveOne(row, index) == Outcome::Written && create)
            created = true;
    }
    GsubDeleteHaita(kGamen);
    if (created)
        reload();
}

KinmuList::Outcome KinmuList::approveOne(int row, int index)
{
    if (!MtypKinmuList.at(row).stored())
        return MsubMakeKinmuHyo(row, index) ? Outcome::Written : Outcome::Failed;
    return MsubSetShonin(row, index);
}

bool KinmuList::MsubMakeKinmuHyo(int row, int index)
{
    KinmuListEntry &e = MtypKinmuList[row];
    KyujitsuKinds kinds{};
    std::array<qint32, 9> colours{};
    GsubGetKyujitsuPattern(e.休日パターンコード, colours, kinds);
    KinmuDays days, stored;
    GtypKinmuMonth month;
    if (GfnclngGetKinmuHyo(e.shainBng(), MstrNenGetudo, e.month.締日, e.休日パターンコード, days, month, kinds,
                           e.heijitsuTaikeiCd, e.kyujitsuTaikeiCd)
        <= 0)
        return false;
    // The month is made approved (or not) as it is stored: one store, one transaction.
    for (GtypKinmuDay &d : days)
        if (!d.isSpare())
            d.承認未承認フラグ = qint16(index == 1 ? 1 : 0);
    YukyuCounters noBalance;
    noBalance.read = false; // a month made empty takes no leave: the balance stays as it is
    const QDateTime now = Clock::now();
    if (!storeKinmuMonth(days, month, stored, noBalance))
        return false; // reported by the store
    addTotals(e, -1);
    e.month = month;
    e.最終更新日時 = now.toString(QStringLiteral("MM/dd  hh:mm:ss"));
    addTotals(e, 1);
    return true;
}

KinmuList::Outcome KinmuList::MsubSetShonin(int row, int index)
{
    KinmuListEntry &e = MtypKinmuList[row];
    const int days = periodDays(e.month.締日);
    if (nothingToDo(e, index, days))
        return Outcome::Unchanged;
    if (!GobjCADO)
        return Outcome::Failed;
    CADO &db = *GobjCADO;
    const int mishonin = index == 1 ? 0 : days;
    const QDateTime now = Clock::now();
    GtypKinmuMonth after = e.month;
    after.年月度 = MstrNenGetudo;
    after.未承認日数 = qint16(mishonin);
    {
        Transaction tx(db);
        if (!tx.isOpen())
            return Outcome::Failed;
        const QVariantList key{GstrKaishaCd, e.shainBng(), MstrNenGetudo};
        const bool ok =
            db.GfncblnExecute(QStringLiteral("update 勤務表日別 set 承認未承認フラグ = ? where 会社コード = ? and 社員番号 = ?"
                                             " and 年月度 = ?"),
                              QVariantList{index == 1 ? 1 : 0} + key, true)
            && db.GfncblnExecute(QStringLiteral("update 勤務表月度別 set 未承認日数 = ?, 最終更新日時 = ? where 会社コード = ?"
                                                " and 社員番号 = ? and 年月度 = ?"),
                                 QVariantList{mishonin, now.toString(QStringLiteral("yyyy/MM/dd  hh:mm:ss"))} + key, true)
            && GfncblnUpdateSagyoMishonin(after);
        if (!ok || !tx.commit()) {
            tx.rollback();
            reportFailure();
            return Outcome::Failed;
        }
    }
    addTotals(e, -1);
    e.month = after;
    e.最終更新日時 = now.toString(QStringLiteral("MM/dd  hh:mm:ss"));
    addTotals(e, 1);
    return Outcome::Written;
}
