/*
 * Computes the main menu's company selector and schedule lines from the session globals and the
 * database. Failed reads do not raise a message here: the schedule comes back empty and the
 * company count as -1.
 */
#include "core/menudata.h"
#include "core/input.h"
#include "core/newcompany.h"
#include "core/period.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/soshiki.h"

namespace MenuData {

KaishaChoice readKaishaChoice()
{
    KaishaChoice c;
    for (const QString &item : GstrKaishaList) {
        const QString code = GfncstrGetCode(item);
        if (code == NewCompany::kTemplate)
            continue;
        // Taken before the append, the size is the index this item is about to get; skipped
        // template entries therefore do not shift it.
        if (code == GstrKaishaCd)
            c.current = int(c.items.size());
        c.items << item;
    }
    if (GintKojinKoushin == 4 && GblnMasterKoushin) {
        // Under company "0" a new company is offered only while it is the sole one; under another
        // code it is offered regardless. Deletion needs two companies, so that one remains.
        c.offerNew = GstrKaishaCd != QStringLiteral("0") || c.items.size() == 1;
        c.allowDelete = c.items.size() >= 2;
    }
    return c;
}

QString formatScheduleLine(const QString &start, const QString &end, const QString &text)
{
    const QString &none = Input::kNoTime;
    if (start == none && end == none)
        return text;
    // A single missing time leaves its side blank: start "09:00" without an end gives "09:00-
    // 打合せ".
    return (start == none ? QString() : start) + u'-' + (end == none ? QString() : end) + u' ' + text;
}

QStringList scheduleOfDay(const QDate &date)
{
    QStringList lines;
    if (!GobjCADO || !date.isValid() || !Schema::find(QStringLiteral("スケジュール一覧")))
        return lines;
    ResultTable t;
    const QString key = GfncvarGetNengetsudo(GintShimebi, date.year(), date.month(), date.day());
    const int n = GobjCADO->GfnclngGetData(
        QStringLiteral("select * from スケジュール一覧 where 会社コード = ? and 社員番号 = ? and 年月度 = ? and 日 = ?"
                       " order by ROW_NO"),
        {GstrKaishaCd, GstrShainBng, key, GfncstrSpace2(date.day())}, t);
    // Columns 8, 9 and 10 are read by position from "select *", so they depend on the table's
    // column order. A failed query gives a negative n and no lines.
    for (int r = 0; r < n && r < 8; ++r)
        lines << formatScheduleLine(t.text(8, r), t.text(9, r), t.text(10, r));
    return lines;
}

int companyCount(CADO &db)
{
    ResultTable t;
    // count(*) yields a row even for an empty table, so zero rows or fewer means failure, while no
    // companies gives 0.
    if (db.GfnclngGetData(QStringLiteral("select count(*) from 会社一覧 where 会社コード <> ?"), {NewCompany::kTemplate},
                          t)
        <= 0)
        return -1;
    return t.integer(0, 0);
}

} // namespace MenuData
