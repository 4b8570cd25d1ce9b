/*
 * Turns the payroll item list into a text file: rows() resolves the item names through plan(),
 * runs one query for the members and formats the cells, and write() joins, encodes and saves the
 * lines. The disk is not touched until the whole text has been encoded in memory. The session
 * values GstrKaishaCd, GintKojinSansho and GintJikanHyoji decide which members appear and how
 * hours look, so they must be set before the call. The file name checks and the two stored
 * separator choices are independent helpers for the same export.
 */
#include "maintenance/kyuyo_export.h"
#include "core/cado.h"
#include "core/input.h"
#include "core/kyuyo_items.h"
#include "core/membership.h"
#include "core/schema.h"
#include "core/session.h"
#include "maintenance/kyuyo_cp932.h"
#include <QSaveFile>
#include <functional>

namespace KyuyoExport {

namespace {

const QString kMonthTable = QStringLiteral("勤務表月度別");

// How one item's value comes from the selected month-row columns: one column, or a derived sum.
struct Source
{
    // Counts from 0 within the planned columns; the query puts 社員番号 in front of them, so readers
    // add 1. It stays -1 for a derived item.
    int column = -1;                       // index among the selected columns
    const KyuyoItems::Derived *derived = nullptr;
    QList<int> terms;                      // the derived item's columns, as indexes
    bool hours = false;                    // written as hour text
};

// The month-row columns the items need, each once and spelt as the declaration spells it, and the
// source of every item. False, with the item's name, for a name the declaration does not hold.
bool plan(const QList<KyuyoItem> &items, QStringList &columns, QList<Source> &sources, QString &unknown)
{
    const Schema::Table *t = Schema::find(kMonthTable);
    if (!t)
        return false;
    // Adds a column on first use and hands back its place, so one listed twice or shared with a
    // derived sum is selected once: items A, B, A give the columns A, B and the indexes 0, 1, 0.
    // The declared name is what later enters the SQL text, not the item's own spelling.
    const auto columnIndex = [&](const QString &name) {
        const int i = t->indexOf(name);
        if (i < 0)
            return -1;
        const QString &declared = t->columns.at(i).name;
        qsizetype k = columns.indexOf(declared);
        if (k < 0) {
            columns << declared;
            k = columns.size() - 1;
        }
        return int(k);
    };
    for (const KyuyoItem &item : items) {
        Source s;
        // Derived items are tried first, so a name found there is not looked up as a month-row
        // column.
        if (const KyuyoItems::Derived *d = KyuyoItems::findDerived(item.項目名称)) {
            s.derived = d;
            for (const KyuyoItems::Derived::Term &term : d->terms)
                s.terms << columnIndex(term.column);
        } else {
            s.column = columnIndex(item.項目名称);
            if (s.column < 0) {
                unknown = item.項目名称;
                return false;
            }
        }
        s.hours = KyuyoItems::isHours(item.項目名称);
        sources << s;
    }
    return true;
}

// Weighted sum of the terms over the divisor. A whole result stays an integer and any other
// becomes a double: 120 over 60 gives 2, while 150 over 60 gives 2.5.
QVariant derivedValue(const Source &s, const ResultTable &t, int row)
{
    qint64 sum = 0;
    for (int k = 0; k < s.terms.size(); ++k) {
        const QVariant &v = t(1 + s.terms.at(k), row);
        // One null term makes the whole value null, so the field comes out empty instead of
        // showing a partial sum.
        if (v.isNull())
            return {};
        sum += s.derived->terms.at(k).weight * v.toLongLong();
    }
    if (sum % s.derived->divisor == 0)
        return sum / s.derived->divisor;
    return double(sum) / s.derived->divisor;
}

// Each call overwrites ok, so it must be looked at before the next line is encoded.
QByteArray encodeLine(const QString &text, bool &ok) { return Cp932::encode(text, &ok); }

// Half-width blanks at both ends removed (a full-width blank belongs to the name).
QString trimBlanks(const QString &name)
{
    qsizetype a = 0, b = name.size();
    while (a < b && name.at(a) == u' ')
        ++a;
    while (b > a && name.at(b - 1) == u' ')
        --b;
    return name.mid(a, b - a);
}

} // namespace

QChar delimiterOf(int index)
{
    switch (index) {
    case 1: return u' ';
    case 2: return u'\t';
    default: return u',';
    }
}

namespace {

// The field of an item whose kind was found once by its name, not again for every cell.
QString fieldText(bool hours, const QVariant &value, bool colon)
{
    // The empty text still takes its place between the delimiters, so later fields do not shift.
    if (value.isNull())
        return {};
    if (hours) {
        QString h = GfncstrMinToHour(value.toInt(), false);
        // Under other displays the hour text is left alone even when colon is set. The last point
        // is the one replaced, so 8.30 becomes 8:30.
        if (colon && GintJikanHyoji == 2) {
            const qsizetype point = h.lastIndexOf(u'.');
            if (point >= 0)
                h[point] = u':';
        }
        return h;
    }
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble());
    return value.toString();
}

} // namespace

