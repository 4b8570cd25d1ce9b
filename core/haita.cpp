#include "core/haita.h"
#include "core/cado.h"
#include "core/msgbox.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/transaction.h"
#include <QSet>
#include <utility>

namespace Haita
{

namespace
{

std::function<void(Step)> g_hook;

void step(Step s)
{
    if (g_hook)
        g_hook(s);
}

// The rows of the key that keep `me` out: in the screens that share it, other users' rows (the
// user's own row of the other timesheet screen is no obstacle); in a screen of its own, any row.
QString holderCondition(const Holder &me, const QString &gamen, const QString &keyCode, QVariantList &params)
{
    const QStringList screens = sharedScreens(gamen);
    // The key is kept as text even where it reads like a date.
    QString where = QStringLiteral("会社コード = ? and キーコード = ?");
    params << me.kaishaCd << keyCode;
    if (screens.size() > 1) {
        QStringList marks;
        for (const QString &s : screens) {
            marks << QStringLiteral("?");
            params << s;
        }
        where += QStringLiteral(" and 画面 in (") + marks.join(QStringLiteral(", ")) + QStringLiteral(") and 使用社員番号 <> ?");
        params << me.shainBng;
    } else {
        where += QStringLiteral(" and 画面 = ?");
        params << gamen;
    }
    return where;
}

// Holders of the key, as holderCondition() names them. Sets *failed on a failed query.
QString lookUpHolder(CADO &db, const Holder &me, const QString &gamen, const QString &keyCode, bool *failed)
{
    QVariantList params;
    const QString sql = QStringLiteral("select 使用社員番号, 使用社員氏名 from 排他制御 where ")
                        + holderCondition(me, gamen, keyCode, params) + QStringLiteral(" order by 使用社員番号");
    ResultTable t;
    const int n = db.GfnclngGetData(sql, params, t);
    *failed = n < 0;
    return n > 0 ? holderText(t.text(0, 0), t.text(1, 0)) : QString();
}

// A row written inside a save's transaction would keep other users out only once that save
// commits, and vanish if it rolls back: refused (said once), the screen stays read-only.
bool refusedInsideTransaction(CADO &db)
{
    if (!db.inTransaction())
        return false;
    MsgBox::resetPointer();
    MsgBox::show(QStringLiteral("排他制御は保存処理の途中では取得できません。"), QStringLiteral("ｴﾗｰ"), MsgBox::Warning);
    return true;
}

// After a take that did not succeed: who holds the key, or the unknown holder, never the empty text.
QString heldBy(CADO &db, const Holder &me, const QString &gamen, const QString &keyCode)
{
    bool failed = false;
    const QString holder = lookUpHolder(db, me, gamen, keyCode, &failed);
    return holder.isEmpty() ? HaitaUnknownHolder() : holder;
}

// Screens sharing keys write different rows, which the key cannot hold apart: look again once
// our row is visible to everyone. Of two takers at the same moment at least the later one sees the
// other and gives way; both giving way is possible, both keeping the key is not.
QString recheck(CADO &db, const Holder &me, const QString &gamen, const QString &keyCode)
{
    if (sharedScreens(gamen).size() < 2)
        return QString();
    step(Step::BeforeRecheck);
    bool failed = false;
    const QString rival = lookUpHolder(db, me, gamen, keyCode, &failed);
    if (!failed && rival.isEmpty())
        return QString();
    db.GfncblnExecute(QStringLiteral("delete from 排他制御 where 会社コード = ? and 画面 = ? and キーコード = ?"
                                     " and 使用社員番号 = ?"),
                      {me.kaishaCd, gamen, keyCode, me.shainBng}, true);
    return rival.isEmpty() ? HaitaUnknownHolder() : rival;
}

} // namespace

QString notWritable()
{
    return QStringLiteral("（読み取り専用）");
}

QString readOnlyMark()
{
    return QStringLiteral("　") + notWritable();
}

QString heldMark(const QString &holder)
{
    if (holder == notWritable())
        return readOnlyMark();
    return QStringLiteral("　「") + holder + QStringLiteral("」使用中");
}

void setStepHook(std::function<void(Step)> hook)
{
    g_hook = std::move(hook);
}

QString holderText(const QString &shainBng, const QString &shainName)
{
    return shainBng + QStringLiteral("：") + shainName;
}

QStringList sharedScreens(const QString &gamen)
{
    // 詳細設定 holds a month only when the schedule list opens the day dialog: its own row, so
    // that the user's timesheet row of the same month stays while the dialog is open.
    static const QStringList timesheets{QStringLiteral("勤務表"), QStringLiteral("勤務表詳細"), QStringLiteral("詳細設定")};
    return timesheets.contains(gamen) ? timesheets : QStringList{gamen};
}

namespace
{

// The user's rows of the screen (all his rows of the company with an empty screen).
QString releaseStatement(const Holder &me, const QString &gamen, QVariantList &params)
{
    QString sql = QStringLiteral("delete from 排他制御 where 会社コード = ? and 使用社員番号 = ?");
    params << me.kaishaCd << me.shainBng;
    if (!gamen.isEmpty()) {
        sql += QStringLiteral(" and 画面 = ?");
        params << gamen;
    }
    return sql;
}

const QString kInsertRow = QStringLiteral("insert into 排他制御 (会社コード, 画面, キーコード, 使用社員番号, 使用社員氏名)");

enum class Quick { Taken, Held, Failed };

// The previous row of the screen given up and the key taken in one transaction: four round trips
// where the steps one by one take seven. The look-up is part of the insert, which writes nothing
// while someone else holds the key. Silent: a failure undoes both, and leaves it to the steps one
// by one to try again and say what failed.
Quick releaseAndTake(CADO &db, const Holder &me, const QString &gamen, const QString &keyCode)
{
    Transaction tx(db, Transaction::Failures::Silent);
    if (!tx.isOpen())
        return Quick::Failed;
    QVariantList params;
    const QString release = releaseStatement(me, gamen, params);
    if (!db.GfncblnExecute(release, params, true))
        return Quick::Failed;
    params = {me.kaishaCd, gamen, keyCode, me.shainBng, me.shainName};
    const QString insert = kInsertRow + QStringLiteral(" select ?, ?, ?, ?, ? where not exists (select 1 from 排他制御 where ")
                           + holderCondition(me, gamen, keyCode, params) + u')';
    if (!db.GfncblnExecute(insert, params, true))
        return Quick::Failed;
    const bool taken = db.lastRowsAffected() > 0;
    if (!tx.commit())
        return Quick::Failed;
    return taken ? Quick::Taken : Quick::Held;
}

} // namespace

namespace
{

bool releaseOnce(CADO &db, const Holder &me, const QString &gamen)
{
    Transaction tx(db, Transaction::Failures::Silent);
    if (!tx.isOpen())
        return false;
    QVariantList params;
    const QString sql = releaseStatement(me, gamen, params);
    return db.GfncblnExecute(sql, params, true) && tx.commit();
}

// A release that could not reach the server is said once, not once per screen as they close.
bool g_lostReleaseSaid = false;

} // namespace

void release(CADO &db, const Holder &me, const QString &gamen)
{
    // Inside a save's transaction the delete would only become visible with that save, and be
    // undone with it: the rows stay until a release outside it.
    if (db.inTransaction()) {
        qWarning("exclusive-use rows are released outside any transaction");
        return;
    }
    if (releaseOnce(db, me, gamen)) {
        g_lostReleaseSaid = false;
        return;
    }
    // The release is often the first statement after the server went away (restarted, say): the
    // failure noticed the loss, so the next try connects again. Without it the row would keep the
    // record "使用中" for everyone until the user's next login.
    if (!db.lastWasConnectionLost())
        return;
    if (releaseOnce(db, me, gamen)) {
        g_lostReleaseSaid = false;
        return;
    }
    if (std::exchange(g_lostReleaseSaid, true))
        return;
    MsgBox::resetPointer();
    MsgBox::show(QStringLiteral("データベースとの接続が切れたため、使用中の記録を解除できませんでした。\r\n"
                                "他のユーザーには、次にログインするまで使用中と表示されます。"),
                 QStringLiteral("ｴﾗｰ"), MsgBox::Warning);
}

QString take(CADO &db, const Holder &me, const QString &gamen, const QString &keyCode)
{
    if (refusedInsideTransaction(db))
        return HaitaUnknownHolder();
    step(Step::BeforeInsert);
    // One row per user and screen: showing another record gives up the previous one.
    const Quick quick = releaseAndTake(db, me, gamen, keyCode);
    if (quick == Quick::Taken)
        return recheck(db, me, gamen, keyCode);
    // Someone holds the key (or held it: it is taken below when given up meanwhile), or the
    // transaction failed, undone whole: then the steps one by one, each saying what failed.
    if (quick == Quick::Failed)
        release(db, me, gamen);
    bool failed = false;
    const QString holder = lookUpHolder(db, me, gamen, keyCode, &failed);
    if (failed)
        return HaitaUnknownHolder();
    if (!holder.isEmpty())
        return holder;

    // The primary key (company, screen, key) makes the insert fail when someone took the same
    // screen and key since the look-up; the holder is then read back.
    {
        Transaction tx(db);
        if (!tx.isOpen()) // reported by the database class
            return db.lastWasNotWritable() ? notWritable() : heldBy(db, me, gamen, keyCode);
        const bool inserted = db.GfncblnExecute(kInsertRow + QStringLiteral(" values (?, ?, ?, ?, ?)"),
                                                {me.kaishaCd, gamen, keyCode, me.shainBng, me.shainName}, true);
        const bool committed = inserted && tx.commit(); // a failed commit is reported there
        if (!committed) {
            tx.rollback();
            // A database that takes no writes is no other user's lock: say so, once.
            if (db.lastWasNotWritable()) {
                if (!inserted) {
                    MsgBox::resetPointer();
                    MsgBox::show(db.failureText(), QStringLiteral("ｴﾗｰ"), MsgBox::Warning);
                }
                return notWritable();
            }
            return heldBy(db, me, gamen, keyCode);
        }
    }
    return recheck(db, me, gamen, keyCode);
}

namespace
{

// Every key of the screens sharing gamen's keys held by a user other than `me`, with its holder.
bool holdersOfOthers(CADO &db, const Holder &me, const QString &gamen, QHash<QString, QString> &out)
{
    QString sql = QStringLiteral("select キーコード, 使用社員番号, 使用社員氏名 from 排他制御 where 会社コード = ?"
                                 " and 使用社員番号 <> ? and 画面 in (");
    QVariantList params{me.kaishaCd, me.shainBng};
    QStringList marks;
    for (const QString &s : sharedScreens(gamen)) {
        marks << QStringLiteral("?");
        params << s;
    }
    sql += marks.join(QStringLiteral(", ")) + QStringLiteral(") order by 使用社員番号 desc");
    ResultTable t;
    const int n = db.GfnclngGetData(sql, params, t);
    if (n < 0)
        return false;
    out.clear();
    for (int r = 0; r < n; ++r) // the lowest number last, so it is the one named, as take() names it
        out.insert(t.text(0, r), holderText(t.text(1, r), t.text(2, r)));
    return true;
}

bool insertOwn(CADO &db, const Holder &me, const QString &gamen, const QStringList &keys)
{
    Transaction tx(db, Transaction::Failures::Silent);
    if (!tx.isOpen())
        return false;
    for (qsizetype k = 0; k < keys.size(); k += 200) {
        const QStringList part = keys.mid(k, 200);
        QStringList rows;
        QVariantList params;
        for (const QString &key : part) {
            rows << QStringLiteral("(?, ?, ?, ?, ?)");
            params << me.kaishaCd << gamen << key << me.shainBng << me.shainName;
        }
        if (!db.GfncblnExecute(kInsertRow + QStringLiteral(" values ") + rows.join(QStringLiteral(", ")), params, true))
            return false;
    }
    return tx.commit();
}

} // namespace

QHash<QString, QString> takeMany(CADO &db, const Holder &me, const QString &gamen, const QStringList &keyCodes)
{
    QHash<QString, QString> result;
    if (keyCodes.isEmpty())
        return result;
    const auto allUnknown = [&] {
        for (const QString &k : keyCodes)
            result.insert(k, HaitaUnknownHolder());
        return result;
    };
    if (refusedInsideTransaction(db))
        return allUnknown();
    release(db, me, gamen);
    QHash<QString, QString> others;
    if (!holdersOfOthers(db, me, gamen, others))
        return allUnknown();
    QStringList free;
    QSet<QString> seen; // a look-up per key: a bulk passes thousands
    for (const QString &k : keyCodes) {
        if (others.contains(k))
            result.insert(k, others.value(k));
        else if (!seen.contains(k)) {
            seen.insert(k);
            free << k;
        }
    }
    step(Step::BeforeInsert);
    if (!insertOwn(db, me, gamen, free)) {
        // Someone took one of them meanwhile (or the database takes no writes): one by one.
        for (const QString &k : free)
            if (!insertOwn(db, me, gamen, {k}))
                result.insert(k, db.lastWasNotWritable() ? notWritable() : heldBy(db, me, gamen, k));
    }
    if (sharedScreens(gamen).size() > 1) {
        step(Step::BeforeRecheck);
        if (!holdersOfOthers(db, me, gamen, others))
            others.clear();
        for (const QString &k : free) {
            if (!result.value(k).isEmpty() || !others.contains(k))
                continue;
            db.GfncblnExecute(QStringLiteral("delete from 排他制御 where 会社コード = ? and 画面 = ? and キーコード = ?"
                                             " and 使用社員番号 = ?"),
                              {me.kaishaCd, gamen, k, me.shainBng}, true);
            result.insert(k, others.value(k));
        }
    }
    return result;
}

QString otherHolders(CADO &db, const Holder &me)
{
    ResultTable t;
    const int n = db.GfnclngGetData(
        QStringLiteral(
            "select distinct 使用社員番号, 使用社員氏名 from 排他制御 where 会社コード = ? and 使用社員番号 <> ?"
            " order by 使用社員番号"),
        {me.kaishaCd, me.shainBng}, t);
    if (n <= 0)
        return QString();
    const QChar cr(13);
    QString out = QStringLiteral("社員") + cr;
    for (int r = 0; r < n; ++r)
        out += holderText(t.text(0, r), t.text(1, r)) + cr;
    return out;
}

bool heldRows(CADO &db, const Holder &me, QList<QVariantList> *rows)
{
    ResultTable t;
    if (db.GfnclngGetData(QStringLiteral("select * from 排他制御 where 会社コード = ? and 使用社員番号 = ?"),
                          {me.kaishaCd, me.shainBng}, t)
        < 0)
        return false;
    rows->clear();
    for (int r = 0; r < t.rowCount(); ++r) {
        QVariantList row;
        for (int c = 0; c < t.fieldCount(); ++c)
            row << t(c, r);
        *rows << row;
    }
    return true;
}

void putBack(CADO &db, const QList<QVariantList> &rows)
{
    if (!rows.isEmpty())
        Schema::insertRows(db, *Schema::find(QStringLiteral("排他制御")), rows, true);
}

} // namespace Haita

