/*
 * Builds employee records as of a date and filters, sorts and formats them for a list. read()
 * fetches affiliations and employees with two queries and joins them in memory by 社員番号; filter(),
 * sort() and cells() then work on the records alone. The mark from noAffiliation() ties these
 * steps together: the readers set it where no unit applies on the date, and passes() and cells()
 * take it as retired. The view checks compare an employee with the session's viewing scope, and
 * the sort choice is loaded and stored per company and employee.
 */
#include "employees/shainlist.h"
#include "core/cado.h"
#include "core/listsort.h"
#include "core/membership.h"
#include "core/msgbox.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/sortkeys.h"
#include "core/soshiki.h"
#include <QDate>
#include <QHash>
#include <algorithm>
#include <numeric>

namespace ShainList {
namespace {

// Stands for "no date"; it is written in the form dateText() returns, because openAsEmpty()
// compares the two as text.
const QString kOpenDate = QStringLiteral("4712/12/31");

// Takes a date value or text that begins with an ISO date: "2024-04-01T00:00:00" gives
// "2024/04/01". Null gives empty text, and text that is no such date comes back unchanged.
QString dateText(const QVariant &v)
{
    if (v.isNull())
        return {};
    const QDate d = v.metaType().id() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : v.toString();
}

QString openAsEmpty(const QString &date) { return date == kOpenDate ? QString() : date; }

// The 社員一覧 columns the record takes, 社員番号 up to 時間単価, in table order.
const QStringList &recordColumns()
{
    static const QStringList names = [] {
        QStringList n;
        const Schema::Table *t = Schema::find(QStringLiteral("社員一覧"));
        // Takes the run of columns between the two names, both included. recordAt() reads by
        // position, so a column added to the table inside this run needs a matching read there.
        for (int i = t->indexOf(QStringLiteral("社員番号")); i <= t->indexOf(QStringLiteral("時間単価")); ++i)
            n << t->columns.at(i).name;
        return n;
    }();
    return names;
}

// The affiliations of the date: history rows whose three units are all in force on it. Read apart
// from the employees and joined here, so that no plan can multiply one by the other.
const QString kAffiliationSql = QStringLiteral(
    "select R.社員番号, R.事業所コード, J.事業所略称, R.部門コード, B.部門略称, R.部課コード, K.部課略称,"
    " R.休職開始年月度 from 所属履歴 R"
    " inner join 事業所一覧 J on J.会社コード = R.会社コード and J.事業所コード = R.事業所コード"
    " inner join 部門一覧 B on B.会社コード = R.会社コード and B.事業所コード = R.事業所コード"
    " and B.部門コード = R.部門コード"
    " inner join 部課一覧 K on K.会社コード = R.会社コード and K.事業所コード = R.事業所コード"
    " and K.部門コード = R.部門コード and K.部課コード = R.部課コード"
    " where R.会社コード = ? and R.履歴開始日 <= ? and R.履歴終了日 >= ?"
    " and J.設置開始日 <= ? and J.設置終了日 >= ? and B.設置開始日 <= ? and B.設置終了日 >= ?"
    " and K.設置開始日 <= ? and K.設置終了日 >= ? order by R.社員番号, R.履歴開始日");

// The record of a row read with recordColumns().
GtypShainRec recordAt(const ResultTable &t, int r)
{
    GtypShainRec e;
    // f moves on by one with each read, so the order of the statements below is the column order.
    // A read left out or moved would shift the fields after it.
    int f = 0;
    const auto s = [&] { return t.text(f++, r); };
    const auto i = [&] { return t.integer(f++, r); };
    e.社員番号 = s(); e.名字 = s(); e.名前 = s(); e.名字ｶﾅ = s(); e.名前ｶﾅ = s(); e.写真 = s();
    // The open date becomes empty for 生年月日 and 退職年月日; 入社年月日 is passed on without that step.
    e.生年月日 = openAsEmpty(dateText(t(f++, r)));
    e.入社年月日 = dateText(t(f++, r));
    e.退職年月日 = openAsEmpty(dateText(t(f++, r)));
    e.退職理由 = i(); e.性別 = i(); e.配偶者 = i(); e.血液型 = i(); e.締日 = i();
    e.休日パターンコード = s(); e.平日勤務体系コード = s(); e.休日勤務体系コード = s();
    e.学歴種別 = i(); e.卒退年月 = s(); e.卒退区分 = i();
    e.最終学歴 = s(); e.学部 = s(); e.学科 = s();
    e.郵便番号 = s(); e.住所 = s(); e.世帯主 = s(); e.本人との関係 = i();
    e.電話 = s(); e.内線番号 = s(); e.携帯電話 = s(); e.FAX = s(); e.メール = s(); e.ホームページ = s();
    e.通勤手段 = i(); e.最寄り駅 = s(); e.通勤時間 = i();
    e.本籍地郵便番号 = s(); e.本籍地住所 = s();
    e.緊急連絡先郵便番号 = s(); e.緊急連絡先住所 = s(); e.緊急連絡先世帯主 = s(); e.緊急連絡先本人との関係 = i();
    e.緊急連絡先電話 = s();
    e.保証人郵便番号 = s(); e.保証人住所 = s(); e.保証人氏名 = s(); e.保証人本人との関係 = i(); e.保証人電話 = s();
    e.役職コード = s(); e.権限コード = s(); e.時間単価 = i();
    return e;
}

struct Affiliation
{
    QString jigyosho, jigyoshoName, bumon, bumonName, buka, bukaName, kyushoku;
};

// The columns for the first and the second sort key, in that order. loadSort and storeSort share
// them, so a choice is read from where it was written.
QList<SortKeys::Columns> sortColumns()
{
    return {SortKeys::columnsOf(QStringLiteral("社員一覧"), 1), SortKeys::columnsOf(QStringLiteral("社員一覧"), 2)};
}

} // namespace

// Differs from an empty code: passes() finds WithoutOffice by an empty 事業所コード and Retired by this
// mark.
QString noAffiliation() { return QStringLiteral("　"); }

// An employee appears once per affiliation, so the result can be longer than the number of
// employees. ok turns true only after both queries succeeded, which tells a failed read from an
// empty result.
QList<GtypShainRec> read(CADO &db, const QString &kaishaCd, const QString &date, const QString &jigyoshoCd,
                         const QString &bumonCd, const QString &bukaCd, bool *ok)
{
    if (ok)
        *ok = false;
    const QVariant d = CADO::dateParam(date);
    ResultTable a;
    // The date fills eight placeholders: start and end of the history row, then start and end of
    // each of its three units.
    const int na = db.GfnclngGetData(kAffiliationSql, {kaishaCd, d, d, d, d, d, d, d, d}, a);
    if (na < 0)
        return {};
    QHash<QString, QList<Affiliation>> affiliations;
    // A null 休職開始年月度 becomes 471212, the same value an employee without affiliation gets below.
    for (int r = 0; r < na; ++r)
        affiliations[a.text(0, r)].append({a.text(1, r), a.text(2, r), a.text(3, r), a.text(4, r), a.text(5, r),
                                           a.text(6, r), a.isNull(7, r) ? QStringLiteral("471212") : a.text(7, r)});

    QString sql = QStringLiteral("select ") + recordColumns().join(QStringLiteral(", "))
                  + QStringLiteral(" from 社員一覧 where 会社コード = ? and 入社年月日 <= ?");
    QVariantList params{kaishaCd, d};
    // The narrower units count only together with an office: with an empty jigyoshoCd, bumonCd and
    // bukaCd are ignored.
    if (!jigyoshoCd.isEmpty()) {
        sql += QStringLiteral(" and 社員番号 in (select 所属履歴.社員番号 from 所属履歴 where 所属履歴.会社コード = ?");
        params << kaishaCd;
        // params must grow in the order of the placeholders: the company, whatever unitFilter
        // adds, then the two dates for the history row.
        Soshiki::unitFilter(sql, params, jigyoshoCd, bumonCd, bukaCd);
        sql += QStringLiteral(" and ") + Soshiki::rirekiCurrentOn(QStringLiteral("所属履歴.")) + QStringLiteral(")");
        params << d << d;
    }
    sql += QStringLiteral(" order by 社員番号");
    ResultTable t;
    const int n = db.GfnclngGetData(sql, params, t);
    if (n < 0)
        return {};
    if (ok)
        *ok = true;
    QList<GtypShainRec> out;
    out.reserve(n);
    for (int r = 0; r < n; ++r) {
        GtypShainRec e = recordAt(t, r);
        const auto found = affiliations.constFind(e.社員番号);
        // No history row with its three units in force covers the date. He is still listed, once,
        // with the mark in each of the three codes.
        if (found == affiliations.cend()) {
            e.事業所コード = e.部門コード = e.部課コード = noAffiliation();
            e.休職開始年月度 = QStringLiteral("471212");
            out.append(std::move(e));
            continue;
        }
        // Overlapping history rows list him once per row, as an outer join would.
        for (const Affiliation &x : *found) {
            GtypShainRec withUnit = e;
            withUnit.事業所コード = x.jigyosho;
            withUnit.事業所略称 = x.jigyoshoName;
            withUnit.部門コード = x.bumon;
            withUnit.部門略称 = x.bumonName;
            withUnit.部課コード = x.buka;
            withUnit.部課略称 = x.bukaName;
            withUnit.休職開始年月度 = x.kyushoku;
            out.append(std::move(withUnit));
        }
    }
    return out;
}

// Unlike read(), this neither tests 入社年月日 nor whether the units are in force, and it does not fill
// the 略称 names or 休職開始年月度. When the employee is not found or the query fails, out stays untouched.
bool readOne(CADO &db, const QString &kaishaCd, const QString &shainBng, const QString &date, GtypShainRec &out)
{
    ResultTable t;
    if (db.GfnclngGetData(QStringLiteral("select ") + recordColumns().join(QStringLiteral(", "))
                              + QStringLiteral(" from 社員一覧 where 会社コード = ? and 社員番号 = ?"),
                          {kaishaCd, shainBng}, t)
        <= 0)
        return false;
    out = recordAt(t, 0);
    // Set before the second query, so an employee with no valid history row keeps the mark and the
    // function still returns true.
    out.事業所コード = out.部門コード = out.部課コード = noAffiliation();
    const QVariant d = CADO::dateParam(date);
    ResultTable a;
    if (db.GfnclngGetData(QStringLiteral("select 事業所コード, 部門コード, 部課コード from 所属履歴"
                                         " where 会社コード = ? and 社員番号 = ? and ")
                              + Soshiki::rirekiValidOn() + QStringLiteral(" order by 履歴開始日"),
                          {kaishaCd, shainBng, d, d}, a)
        > 0) {
        // With overlapping history rows the one that started first is taken, through the order by.
        out.事業所コード = a.text(0, 0);
        out.部門コード = a.text(1, 0);
        out.部課コード = a.text(2, 0);
    }
    return true;
}

// A taisho other than the three cases, or a sex other than Male and Female, does not restrict the
// list.
bool passes(const GtypShainRec &r, int taisho, int sex)
{
    switch (taisho) {
    case ExceptRetired:
        if (r.事業所コード == noAffiliation())
            return false;
        break;
    case WithoutOffice:
        if (!r.事業所コード.isEmpty())
            return false;
        break;
    case Retired:
        if (r.事業所コード != noAffiliation())
            return false;
        break;
    default: break;
    }
    return sex == Male ? r.性別 == 0 : sex == Female ? r.性別 == 1 : true;
}

QList<GtypShainRec> filter(const QList<GtypShainRec> &all, int taisho, int sex)
{
    QList<GtypShainRec> out;
    for (const GtypShainRec &r : all)
        if (passes(r, taisho, sex))
            out.append(r);
    return out;
}

// The dates are in yyyy/MM/dd form, so comparing them as text gives date order. An unknown key
// gives empty text for each record, which leaves that key without effect.
QString sortText(const GtypShainRec &r, int key)
{
    switch (key) {
    case Shozoku: return r.事業所コード + r.部門コード + r.部課コード;
    case Number: return r.社員番号;
    case Kana: return r.名字ｶﾅ + r.名前ｶﾅ;
    case Joined: return r.入社年月日;
    case Left: return r.退職年月日;
    case SexKey: return QString::number(r.性別);
    default: return {};
    }
}

// Reorders the records and returns where the selected one went. If the new order is {2, 0, 1} and
// row 0 was selected, it now stands at position 1. A selected value outside the list gives n, one
// past the last row, and an empty list gives 0.
int sort(QList<GtypShainRec> &records, const SortChoice &c, int selected)
{
    const int n = int(records.size());
    if (n == 0)
        return 0;
    const bool newRow = selected < 0 || selected >= n;
    ListSort::Key k1{{ListSort::Type::Text, {}, {}}, c.direction1}, k2{{ListSort::Type::Text, {}, {}}, c.direction2};
    k1.values.texts.reserve(n);
    k2.values.texts.reserve(n);
    for (const GtypShainRec &r : records) {
        k1.values.texts.append(sortText(r, c.key1));
        k2.values.texts.append(sortText(r, c.key2));
    }
    const QList<int> order = ListSort::order({k1, k2});
    QList<GtypShainRec> sorted;
    sorted.reserve(n);
    int now = n;
    for (int k = 0; k < n; ++k) {
        if (!newRow && order[k] == selected)
            now = k;
        // The record is moved out of the old list, so order must name each index just once.
        sorted.append(std::move(records[order[k]]));
    }
    records = std::move(sorted);
    return now;
}

QStringList cells(const GtypShainRec &r)
{
    const auto unit = [](const QString &code, const QString &name) {
        return code.isEmpty() || code == noAffiliation() ? QString() : code + QStringLiteral("：") + name;
    };
    // Three cases: nothing for an empty code, （退職者） for the mark, otherwise code and name. The
    // lower units show nothing in the first two cases.
    const QString office = r.事業所コード.isEmpty() ? QString()
                           : r.事業所コード == noAffiliation() ? QStringLiteral("（退職者）")
                                                             : r.事業所コード + QStringLiteral("：") + r.事業所略称;
    return {office,
            unit(r.部門コード, r.部門略称),
            unit(r.部課コード, r.部課略称),
            r.社員番号,
            r.名字 + QStringLiteral("　") + r.名前,
            r.名字ｶﾅ + QStringLiteral(" ") + r.名前ｶﾅ,
            r.入社年月日,
            r.退職年月日,
            r.性別 == 0 ? QStringLiteral("男性") : QStringLiteral("女性"),
            r.内線番号};
}

// A user's own record passes before the scope is looked at, so even the narrowest scope shows it.
bool mayView(const GtypShainRec &r)
{
    return r.社員番号 == GstrShainBng || Soshiki::unitInScope(GintKojinSansho, r.事業所コード, r.部門コード, r.部課コード);
}

namespace {
// Hands may back unchanged, so both checkView overloads can return it directly and share one
// warning.
bool viewOrWarn(bool may)
{
    if (!may)
        MsgBox::warn(QStringLiteral("参照権限がありません。"), QStringLiteral("権限不足"));
    return may;
}
} // namespace

bool checkView(const GtypShainRec &r) { return viewOrWarn(mayView(r)); }

// For callers with only a number and a date; the decision, even for the user's own number, is left
// to Soshiki::reaches.
bool checkView(const QString &shainBng, const QVariant &shimeDate)
{
    return viewOrWarn(Soshiki::reaches(GintKojinSansho, shainBng, shimeDate));
}

SortChoice loadSort(CADO &db, const QString &kaishaCd, const QString &shainBng)
{
    const SortChoice d;
    const QList<SortKeys::Choice> defaults{{d.key1, d.direction1}, {d.key2, d.direction2}};
    // Starts as a copy of the defaults, so two entries exist before load() and the return below
    // can read both.
    QList<SortKeys::Choice> c = defaults;
    SortKeys::load(db, kaishaCd, shainBng, sortColumns(), c);
    // The bound is one past SexKey; a sort key added after it needs a higher bound here.
    c = SortKeys::offered(c, defaults, SexKey + 1);
    return {c.at(0).key, c.at(0).direction, c.at(1).key, c.at(1).direction};
}

bool storeSort(CADO &db, const QString &kaishaCd, const QString &shainBng, const SortChoice &c)
{
    return SortKeys::store(db, kaishaCd, shainBng, sortColumns(), {{c.key1, c.direction1}, {c.key2, c.direction2}},
                           true);
}

} // namespace ShainList