QString fieldText(const QString &item, const QVariant &value, bool colon)
{
    return fieldText(KyuyoItems::isHours(item), value, colon);
}

QString line(const QStringList &fields, QChar delimiter) { return fields.join(delimiter) + QStringLiteral("\r\n"); }

// A user whose scope cannot be bound gets true with no rows, which write() turns into a file
// without data lines, not into a failure. out is cleared first, so rows of an earlier call do not
// survive a failed one.
bool rows(CADO &db, const QList<KyuyoItem> &items, const Target &target, bool colon, QList<QStringList> &out,
          QString *unknown)
{
    out.clear();
    QStringList columns;
    QList<Source> sources;
    QString bad;
    if (!plan(items, columns, sources, bad)) {
        if (unknown)
            *unknown = bad;
        return false;
    }
    // 社員番号 leads the select list although it is not exported as such; column indexes are shifted
    // by one because of it.
    QString sql = QStringLiteral("select 社員一覧.社員番号");
    for (const QString &c : std::as_const(columns))
        sql += QStringLiteral(", m.") + c;
    // The month is tested in the join, not in the where clause: a member without a row for that
    // month is kept, with null columns and so empty fields. The placeholders stand month before
    // company, and params must follow that order.
    sql += QStringLiteral(" from 社員一覧 left outer join ") + kMonthTable
           + QStringLiteral(" m on m.会社コード = 社員一覧.会社コード and m.社員番号 = 社員一覧.社員番号 and m.年月度 = ?"
                            " where 社員一覧.会社コード = ?");
    QVariantList params{target.nengetsudo, GstrKaishaCd};
    Soshiki::Membership m;
    m.date = target.simeDate;
    m.nengetsudo = target.nengetsudo;
    m.jigyoshoCd = target.jigyoshoCd;
    m.bumonCd = target.bumonCd;
    m.bukaCd = target.bukaCd;
    // Exactly the employees the list shows this user.
    if (!Soshiki::scopeBound(m, GintKojinSansho))
        return true;
    // The filter receives both the statement and its parameters, so it has to run after the first
    // two values are in place and before the order by is added.
    if (!Soshiki::memberFilter(sql, params, m, QStringLiteral("社員一覧.社員番号")))
        return false;
    sql += QStringLiteral(" order by 社員一覧.社員番号");
    ResultTable t;
    const int n = db.GfnclngGetData(sql, params, t);
    if (n < 0)
        return false;
    out.reserve(n);
    for (int r = 0; r < n; ++r) {
        QStringList fields;
        fields.reserve(items.size());
        for (qsizetype i = 0; i < items.size(); ++i) {
            const Source &s = sources.at(i);
            const QVariant v = s.derived ? derivedValue(s, t, r) : t(1 + s.column, r);
            fields << fieldText(s.hours, v, colon);
        }
        out << fields;
    }
    return true;
}