QString HaitaUnknownHolder()
{
    return QStringLiteral("使用者不明");
}

static Haita::Holder sessionHolder()
{
    return {GstrKaishaCd, GstrShainBng, GstrShainName};
}

void GsubDeleteHaita(const QString &gamen)
{
    if (GobjCADO)
        Haita::release(*GobjCADO, sessionHolder(), gamen);
}

QString GfncstrSetHaita(const QString &gamen, const QString &keyCode)
{
    if (!GobjCADO)
        return HaitaUnknownHolder();
    return Haita::take(*GobjCADO, sessionHolder(), gamen, keyCode);
}

QString GfncstrGetHaitaShain()
{
    return GobjCADO ? Haita::otherHolders(*GobjCADO, sessionHolder()) : QString();
}

Haita::ScreenRow::Access Haita::ScreenRow::take(const QString &key, bool mayUpdate)
{
    if (!mayUpdate) {
        release();
        return {false, readOnlyMark(), {}};
    }
    if (holds(key))
        return {true, {}, {}}; // a redraw neither gives the row up nor writes it again
    // Taking a key gives up the row of the record shown before.
    m_held.reset();
    const QString holder = GfncstrSetHaita(m_gamen, key);
    if (holder.isEmpty()) {
        m_held = key;
        return {true, {}, {}};
    }
    // A database that takes no writes is no one's lock: read-only, no holder.
    return {false, heldMark(holder), holder == notWritable() ? QString() : holder};
}

QHash<QString, QString> Haita::ScreenRow::takeMany(const QStringList &keys)
{
    release();
    if (!GobjCADO) {
        QHash<QString, QString> unknown;
        for (const QString &k : keys)
            unknown.insert(k, HaitaUnknownHolder());
        return unknown;
    }
    // Whichever keys of the run are the user's now go with release().
    m_many = !keys.isEmpty();
    return Haita::takeMany(*GobjCADO, sessionHolder(), m_gamen, keys);
}

void Haita::ScreenRow::release()
{
    if (m_held || m_many)
        GsubDeleteHaita(m_gamen);
    m_held.reset();
    m_many = false;
}

void Haita::ScreenRow::releaseScreen()
{
    GsubDeleteHaita(m_gamen);
    m_held.reset();
    m_many = false;
}
