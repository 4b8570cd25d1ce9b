/*
 * Reads the era table into a list ordered by start date, and checks, stores or deletes one era by
 * its position in that list. The list is the common input of check, save and remove: neighbours
 * are found by position and addressed by their listed codes, so it must still match the table when
 * a write begins. Call check before save, which parses the dates again without testing them. Dates
 * travel as yyyy/MM/dd texts, and a write takes effect at the commit that ends it.
 */
#include "employees/gengou.h"
#include "core/cado.h"
#include "core/input.h"
#include "core/resulttable.h"
#include "core/transaction.h"
#include <QDate>

namespace Gengou {

namespace {

const QDate kOpenEnd(4712, 12, 31);

// The value may arrive as a date, a date with time or a text; reducing each form to a plain QDate
// lets load compare the end with kOpenEnd.
QDate toDate(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return Input::parseDate(v.toString());
}

QString text(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString(); }

// The reverse of load: an empty text is written as 4712/12/31, which load turns back into an empty
// end.
QVariant dateValue(const QString &t) { return CADO::dateParam(t.isEmpty() ? text(kOpenEnd) : t); }

bool setEnd(CADO &db, const QString &code, const QDate &end)
{
    return db.GfncblnExecute(QStringLiteral("update 元号一覧 set 元号終了日 = ? where 元号コード = ?"),
                             {CADO::dateParam(text(end)), code}, false);
}

} // namespace

QList<Rec> load(CADO &db)
{
    ResultTable t;
    QList<Rec> list;
    // Columns are read by position as code, name, start and end; the insert in save relies on the
    // same order.
    const int n = db.GfnclngGetData(QStringLiteral("select * from 元号一覧 order by 元号開始日"), t);
    for (int r = 0; r < n; ++r) {
        const QDate end = toDate(t(3, r));
        list.push_back({t.text(0, r), t.text(1, r), text(toDate(t(2, r))), end == kOpenEnd ? QString() : text(end)});
    }
    return list;
}

Failure check(const QList<Rec> &list, int p, const Rec &era)
{
    if (era.code.isEmpty())
        return {QStringLiteral("元号コードが未入力です。"), QStringLiteral("元号コード未入力"), QStringLiteral("txtGengouCd")};
    if (era.name.isEmpty())
        return {QStringLiteral("元号が未入力です。"), QStringLiteral("元号未入力"), QStringLiteral("txtGengou")};
    if (GfnclngLenB(era.name) > 10)
        return {QStringLiteral("元号が10バイトを超えています。"), QStringLiteral("元号不正"), QStringLiteral("txtGengou")};
    if (era.start.isEmpty())
        return {QStringLiteral("元号開始日が未入力です。"), QStringLiteral("元号開始日未入力"), QStringLiteral("txtStart")};
    // Compared as dates: as texts "2019/5/1" would come after "2019/05/01".
    const QDate start = Input::parseDate(era.start);
    if (!start.isValid())
        return {QStringLiteral("元号開始日が不正です。"), QStringLiteral("元号開始日不正"), QStringLiteral("txtStart")};
    const QDate end = era.end.isEmpty() ? QDate() : Input::parseDate(era.end);
    if (!era.end.isEmpty() && !end.isValid())
        return {QStringLiteral("元号終了日が不正です。"), QStringLiteral("元号終了日不正"), QStringLiteral("txtEnd")};
    // Strictly later, because save ends the previous era the day before this start: after a start
    // of 1989/01/08, the earliest accepted is 1989/01/09, which leaves the previous era one day.
    if (p >= 1 && p - 1 < list.size() && start <= Input::parseDate(list[p - 1].start))
        return {QStringLiteral("元号開始日は直前の元号開始日より後の日付を入力して下さい。"), QStringLiteral("元号開始日不正"),
                QStringLiteral("txtStart")};
    // A new era has p equal to the list size, so it has no next one and its end may stay empty.
    const bool hasNext = p + 1 <= int(list.size()) - 1;
    if (!hasNext) {
        // The latest era's end is checked too: an end before its start is refused.
        if (end.isValid() && end < start)
            return {QStringLiteral("元号終了日は元号開始日以降の日付を入力して下さい。"), QStringLiteral("元号開始日不正"),
                    QStringLiteral("txtStart")};
        return {};
    }
    if (era.end.isEmpty())
        return {QStringLiteral("元号終了日が未入力です。"), QStringLiteral("元号終了日未入力"), QStringLiteral("txtEnd")};
    if (end < start)
        return {QStringLiteral("元号終了日は元号開始日以降の日付を入力して下さい。"), QStringLiteral("元号開始日不正"),
                QStringLiteral("txtStart")};
    const Rec &next = list[p + 1];
    // The next era will start the day after this end, so one day must remain for it: if it ends
    // 1989/01/07, the latest accepted end here is 1989/01/06. An open-ended next era sets no
    // limit.
    if (!next.end.isEmpty() && end >= Input::parseDate(next.end))
        return {QStringLiteral("元号終了日は直後の元号終了日より前の日付を入力して下さい。"), QStringLiteral("元号開始日不正"),
                QStringLiteral("txtEnd")};
    return {};
}

bool save(CADO &db, const QList<Rec> &list, int p, const Rec &era, const QString &storedCode)
{
    Transaction tx(db);
    if (!tx.isOpen())
        return false;
    const bool ok =
        storedCode.isEmpty()
            ? db.GfncblnExecute(QStringLiteral("insert into 元号一覧 values (?, ?, ?, ?)"),
                                {era.code, era.name, CADO::dateParam(era.start), dateValue(era.end)}, false)
            : db.executeOne(QStringLiteral("update 元号一覧 set 元号コード = ?, 元号 = ?, 元号開始日 = ?, 元号終了日 = ? "
                                               "where 元号コード = ?"),
                                {era.code, era.name, CADO::dateParam(era.start), dateValue(era.end), storedCode});
    if (!ok)
        return false;
    // A start of 2019/05/01 gives the previous era the end 2019/04/30; for a new era this is how
    // the last one in the list loses its open end.
    if (p >= 1 && p - 1 < list.size() && !setEnd(db, list[p - 1].code, Input::parseDate(era.start).addDays(-1)))
        return false;
    // check refuses an empty end when a next era exists, so there is a date to add the day to.
    if (p + 1 <= int(list.size()) - 1) {
        const QDate next = Input::parseDate(era.end).addDays(1);
        if (!db.GfncblnExecute(QStringLiteral("update 元号一覧 set 元号開始日 = ? where 元号コード = ?"),
                               {CADO::dateParam(text(next)), list[p + 1].code}, false))
            return false;
    }
    return tx.commit();
}

bool remove(CADO &db, const QList<Rec> &list, int r)
{
    // A failed search gives -1, which is turned away here before anything is written.
    if (r < 0 || r >= list.size())
        return false;
    Transaction tx(db);
    if (!tx.isOpen())
        return false;
    const int n = int(list.size());
    // If the next era starts 1989/01/08, the previous one now ends 1989/01/07, which closes the
    // gap the deleted era leaves.
    if (r > 0 && r < n - 1) {
        if (!setEnd(db, list[r - 1].code, Input::parseDate(list[r + 1].start).addDays(-1)))
            return false;
    } else if (r > 0 && r == n - 1) {
        if (!setEnd(db, list[r - 1].code, kOpenEnd))
            return false;
    }
    if (!db.GfncblnExecute(QStringLiteral("delete from 元号一覧 where 元号コード = ?"), {list[r].code}, false))
        return false;
    return tx.commit();
}

} // namespace Gengou