Result write(CADO &db, const QString &path, const QList<KyuyoItem> &items, const Target &target,
             const Options &options)
{
    Result result;
    // Tested before the query, so an invalid closing date or a blank month costs no database
    // access.
    if (!CADO::dateParam(target.simeDate).toDate().isValid() || target.nengetsudo.trimmed().isEmpty()) {
        result.outcome = Outcome::NoMonth;
        return result;
    }
    QList<QStringList> data;
    QString unknown;
    if (!rows(db, items, target, options.colon, data, &unknown)) {
        // plan() names the item it could not resolve; an empty name is therefore taken as a failed
        // query.
        result.outcome = unknown.isEmpty() ? Outcome::QueryFailed : Outcome::UnknownItem;
        result.detail = unknown;
        return result;
    }
    const QChar delimiter = delimiterOf(options.delimiter);
    QByteArray bytes;
    bool ok = true;
    // Encodes and appends one line, header and data alike. After a failure bytes may end in an
    // incomplete line, so the callers return at once. The detail is the whole line without its
    // line break, not the single field.
    const auto add = [&](const QStringList &fields) {
        const QString text = line(fields, delimiter);
        bytes += encodeLine(text, ok);
        if (!ok) {
            result.outcome = Outcome::NotEncodable;
            result.detail = text.trimmed();
        }
        return ok;
    };
    if (options.header) {
        QStringList names;
        for (const KyuyoItem &i : items)
            names << i.項目名称;
        if (!add(names))
            return result;
    }
    for (const QStringList &fields : std::as_const(data))
        if (!add(fields))
            return result;

    // QSaveFile writes to a temporary file and replaces the target at commit. The conditions stop
    // at the first failure, and a short write counts as one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        result.outcome = Outcome::WriteFailed;
        result.detail = file.errorString();
        file.cancelWriting();
        return result;
    }
    // The header line is not counted.
    result.lines = int(data.size());
    return result;
}

QString failureText(const Result &r)
{
    switch (r.outcome) {
    case Outcome::NoMonth: return QStringLiteral("出力する月度が不正です。");
    case Outcome::UnknownItem: return QStringLiteral("出力項目「%1」が不正です。").arg(r.detail);
    case Outcome::NotEncodable:
        return QStringLiteral("テキストファイルに出力できない文字が含まれています。\r%1").arg(r.detail);
    case Outcome::WriteFailed: return QStringLiteral("出力ファイルに書き込めませんでした。\r%1").arg(r.detail);
    default: return {};
    }
}

QString failureTitle(const Result &r)
{
    return r.outcome == Outcome::UnknownItem ? QStringLiteral("出力項目不正") : QStringLiteral("テキスト出力失敗");
}

// A name of nothing but blanks comes back unchanged, which leaves that case to checkName(). A
// point before the end counts as an extension, so a.b stays a.b.
QString completeName(const QString &name)
{
    const QString n = trimBlanks(name);
    if (n.isEmpty())
        return name;
    if (n.endsWith(u'.'))
        return n + QStringLiteral("txt");
    if (!n.contains(u'.'))
        return n + QStringLiteral(".txt");
    return n;
}

// name is trimmed in place even when the result is Empty or Invalid. The slashes and the colon are
// among the refused characters, so a full path does not pass.
NameCheck checkName(QString &name)
{
    name = trimBlanks(name);
    if (name.isEmpty())
        return NameCheck::Empty;
    static const QString forbidden = QStringLiteral("\\/:,;*?\"<>|");
    for (QChar c : std::as_const(name))
        if (forbidden.contains(c))
            return NameCheck::Invalid;
    return NameCheck::Ok;
}

bool loadKugiri(CADO &db, const QString &kaishaCd, const QString &shainBng, int &item, int &time)
{
    ResultTable t;
    const int n = db.GfnclngGetData(QStringLiteral("select テキスト出力項目区切り, テキスト出力時間区切り from 社員一覧 where "
                                                   "会社コード = ? and 社員番号 = ?"),
                                    {kaishaCd, shainBng}, t);
    // A missing row fails just as a failed query does; item and time then keep the caller's
    // values.
    if (n <= 0)
        return false;
    // Stored values out of range are pulled to the nearest choice: 7 becomes 2 and -1 becomes 0.
    item = std::clamp(t.integer(0, 0), 0, 2);
    time = std::clamp(t.integer(1, 0), 0, 1);
    return true;
}

bool storeKugiri(CADO &db, const QString &kaishaCd, const QString &shainBng, int item, int time)
{
    return db.GfncblnExecute(QStringLiteral("update 社員一覧 set テキスト出力項目区切り = ?, テキスト出力時間区切り = ? where "
                                            "会社コード = ? and 社員番号 = ?"),
                             {item, time, kaishaCd, shainBng}, false);
}

} // namespace KyuyoExport
