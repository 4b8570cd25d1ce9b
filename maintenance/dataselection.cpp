/*
 * Turns the choices of a selection screen into checks, SQL conditions and lists that the backup
 * and deletion code share. The unit and employee part goes through membership and
 * Soshiki::memberFilter in all the queries, so that the listed members, the open sheets and the
 * affected rows follow the same rule. Query parameters are positional: each piece of SQL and its
 * values must be added in the same order. A failed query is reported apart from an empty result,
 * and callers have to test for it first.
 */
#include "maintenance/dataselection.h"
#include "core/cado.h"
#include "core/membership.h"
#include "core/period.h"
#include "core/session.h"

namespace DataSelectionRules
{

// The missing target is reported before a wrong range. The range can be compared as text because
// the month is padded with a blank, which sorts before the digits: "2010 4" is less than "201010".
// A Failure left as constructed means that the input passed.
Failure checkInput(bool timesheets, bool schedules, const QString &from, const QString &to, bool backup)
{
    Failure f;
    if (!timesheets && !schedules) {
        f.message = backup ? QStringLiteral("バックアップ対象のデータが選択されていません。")
                           : QStringLiteral("削除対象のデータが選択されていません。");
        f.title = QStringLiteral("データ未選択");
        f.field = QStringLiteral("chkTarget");
        f.index = 0;
    } else if (from > to) {
        f.message = QStringLiteral("指定月度の範囲が不正です。");
        f.title = QStringLiteral("年月度範囲不正");
        f.field = QStringLiteral("cmbYear");
        f.index = 0;
    }
    return f;
}

QStringList monthKeys(const QString &from, const QString &to)
{
    QStringList keys;
    Period::YM ym = Period::parseKey(from);
    if (ym.year <= 0)
        return keys;
    // Rebuilding each key through addMonths carries the year: from "201011" to "2011 1" gives
    // "201011", "201012" and "2011 1". A range that runs backwards gives an empty list.
    for (QString k = Period::key(ym.year, ym.month); k <= to; k = Period::key(ym.year, ym.month)) {
        keys << k;
        ym = Period::addMonths(ym, 1);
    }
    return keys;
}

static Soshiki::Membership membership(const DataSelection &s)
{
    // Membership is judged at one date, the closing date of the selection's end, even when the
    // range spans several months.
    Soshiki::Membership m;
    m.date = s.simeDateTo;
    m.jigyoshoCd = s.jigyoshoCd;
    m.bumonCd = s.bumonCd;
    m.bukaCd = s.bukaCd;
    m.shainBng = s.shainBng;
    // Those on leave are the unit's too: their months go with the others'.
    m.leave = Soshiki::Membership::Leave::None;
    return m;
}

bool appendCondition(QString &sql, QVariantList &params, const DataSelection &s, const QString &prefix)
{
    // The terms are gathered in local copies, so a failing member filter leaves the caller's sql
    // and params as they were. The prefix goes before each column name, so "t." gives "t.会社コード".
    QString cond = QStringLiteral(" and ") + prefix + QStringLiteral("会社コード = ?");
    QVariantList p{GstrKaishaCd};
    if (!s.allMonths) {
        cond += QStringLiteral(" and ") + prefix + QStringLiteral("年月度 >= ? and ") + prefix + QStringLiteral("年月度 <= ?");
        p << s.from << s.to;
    }
    if (!Soshiki::memberFilter(cond, p, membership(s), prefix + QStringLiteral("社員番号")))
        return false;
    sql += cond;
    params += p;
    return true;
}

QString Member::entry() const { return shainBng + QStringLiteral("：") + name; }

QList<Member> members(CADO &db, const DataSelection &s, bool *ok)
{
    *ok = false;
    QString sql = QStringLiteral("select 所属履歴.社員番号, 社員一覧.名字, 社員一覧.名前, 所属履歴.事業所コード,"
                                 " 所属履歴.部門コード, 所属履歴.部課コード from 所属履歴 left join 社員一覧"
                                 " on 社員一覧.会社コード = 所属履歴.会社コード and 社員一覧.社員番号 = 所属履歴.社員番号"
                                 " where 所属履歴.会社コード = ?");
    QVariantList params{GstrKaishaCd};
    const QVariant date = CADO::dateParam(s.simeDateTo);
    // Without a valid date no membership can be judged; this returns with ok still false, not as
    // an empty selection.
    if (!date.toDate().isValid())
        return {};
    // The date is bound twice, to pick the history rows that start on or before it and are valid
    // up to it or longer.
    sql += QStringLiteral(" and 所属履歴.履歴開始日 <= ? and 所属履歴.履歴有効日 >= ?");
    params << date << date;
    if (!Soshiki::memberFilter(sql, params, membership(s), QStringLiteral("所属履歴.社員番号")))
        return {};
    // The loop below compares each row only with the last one kept, so it needs equal numbers next
    // to each other.
    sql += QStringLiteral(" order by 所属履歴.社員番号");
    ResultTable t;
    const int n = db.GfnclngGetData(sql, params, t);
    if (n < 0)
        return {};
    *ok = true;
    QList<Member> out;
    for (int r = 0; r < n; ++r) {
        if (!out.isEmpty() && out.last().shainBng == t.text(0, r))
            continue; // two rows covering one date: the employee once
        out.push_back({t.text(0, r), t.text(1, r) + QStringLiteral("　") + t.text(2, r), t.text(3, r), t.text(4, r),
                       t.text(5, r)});
    }
    return out;
}

// The pointer leads into the caller's list and is valid only as long as that list lives unchanged.
// An empty list gives nullptr, as one fully in scope does.
const Member *outOfScope(const QList<Member> &members)
{
    for (const Member &m : members)
        if (!GfncblnKoushinKengen(m.jigyoshoCd, m.bumonCd, m.bukaCd, m.shainBng))
            return &m;
    return nullptr;
}

OpenSheet openSheet(CADO &db, const DataSelection &s)
{
    // The keys of these screens are the employee number followed by the six characters of the
    // month key.
    const QString shain = QStringLiteral("case when length(キーコード) > 6 then substr(キーコード, 1, length(キーコード) - 6) end");
    // For the key "001232010 4" of 11 characters the employee part is the first 5, "00123", and
    // the month part starts at 6, "2010 4". The case expression keeps substr from getting a
    // negative length on a shorter key, since SQL does not promise to test the length condition
    // first.
    const QString month = QStringLiteral("substr(キーコード, length(キーコード) - 5)");
    QString sql = QStringLiteral("select ") + shain + QStringLiteral(", ") + month
                  + QStringLiteral(", 使用社員番号, 使用社員氏名 from 排他制御 where 会社コード = ?"
                                   " and 画面 in ('勤務表', '勤務表詳細', '作業表') and 使用社員番号 <> ?"
                                   " and length(キーコード) > 6");
    QVariantList params{GstrKaishaCd, GstrShainBng};
    if (!s.allMonths) {
        sql += QStringLiteral(" and ") + month + QStringLiteral(" >= ? and ") + month + QStringLiteral(" <= ?");
        params << s.from << s.to;
    }
    OpenSheet o;
    // The filter gets the employee expression where the other queries pass a column name.
    if (!Soshiki::memberFilter(sql, params, membership(s), shain)) {
        o.failed = true;
        return o;
    }
    // Only the first row is reported, so the order settles which one: the lowest employee number,
    // then the earliest month.
    sql += QStringLiteral(" order by 1, 2");
    ResultTable t;
    const int n = db.GfnclngGetData(sql, params, t);
    if (n < 0) {
        o.failed = true;
    } else if (n > 0) {
        o.found = true;
        o.shainBng = t.text(0, 0);
        o.nengetsudo = t.text(1, 0);
        o.holder = t.text(2, 0) + QStringLiteral("：") + t.text(3, 0);
    }
    return o;
}

} // namespace DataSelectionRules
