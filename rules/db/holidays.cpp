/*
 * Loads, checks and stores holiday patterns, national holidays and a pattern's company holidays.
 * Pattern changes touch several tables and run in a transaction, while a single holiday is one
 * statement. The check functions return the first failure with its message, title and input field,
 * and the store functions do not repeat those checks, so the caller must check first. Months and
 * days are matched as padded text, which storedForm and GfncstrSpace2 produce.
 */
#include "rules/db/holidays.h"
#include "core/cado.h"
#include "core/input.h"
#include "core/period.h"
#include "core/resulttable.h"
#include "core/schedule.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/transaction.h"
#include <QDate>

namespace Holidays {

// The order is the index of Pattern's colours and kinds: 0 national holiday, 1 Sunday to 7
// Saturday, 8 company holiday. The captions also form column names in patternRow and storePattern,
// so changing a text here changes the SQL.
const QStringList &classCaptions()
{
    static const QStringList c{QStringLiteral("祝祭日"), QStringLiteral("日曜日"), QStringLiteral("月曜日"),
                               QStringLiteral("火曜日"), QStringLiteral("水曜日"), QStringLiteral("木曜日"),
                               QStringLiteral("金曜日"), QStringLiteral("土曜日"), QStringLiteral("会社規定休日")};
    return c;
}

// Nine colours but eight kinds, since a company holiday carries its kind in its own row.
// HolidayYear paints each nonzero kind as a day off, so here Monday to Friday are the workdays.
Pattern newPattern()
{
    Pattern p;
    p.colours = {Colour::Red, Colour::Red, Colour::Black, Colour::Black, Colour::Black,
                 Colour::Black, Colour::Black, Colour::Blue, Colour::Red};
    p.kinds = {1, 2, 0, 0, 0, 0, 0, 1};
    return p;
}

Failure checkPattern(const Pattern &p)
{
    if (p.code.isEmpty())
        return {QStringLiteral("休日パターンコードが未入力です。"), QStringLiteral("休日パターンコード未入力"), QStringLiteral("txtKyujituPtnCd")};
    if (p.name.isEmpty())
        return {QStringLiteral("休日パターン名称が未入力です。"), QStringLiteral("休日パターン名称未入力"), QStringLiteral("txtKyujituPtnName")};
    if (GfnclngLenB(p.name) >= 41)
        return {QStringLiteral("休日パターン名称が40バイトを超えています。"), QStringLiteral("休日パターン名称不正"),
                QStringLiteral("txtKyujituPtnName")};
    return {};
}

// A failed query and a missing row both return false, with p untouched.
bool loadPattern(CADO &db, const QString &company, const QString &code, Pattern &p)
{
    ResultTable t;
    if (db.GfnclngGetData(QStringLiteral("select * from 休日パターン一覧 where 会社コード = ? and 休日パターンコード = ?"),
                          {company, code}, t) <= 0)
        return false;
    p.code = t.text(1, 0);
    p.name = t.text(2, 0);
    // Colour and kind alternate from column 3: class 0 is in columns 3 and 4, class 7 in 17 and
    // 18, which leaves 19 for the company holiday colour. The column order of the table must not
    // change.
    for (int i = 0; i < kKindClasses; ++i) {
        p.colours[size_t(i)] = t.integer(3 + 2 * i, 0);
        p.kinds[size_t(i)] = t.integer(4 + 2 * i, 0);
    }
    p.colours[8] = t.integer(19, 0);
    return true;
}

QStringList patternCodes(CADO &db, const QString &company)
{
    ResultTable t;
    QStringList codes;
    const int n = db.GfnclngGetData(
        QStringLiteral("select 休日パターンコード from 休日パターン一覧 where 会社コード = ? order by 休日パターンコード"),
        {company}, t);
    // A negative count from a failed query gives an empty list, the same as a company without
    // patterns.
    for (int r = 0; r < n; ++r)
        codes << t.text(0, r);
    return codes;
}

namespace {

// Shared by the insert in storePattern and by storeCopy, so both write the same columns. Each
// caption gives a pair such as 日曜日色 and 日曜日区分.
Schema::Row patternRow(const QString &company, const Pattern &p)
{
    Schema::Row r(QStringLiteral("休日パターン一覧"));
    r(QStringLiteral("会社コード"), company)(QStringLiteral("休日パターンコード"), p.code)(QStringLiteral("休日パターン名称"), p.name);
    const QStringList &c = classCaptions();
    for (int i = 0; i < kKindClasses; ++i)
        r(c[i] + QStringLiteral("色"), p.colours[size_t(i)])(c[i] + QStringLiteral("区分"), p.kinds[size_t(i)]);
    r(QStringLiteral("会社規定休日色"), p.colours[8]);
    return r;
}

} // namespace

// An empty storedCode means a new pattern. Otherwise storedCode is the code now in the table and
// p.code the wanted one, which may differ.
bool storePattern(CADO &db, const QString &company, const Pattern &p, const QString &storedCode)
{
    Transaction tx(db);
    if (!tx.isOpen())
        return false;
    if (storedCode.isEmpty()) {
        if (!patternRow(company, p).insert(db))
            return false;
        return tx.commit();
    }
    QString sql = QStringLiteral("update 休日パターン一覧 set 休日パターン名称 = ?");
    QVariantList params{p.name};
    const QStringList &c = classCaptions();
    // The parameters must be added in the order of the placeholders, colour before kind for each
    // class.
    for (int i = 0; i < kKindClasses; ++i) {
        sql += QStringLiteral(", %1色 = ?, %1区分 = ?").arg(c[i]);
        params << p.colours[size_t(i)] << p.kinds[size_t(i)];
    }
    // The row is still found under its old code, and the code itself is not among the set columns;
    // the rename below changes it afterwards, in the same transaction.
    sql += QStringLiteral(", 会社規定休日色 = ? where 会社コード = ? and 休日パターンコード = ?");
    params << p.colours[8] << company << storedCode;
    if (!db.executeOne(sql, params))
        return false;
    // A new code reaches the pattern's company holidays and the employees that use it.
    if (p.code != storedCode) {
        Schema::RenameScope scope;
        scope.company = company;
        if (!Schema::renameCode(db, Schema::Code::HolidayPattern, storedCode, p.code, scope))
            return false;
    }
    // The session's pattern code changes only after the commit, so a failed store leaves it
    // matching the database.
    if (!tx.commit())
        return false;
    // The login user's own pattern follows its new code.
    if (company == GstrKaishaCd && GstrKyujitsuPatternCd == storedCode)
        GstrKyujitsuPatternCd = p.code;
    return true;
}

bool storeCopy(CADO &db, const QString &company, const Pattern &p, const QString &sourceCode)
{
    Transaction tx(db);
    if (!tx.isOpen() || !patternRow(company, p).insert(db))
        return false;
    // The insert names no columns, so the select list must follow the table's order, with the new
    // code in second place. There is no filter on 休日区分, so the workday rows of kubun 0 are copied
    // too.
    if (!db.GfncblnExecute(QStringLiteral("insert into 会社規定休日一覧 select 会社コード, ?, 年, 月, 日, 曜日, 休日名称, 休日区分 "
                                          "from 会社規定休日一覧 where 会社コード = ? and 休日パターンコード = ?"),
                           {p.code, company, sourceCode}, false))
        return false;
    return tx.commit();
}

namespace {

// Gives an invalid date for an empty or non-numeric part, or for one that GfncblnDateCheck
// rejects. Trimming lets the stored form " 5" pass as well as a typed 5.
QDate dateOf(const QString &year, const QString &month, const QString &day)
{
    bool okY = false, okM = false, okD = false;
    const int y = year.trimmed().toInt(&okY), m = month.trimmed().toInt(&okM), d = day.trimmed().toInt(&okD);
    if (!okY || !okM || !okD)
        return {};
    const QString text = QStringLiteral("%1/%2/%3").arg(y).arg(m).arg(d);
    return GfncblnDateCheck(text) ? QDate(y, m, d) : QDate();
}

} // namespace

// Empty for a date that dateOf rejects.
QString weekdayText(const QString &year, const QString &month, const QString &day)
{
    const QDate d = dateOf(year, month, day);
    return d.isValid() ? QStringLiteral("（") + Input::youbi(d) + QStringLiteral("）") : QString();
}

QString HolidayEdit::item() const { return sbt == 0 ? QStringLiteral("祝祭日名称") : QStringLiteral("会社規定休日名称"); }

// Both 5 and 05 become " 5". Text that is not a number would become 0, so checkHoliday has to run
// before the value is stored.
QString storedForm(const QString &typed) { return GfncstrSpace2(typed.trimmed().toInt()); }

Failure checkHoliday(CADO &db, const QString &company, const HolidayEdit &e)
{
    // The empty fields are tested before the date, because dateOf would reject them too and the
    // user would get the less exact message.
    if (e.month.trimmed().isEmpty())
        return {QStringLiteral("月が未入力です。"), QStringLiteral("月未入力"), QStringLiteral("cmbMonth")};
    if (e.day.trimmed().isEmpty())
        return {QStringLiteral("日が未入力です。"), QStringLiteral("日未入力"), QStringLiteral("cmbDay")};
    if (!dateOf(e.year, e.month, e.day).isValid())
        return {QStringLiteral("日付が不正です。"), QStringLiteral("日付不正"), QStringLiteral("cmbMonth")};
    const QString item = e.item();
    if (e.name.isEmpty())
        return {item + QStringLiteral("が未入力です。"), item + QStringLiteral("不正"), QStringLiteral("txtKyujitu")};
    if (GfnclngLenB(e.name) > 40)
        return {item + QStringLiteral("が40バイトを超えています。"), item + QStringLiteral("不正"), QStringLiteral("txtKyujitu")};
    // The lookups compare text, so the typed values need the stored form first.
    const QString m = storedForm(e.month), d = storedForm(e.day);
    ResultTable t;
    if (e.sbt == 0) {
        // Looks at all patterns of the company, not just one. The condition above 0 lets a
        // national holiday be entered on a day that some pattern only marks as a workday.
        const int n = db.GfnclngGetData(QStringLiteral("select count(*) from 会社規定休日一覧 where 会社コード = ? and 年 = ? "
                                                       "and 月 = ? and 日 = ? and 休日区分 > 0"),
                                        {company, e.year, m, d}, t);
        if (n > 0 && t.integer(0, 0) > 0)
            return {QStringLiteral("入力された日付は、会社規定休日として既に登録されています"), QStringLiteral("祝祭日不正"),
                    QStringLiteral("cmbMonth")};
    } else {
        // National holidays have no company column, so one entry blocks the day for each company.
        const int n = db.GfnclngGetData(QStringLiteral("select count(*) from 祝祭日一覧 where 年 = ? and 月 = ? and 日 = ?"),
                                        {e.year, m, d}, t);
        if (n > 0 && t.integer(0, 0) > 0)
            return {QStringLiteral("入力された日付は、祝祭日として既に登録されています"), QStringLiteral("会社規定休日不正"),
                    QStringLiteral("cmbMonth")};
    }
    return {};
}

bool storeHoliday(CADO &db, const QString &company, const QString &patternCode, const HolidayEdit &e)
{
    const QString m = storedForm(e.month), d = storedForm(e.day);
    const QString w = weekdayText(e.year, e.month, e.day);
    // Any sbt other than 0 is a company holiday, which needs a pattern code to belong to.
    if (e.sbt != 0) {
        if (patternCode.isEmpty())
            return false;
        if (e.mode == 1)
            return db.GfncblnExecute(QStringLiteral("insert into 会社規定休日一覧 values (?, ?, ?, ?, ?, ?, ?, ?)"),
                                     {company, patternCode, e.year, m, d, w, e.name, e.kubun}, false);
        // The new date goes into the set part and the original one into the where part, so an edit
        // can move a holiday to another day. origMonth and origDay are used as they come and must
        // already be in stored form.
        return db.GfncblnExecute(QStringLiteral("update 会社規定休日一覧 set 月 = ?, 日 = ?, 曜日 = ?, 休日名称 = ?, 休日区分 = ? "
                                                "where 会社コード = ? and 休日パターンコード = ? and 年 = ? and 月 = ? and 日 = ?"),
                                 {m, d, w, e.name, e.kubun, company, patternCode, e.year, e.origMonth, e.origDay}, false);
    }
    if (e.mode == 1)
        return db.GfncblnExecute(QStringLiteral("insert into 祝祭日一覧 values (?, ?, ?, ?, ?)"), {e.year, m, d, w, e.name}, false);
    return db.GfncblnExecute(QStringLiteral("update 祝祭日一覧 set 月 = ?, 日 = ?, 曜日 = ?, 祝祭日名称 = ? "
                                            "where 年 = ? and 月 = ? and 日 = ?"),
                             {m, d, w, e.name, e.year, e.origMonth, e.origDay}, false);
}

// month and day must be in stored form, such as " 3". The row is shared, so the holiday disappears
// for all companies.
bool deleteNational(CADO &db, const QString &year, const QString &month, const QString &day)
{
    return db.GfncblnExecute(QStringLiteral("delete from 祝祭日一覧 where 年 = ? and 月 = ? and 日 = ?"), {year, month, day},
                             false);
}

bool deleteCompany(CADO &db, const QString &company, const QString &patternCode, const QString &year,
                   const QString &month, const QString &day)
{
    if (patternCode.isEmpty())
        return false;
    return db.GfncblnExecute(QStringLiteral("delete from 会社規定休日一覧 where 会社コード = ? and 休日パターンコード = ? "
                                            "and 年 = ? and 月 = ? and 日 = ?"),
                             {company, patternCode, year, month, day}, false);
}

// Stores a row of kubun 0 without weekday or name. HolidayYear::paint turns such a day white and
// keeps it out of the company list, and checkHoliday does not count it as a holiday.
bool setWorkday(CADO &db, const QString &company, const QString &patternCode, int year, int month, int day)
{
    if (patternCode.isEmpty())
        return false;
    return db.GfncblnExecute(QStringLiteral("insert into 会社規定休日一覧 values (?, ?, ?, ?, ?, ?, ?, 0)"),
                             {company, patternCode, QString::number(year), GfncstrSpace2(month), GfncstrSpace2(day),
                              QStringLiteral(""), QStringLiteral("")},
                             false);
}

// Undoes setWorkday by deleting the row, after which the day takes the pattern's weekday kind or
// its national holiday again. The delete does not look at 休日区分, so a company holiday on that day
// would go as well.
bool setHolidayDay(CADO &db, const QString &company, const QString &patternCode, int year, int month, int day)
{
    return deleteCompany(db, company, patternCode, QString::number(year), GfncstrSpace2(month), GfncstrSpace2(day));
}

} // namespace Holidays
