/*
 * Reads three master tables of the session company and passes the rows to the engine's setters.
 * Rows are collected locally first, and a setter is called only when the whole query succeeded.
 */
#include "rules/db/kinmu_loaders.h"
#include "core/session.h"
#include "rules/kinmu_tables.h"

namespace {

// Rows of the session company, in the query's column order; false when there is no database or
// the query failed.
bool readRows(const QString &sql, QList<QVariantList> &rows)
{
    if (!GobjCADO)
        return false;
    ResultTable t;
    if (GobjCADO->GfnclngGetData(sql, {GstrKaishaCd}, t) < 0)
        return false;
    rows.reserve(t.rowCount());
    // Cells are addressed as field, then row. An empty result still counts as success, so it
    // replaces the loaded table with no rows.
    for (int r = 0; r <= t.rowUBound(); ++r) {
        QVariantList row;
        row.reserve(t.fieldCount());
        for (int f = 0; f <= t.fieldUBound(); ++f)
            row << t(f, r);
        rows << row;
    }
    return true;
}

} // namespace

void GsubGetKinmuTaikei()
{
    QList<QVariantList> rows;
    if (readRows(QStringLiteral("select * from 勤務体系一覧 where 会社コード = ? order by 勤務体系コード"), rows))
        setKinmuTaikeiRows(rows);
}

void GsubGetJiyu()
{
    QList<QVariantList> rows;
    // The outer join keeps a reason that has no details, as one row with null detail columns; a
    // reason with three details gives three rows.
    const QString sql = QStringLiteral(
        "select 事由一覧.事由区分, 事由一覧.事由コード, 事由一覧.事由名称, 事由一覧.事由略称,"
        " 事由詳細一覧.事由詳細コード, 事由詳細一覧.事由詳細名称, 事由詳細一覧.事由詳細略称, 事由詳細一覧.休日区分"
        " from 事由一覧 left outer join 事由詳細一覧 on 事由一覧.会社コード = 事由詳細一覧.会社コード"
        " and 事由一覧.事由区分 = 事由詳細一覧.事由区分 and 事由一覧.事由コード = 事由詳細一覧.事由コード"
        " where 事由一覧.会社コード = ?"
        " order by 事由一覧.事由区分, 事由一覧.事由コード, 事由詳細一覧.事由詳細コード");
    if (readRows(sql, rows))
        setJiyuRows(rows);
}

void GsubGetKyujitsuPatternList()
{
    QList<QVariantList> rows;
    if (readRows(QStringLiteral("select * from 休日パターン一覧 where 会社コード = ? order by 休日パターンコード"),
                 rows))
        setKyujitsuPatternRows(rows);
}
