#include "core/cado.h"
#include "core/clock.h"
#include "core/haita.h"
#include "core/lockorder.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "core/transaction.h"
#include "review/kinmulist.h"
#include "rules/kinmu_tables.h"
#include "rules/storage/kinmu_storage.h"
#include <QSet>
#include <utility>
#include <vector>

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
    if (!mayApprove(e)) {
        MsgBox::resetPointer();
        MsgBox::show(refusedText(), QStringLiteral("権限不足"), MsgBox::Warning);
        return {Outcome::Refused, {}};
    }
    const QString shainBng = e.shainBng();
    const bool create = !e.stored();
    Haita::ScreenRow haita(kGamen);
    const Haita::ScreenRow::Access access = haita.take(shainBng + MstrNenGetudo, true);
    if (!access.editable) // no holder: the database takes no writes
        return {Outcome::Held, access.holder.isEmpty() ? Haita::notWritable() : access.holder};
    const Outcome o = approveOne(row, index);
    haita.release();
    // A created month may move the employee in the order: the list is read again.
    if (o == Outcome::Written && create)
        reload();
    return {o, {}};
}

namespace {

// Months per transaction of a bulk run. Each month has a savepoint of its own (two levels, the
// store's and its rows'), so one that fails is undone alone and the others of its transaction are
// kept. The server follows 64 written savepoints of a transaction cheaply and looks every one up
// past that, which doubled the whole run: twenty months stay well below it.
constexpr qsizetype kMonthsPerTransaction = 20;

QString lostRunText(int written)
{
    return QStringLiteral("データベースとの接続が切れたため、一括設定を中止しました。中止までに %1 件の月を設定しました。\r\n"
                          "次の操作で接続し直します。")
        .arg(written);
}

// A transaction of the run that could not be begun or kept (the file locked by another user's
// write past the wait, the disk full): the next would fare no better.
QString refusedRunText(const QString &failure, int written)
{
    return failure + QStringLiteral("\r\n一括設定を中止しました。中止までに %1 件の月を設定しました。").arg(written);
}

// The boxes of a stretch of work, held back until its transaction is over: none waits on the
// user while other users wait on the open transaction, and the many a lost connection raises can
// be dropped for one.
class HeldMessages
{
public:
    HeldMessages() : m_user(MsgBox::currentHandler())
    {
        MsgBox::setHandler([this](const MsgBox::Request &r) {
            m_held.push_back(r);
            return MsgBox::AnsOk;
        });
    }
    ~HeldMessages() { MsgBox::setHandler(m_user); }
    HeldMessages(const HeldMessages &) = delete;
    HeldMessages &operator=(const HeldMessages &) = delete;

    void add(const QString &text, const QString &title) { m_held.push_back({text, title, MsgBox::Warning, MsgBox::Ok, false, {}}); }
    // Gives the seam back to the user and shows what was held, in order.
    void show()
    {
        MsgBox::setHandler(m_user);
        for (const MsgBox::Request &r : std::exchange(m_held, {}))
            MsgBox::show(r.text, r.title, r.icon, r.buttons, r.defaultNo);
    }

private:
    MsgBox::Handler m_user;
    std::vector<MsgBox::Request> m_held;
};

struct FreshMonth
{
    KinmuDays days;
    GtypKinmuMonth month;
};

} // namespace

void KinmuList::cmdIkkatuSet_Click(const QString &from, const QString &to, int index)
{
    if ((index != 0 && index != 1) || !mayApprove() || !GobjCADO)
        return;
    // The elements change as the run goes on but keep their places until its end: the rows of
    // the run are found once, in list order.
    QList<int> todo;
    QStringList keys;
    for (int r = 0; r < MtypKinmuList.size(); ++r) {
        const KinmuListEntry &p = MtypKinmuList.at(r);
        const QString &bng = p.shainBng();
        if (bng < from || bng > to || nothingToDo(p, index, periodDays(p.month.締日)))
            continue;
        if (!mayApprove(p)) {
            MsgBox::resetPointer();
            MsgBox::show(refusedText(p), QStringLiteral("権限不足"), MsgBox::Warning);
            continue;
        }
        todo << r;
        keys << bng + MstrNenGetudo;
    }
    if (todo.isEmpty())
        return;
    // The months of the run are held from its start to its end, all taken in one write.
    Haita::ScreenRow haita(kGamen);
    const QHash<QString, QString> held = haita.takeMany(keys);
    int written = 0;
    bool created = false;
    QString ended;
    for (qsizetype k = 0; k < todo.size() && ended.isEmpty(); k += kMonthsPerTransaction)
        ended = approveBatch(todo.mid(k, kMonthsPerTransaction), held, index, written, created);
    if (!ended.isEmpty()) {
        {
            // Given up if the database lets us; what it says otherwise is in the one box below.
            HeldMessages dropped;
            haita.release();
        }
        MsgBox::resetPointer();
        MsgBox::show(ended, QStringLiteral("ｴﾗｰ"), MsgBox::Warning);
        return;
    }
    haita.release();
    if (created)
        reload();
}

QString KinmuList::approveBatch(const QList<int> &rows, const QHash<QString, QString> &held, int index, int &written,
                                bool &created)
{
    CADO &db = *GobjCADO;
    HeldMessages boxes;
    // The months never stored are made from one calendar per closing day and pattern, but for
    // one another user stored after the list was read: it is made from its stored days.
    QStringList fresh;
    for (int r : rows) {
        const KinmuListEntry &e = MtypKinmuList.at(r);
        if (!e.stored() && !held.contains(e.shainBng() + MstrNenGetudo))
            fresh << e.shainBng();
    }
    QSet<QString> storedMeanwhile;
    if (!fresh.isEmpty()) {
        QString sql = QStringLiteral("select distinct 社員番号 from 勤務表日別 where 会社コード = ? and 年月度 = ? and 社員番号 in (");
        QVariantList params{GstrKaishaCd, MstrNenGetudo};
        for (const QString &bng : std::as_const(fresh)) {
            sql += params.size() > 2 ? QStringLiteral(", ?") : QStringLiteral("?");
            params << bng;
        }
        ResultTable t;
        const int n = db.GfnclngGetData(sql + u')', params, t);
        if (n < 0 && db.lastWasConnectionLost())
            return lostRunText(written);
        if (n < 0)
            storedMeanwhile = QSet<QString>(fresh.cbegin(), fresh.cend()); // each reads its own
        for (int r = 0; r < n; ++r)
            storedMeanwhile.insert(t.text(0, r));
    }
    QHash<QString, FreshMonth> calendars;
    const auto calendarOf = [&](const KinmuListEntry &e) -> const FreshMonth * {
        const QString key = QString::number(e.month.締日) + u'|' + e.休日パターンコード + u'|' + e.heijitsuTaikeiCd + u'|'
                            + e.kyujitsuTaikeiCd;
        auto it = calendars.find(key);
        if (it == calendars.end()) {
            KyujitsuKinds kinds{};
            std::array<qint32, 9> colours{};
            GsubGetKyujitsuPattern(e.休日パターンコード, colours, kinds);
            FreshMonth f;
            // No employee number: the period's calendar, read for nobody's stored days.
            if (GfnclngGetKinmuHyo(QString(), MstrNenGetudo, e.month.締日, e.休日パターンコード, f.days, f.month, kinds,
                                   e.heijitsuTaikeiCd, e.kyujitsuTaikeiCd)
                <= 0)
                return nullptr;
            it = calendars.insert(key, f);
        }
        return &*it;
    };
    // The elements as they were: put back when the transaction is not kept.
    QList<KinmuListEntry> before;
    before.reserve(rows.size());
    for (int r : rows)
        before << MtypKinmuList.at(r);
    const auto totals = MlngTotal;
    int done = 0;
    bool made = false, lost = false, kept = false;
    QString failure;
    {
        // Silent: a begin or commit refused ends the run with one message of its own.
        Transaction tx(db, Transaction::Failures::Silent, Transaction::Inner::Undoable);
        if (tx.isOpen()) {
            for (int r : rows) {
                const KinmuListEntry &e = MtypKinmuList.at(r);
                const QString holder = held.value(e.shainBng() + MstrNenGetudo);
                if (!holder.isEmpty()) {
                    boxes.add(heldText(e, holder), QStringLiteral("更新不可"));
                } else {
                    const bool create = !e.stored();
                    const FreshMonth *f = create && !storedMeanwhile.contains(e.shainBng()) ? calendarOf(e) : nullptr;
                    const Outcome o = approveOne(r, index, f ? &f->days : nullptr, f ? &f->month : nullptr);
                    if (o == Outcome::Written) {
                        ++done;
                        made = made || create;
                    } else if (o == Outcome::Failed && db.lastWasConnectionLost()) {
                        lost = true;
                        break;
                    }
                }
            }
            kept = !lost && tx.commit();
        }
        if (!kept) {
            lost = lost || db.lastWasConnectionLost();
            failure = db.failureText();
        }
    }
    if (!kept) {
        for (qsizetype i = 0; i < rows.size(); ++i)
            MtypKinmuList[rows.at(i)] = before.at(i);
        MlngTotal = totals;
        return lost ? lostRunText(written) : refusedRunText(failure, written);
    }
    written += done;
    created = created || made;
    boxes.show();
    if (onBulkStep)
        onBulkStep();
    return {};
}

KinmuList::Outcome KinmuList::approveOne(int row, int index, const KinmuDays *freshDays,
                                         const GtypKinmuMonth *freshMonth)
{
    if (!MtypKinmuList.at(row).stored())
        return makeMonth(row, index, freshDays, freshMonth) ? Outcome::Written : Outcome::Failed;
    return MsubSetShonin(row, index);
}

bool KinmuList::MsubMakeKinmuHyo(int row, int index) { return makeMonth(row, index, nullptr, nullptr); }

bool KinmuList::makeMonth(int row, int index, const KinmuDays *freshDays, const GtypKinmuMonth *freshMonth)
{
    KinmuListEntry &e = MtypKinmuList[row];
    KinmuDays days, stored;
    GtypKinmuMonth month;
    if (freshDays && freshMonth) {
        days = *freshDays;
        month = *freshMonth;
        month.社員番号 = e.shainBng();
        for (GtypKinmuDay &d : days)
            if (!d.isSpare())
                d.社員番号 = e.shainBng();
    } else {
        KyujitsuKinds kinds{};
        std::array<qint32, 9> colours{};
        GsubGetKyujitsuPattern(e.休日パターンコード, colours, kinds);
        if (GfnclngGetKinmuHyo(e.shainBng(), MstrNenGetudo, e.month.締日, e.休日パターンコード, days, month, kinds,
                               e.heijitsuTaikeiCd, e.kyujitsuTaikeiCd)
            <= 0)
            return false;
    }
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
        // The employee first, as every writer of his month does: a work sheet stored meanwhile
        // takes this approval whole or is wholly before it. An employee or month that another
        // user deleted or renumbered since the list was read has no row to mark: a statement
        // that ran and marked nothing writes nothing, and says why.
        bool gone = false;
        const auto marked = [&](bool ran) {
            gone = ran && db.lastRowsAffected() == 0;
            return ran && !gone;
        };
        bool ok = holdEmployee(db, e.shainBng());
        gone = !ok && db.lastErrorText().isEmpty();
        ok = ok
             && marked(db.GfncblnExecute(QStringLiteral("update 勤務表日別 set 承認未承認フラグ = ? where 会社コード = ?"
                                                        " and 社員番号 = ? and 年月度 = ?"),
                                         QVariantList{index == 1 ? 1 : 0} + key, true))
             && marked(db.GfncblnExecute(QStringLiteral("update 勤務表月度別 set 未承認日数 = ?, 最終更新日時 = ?"
                                                        " where 会社コード = ? and 社員番号 = ? and 年月度 = ?"),
                                         QVariantList{mishonin, now.toString(QStringLiteral("yyyy/MM/dd  hh:mm:ss"))}
                                             + key,
                                         true))
             && GfncblnUpdateSagyoMishonin(after);
        if (!ok || !tx.commit()) {
            tx.rollback();
            if (gone) {
                MsgBox::resetPointer();
                MsgBox::show(QStringLiteral("勤務データ ") + e.shainBng() + QStringLiteral("：") + e.氏名
                                 + QStringLiteral(" は他のユーザーによって削除されています。"),
                             QStringLiteral("更新不可"), MsgBox::Warning);
            } else {
                reportFailure();
            }
            return Outcome::Failed;
        }
    }
    addTotals(e, -1);
    e.month = after;
    e.最終更新日時 = now.toString(QStringLiteral("MM/dd  hh:mm:ss"));
    addTotals(e, 1);
    return Outcome::Written;
}
