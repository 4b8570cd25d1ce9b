/*
 * Works out a job's plan for the half, validates the edited job and writes it to 作業一覧. setEffort()
 * and movePlanned() change the six planned months and end in recompute(), so the differences and
 * totals in the record follow the plan. priced() gives an amount even for an effort that is too
 * large, so budgetFits() has to be asked before setEffort(); movePlanned() asks it itself. save()
 * counts on check() having passed, since it repeats only the update-right test, and both use the
 * same Context to tell a new job from a stored one.
 */
#include "worksheets/sagyojoho.h"
#include "core/cado.h"
#include "core/input.h"
#include "core/kingaku.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "core/transaction.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace SagyoJoho {

namespace {

// The texts are UTF-8 literals, hence fromUtf8(). An index of -1 means that the field is not an
// element of a numbered group.
Failure fail(const char *message, const char *title, const char *field, int index = -1)
{
    Failure f;
    f.message = QString::fromUtf8(message);
    f.title = QString::fromUtf8(title);
    f.field = QString::fromUtf8(field);
    f.index = index;
    return f;
}

// A blank or unreadable date becomes 4712/12/31, so the date columns filled here always get a real
// date.
QVariant dateValue(const QString &text)
{
    const QDate d = Input::parseDate(text);
    return d.isValid() ? d : QDate(4712, 12, 31);
}

// The job's columns but the company, in the table's order.
void fillColumns(Schema::Row &row, const GtypSagyoRec &r)
{
    row("年度期", r.nendoKi())("事業所コード", r.事業所コード)("部門コード", r.部門コード)("部課コード", r.部課コード)
        ("作業番号", r.作業番号)("作業名称", r.作業名称)("作業名称ｶﾅ", r.作業名称ｶﾅ)("作業責任者", r.作業責任者)
        ("顧客コード", r.顧客コード)("受注金額", r.受注金額)("当期予定人月", double(r.当期予定人月))
        ("当期予定時間", double(r.当期予定時間))("工数表示区分", r.工数表示区分)("作業開始日", dateValue(r.作業開始日))
        ("完了予定日", dateValue(r.完了予定日))("作業完了日", dateValue(r.作業完了日));
    for (int m = 0; m < 6; ++m) {
        // The columns count from 1 and the arrays from 0: element 0 goes to 予定時間1 and 予算金額1,
        // element 5 to 予定時間6 and 予算金額6.
        row(QStringLiteral("予定時間%1").arg(m + 1), r.予定時間[size_t(m)]);
        row(QStringLiteral("予算金額%1").arg(m + 1), r.予算金額[size_t(m)]);
    }
}

} // namespace

int dailyMinutes(CADO &db, const QString &kaishaCd)
{
    ResultTable t;
    // Only row 0 is read, so the sort decides which pattern counts.
    if (db.GfnclngGetData(QStringLiteral("select 所定勤務時間 from 勤務体系一覧 where 会社コード = ? order by 勤務体系コード"),
                          {kaishaCd}, t)
        <= 0)
        return 0;
    return t.integer(0, 0);
}

qint64 minutesOfManMonths(float manMonths, int dailyMinutes, int days)
{
    // Volatile keeps each product a single-precision value, as the stored figures are.
    volatile float p = manMonths * float(dailyMinutes);
    volatile float q = p * float(days);
    // nearbyint() follows the current rounding mode, by default halves to even, so 2.5 gives 2 and
    // 3.5 gives 4. With 1.5 man-months, 480 minutes a day and 20 days, p is 720 and the result
    // 14400.
    return qint64(std::nearbyint(double(q)));
}

QString manMonthText(qint64 minutes, int manMonth)
{
    if (manMonth <= 0)
        return {};
    // The cast keeps the fraction that an integer division would drop: 14400 minutes at 9600 to
    // the man-month give 1.5.
    return Input::formatNumber(double(minutes) / manMonth, QStringLiteral("#0.0"));
}

Failure noManMonth()
{
    return fail("一人月の時間が0分のため人月を計算できません。会社情報の一人月計算日数と勤務体系の所定勤務時間を確認して下さい。",
                "人月計算不可", "txtToukiYoteiKousuu", 0);
}

double priced(qint64 minutes, double hourlyPrice, int unit, int method)
{
    // A half's plan stays far inside 32 bits of minutes; the clamp only keeps a typed absurdity
    // from wrapping.
    const auto m = qint32(std::clamp<qint64>(minutes, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
    // The price is rounded to a whole number before it is multiplied, halves away from zero, so
    // 2500.5 counts as 2501.
    return GfnclngCalcKingaku(m, qint32(std::llround(hourlyPrice)), unit, method);
}

bool budgetFits(qint64 minutes, double hourlyPrice)
{
    // The price is rounded as in priced(), so the test covers the price really used. The minutes
    // are handed over unclamped, because a clamped effort would hide that it is too large.
    return kingakuFits(minutes, qint32(std::llround(hourlyPrice)), GintKingakuKeta, GintKingakuHoho);
}

Failure budgetTooLarge(int index, const char *field)
{
    return fail("予定工数から計算した予算金額が大きすぎます。当期予定工数を小さくして下さい。", "予算金額超過", field, index);
}

void setEffort(GtypSagyoRec &r, float manMonths, qint64 minutes, double price)
{
    r.当期予定人月 = manMonths;
    // A float holds whole minutes exactly up to 16,777,216; the plan itself keeps the integer
    // count in 予定時間[5].
    r.当期予定時間 = float(minutes);
    for (size_t m = 0; m < 5; ++m) {
        r.予定時間[m] = 0;
        r.予算金額[m] = 0;
    }
    // movePlanned() raises a month only with time from later months, so holding everything in the
    // last one lets each earlier month draw on it.
    r.予定時間[5] = minutes;
    r.予算金額[5] = priced(minutes, price, GintKingakuKeta, GintKingakuHoho);
    recompute(r);
}

bool movePlanned(GtypSagyoRec &r, int i, qint64 minutes, double price)
{
    // An index outside the six months counts as success and changes nothing.
    if (i < 0 || i > 5)
        return true;
    // The sign gives the direction: a positive d is time set free for the next month, a negative d
    // is time still to be found in later months.
    qint64 d = r.予定時間[size_t(i)] - minutes;
    if (d == 0)
        return true;
    // The new plan is made aside: a month priced past what an amount holds leaves it all as it was.
    GtypSagyoRec next = r;
    bool fits = true;
    const auto price_ = [price, &fits](qint64 m) {
        // Once one price does not fit, fits stays false. The amounts computed after that do not
        // matter, because next is then thrown away.
        fits = fits && budgetFits(m, price);
        return priced(m, price, GintKingakuKeta, GintKingakuHoho);
    };
    for (size_t j = size_t(i) + 1; j < 6 && d != 0; ++j) {
        // This month holds less than is wanted, so it is emptied and the rest is sought further
        // on. With months of 10, 20 and 30, typing 45 in the first makes d -35; the second drops
        // to 0 and leaves -15, the third drops to 15, and the sum is still 60.
        if (next.予定時間[j] + d < 0) {
            d += next.予定時間[j];
            next.予定時間[j] = 0;
            next.予算金額[j] = 0;
        } else {
            next.予定時間[j] += d;
            next.予算金額[j] = price_(next.予定時間[j]);
            d = 0;
        }
    }
    // What the later months could not supply is cut from the typed figure. If month 5 has 10 and
    // month 6 has 20, typing 50 in month 5 leaves d at -20 and stores 30. Month 6 has no later
    // month, so it always falls back to its old value.
    next.予定時間[size_t(i)] = minutes + d;
    next.予算金額[size_t(i)] = price_(next.予定時間[size_t(i)]);
    if (!fits)
        return false;
    r = next;
    recompute(r);
    return true;
}

void recompute(GtypSagyoRec &r)
{
    // The totals are rebuilt from zero, so calling this repeatedly does no harm. Differences are
    // plan minus actual: 600 planned against 660 worked gives -60.
    r.予定時間合計 = r.工数差合計 = 0;
    r.予算金額合計 = r.利益合計 = 0;
    for (size_t m = 0; m < 6; ++m) {
        r.工数差[m] = r.予定時間[m] - r.実績時間[m];
        r.利益[m] = r.予算金額[m] - r.実績金額[m];
        r.予定時間合計 += r.予定時間[m];
        r.工数差合計 += r.工数差[m];
        r.予算金額合計 += r.予算金額[m];
        r.利益合計 += r.利益[m];
    }
}

Failure check(CADO &db, const QString &kaishaCd, const GtypSagyoRec &r, const Context &c)
{
    if (c.jigyoshoText.isEmpty())
        return fail("事業所が未入力です。", "事業所未入力", "cmbJigyosho");
    if (c.bumonText.isEmpty())
        return fail("部門が未入力です。", "部門未入力", "cmbBumon");
    if (c.bukaText.isEmpty())
        return fail("部課が未入力です。", "部課未入力", "cmbBuka");
    // A job moved to another unit needs the update right there as well.
    if (!GfncblnKoushinKengen(r.事業所コード, r.部門コード, r.部課コード, QString()))
        return fail("選択された所属の作業を更新する権限がありません。", "権限不足", "cmbBuka");
    // The no-job row ends its check here, so its name, kana, start date and uniqueness are not
    // examined.
    if (r.作業番号.isEmpty() && c.noJobRow)
        return {};
    if (r.作業番号.isEmpty())
        return fail("作業番号が未入力です。", "作業番号未入力", "txtSagyoBng");
    if (r.作業名称.isEmpty())
        return fail("作業名称が未入力です。", "作業名称未入力", "txtSagyoName");
    // The limit counts bytes, so a name in full-width characters reaches it with fewer than 40 of
    // them.
    if (GfnclngLenB(r.作業名称) > 40)
        return fail("作業名称が40バイトを超えています。", "作業名称不正", "txtSagyoName");
    if (GfnclngLenB(r.作業名称ｶﾅ) > 40)
        return fail("作業名称ｶﾅが40バイトを超えています。", "作業名称ｶﾅ不正", "txtSagyoKana");
    // 4712/12/31 is what dateValue() stores for a missing date, so it counts as not entered.
    if (r.作業開始日.isEmpty() || r.作業開始日 == QStringLiteral("4712/12/31"))
        return fail("作業開始日が未入力です。", "作業開始日未入力", "txtDate", 0);
    // A stored job that keeps its number and half would be counted as its own duplicate below.
    if (c.stored && r.作業番号 == c.original.作業番号 && r.nendoKi() == c.original.nendoKi())
        return {};
    ResultTable t;
    // The unit codes are left out on purpose: a number may occur once per half in the whole
    // company, whatever the unit.
    const int n = db.GfnclngGetData(QStringLiteral("select count(*) from 作業一覧 where 会社コード = ? and 年度期 = ? and 作業番号 = ?"),
                                    {kaishaCd, r.nendoKi(), r.作業番号}, t);
    if (n < 0)
        return Failure::queryFailed();
    if (t.integer(0, 0) > 0)
        return fail("作業番号は年度期内で会社全体で一意となるように入力して下さい。", "作業番号重複", "txtSagyoBng");
    return {};
}

bool save(CADO &db, const QString &kaishaCd, const GtypSagyoRec &r, const Context &c)
{
    if (!GfncblnKoushinKengen(r.事業所コード, r.部門コード, r.部課コード, QString()))
        return false; // the check has refused it
    // All writes below belong to this transaction, and the early returns rely on it being undone
    // when tx goes out of scope without a commit.
    Transaction tx(db);
    if (!tx.isOpen())
        return false;
    if (!c.stored) {
        ResultTable t;
        if (db.GfnclngGetData(QStringLiteral("select count(*) from 作業一覧 where 会社コード = ? and 年度期 = ? and 事業所コード = ?"
                                             " and 部門コード = ? and 部課コード = ? and 作業番号 = ''"),
                              {kaishaCd, r.nendoKi(), r.事業所コード, r.部門コード, r.部課コード}, t)
            < 0)
            return false;
        if (t.integer(0, 0) == 0) {
            // The no-job row takes only the half, the unit and a fixed name from here; its other
            // fields keep the record's defaults. It shares the transaction with the new job, so a
            // failure of either stores neither.
            GtypSagyoRec none;
            none.年度 = r.年度;
            none.期 = r.期;
            none.事業所コード = r.事業所コード;
            none.部門コード = r.部門コード;
            none.部課コード = r.部課コード;
            none.作業名称 = SagyoIchiran::noJobName();
            Schema::Row row(QStringLiteral("作業一覧"));
            row("会社コード", kaishaCd);
            fillColumns(row, none);
            if (!row.insert(db))
                return false;
        }
        Schema::Row row(QStringLiteral("作業一覧"));
        row("会社コード", kaishaCd);
        fillColumns(row, r);
        if (!row.insert(db))
            return false;
        return tx.commit();
    }
    const GtypSagyoRec &o = c.original;
    const Schema::Table *table = Schema::find(QStringLiteral("作業一覧"));
    Schema::Row values(QStringLiteral("作業一覧"));
    fillColumns(values, r);
    QStringList sets;
    QVariantList params;
    const QVariantList all = values.values();
    // Column 0 is the company code, which fillColumns() does not set. Starting at 1 keeps it out
    // of the update, and names and values must stay paired by index.
    for (int i = 1; i < table->columns.size(); ++i) {
        sets << table->columns.at(i).name + QStringLiteral(" = ?");
        params << all.at(i);
    }
    // The half, the unit and the number can all be among the columns being changed, so the row is
    // found by its stored values, not by those in r.
    params << kaishaCd << o.nendoKi() << o.事業所コード << o.部門コード << o.部課コード << o.作業番号;
    if (!db.executeOne(QStringLiteral("update 作業一覧 set ") + sets.join(QStringLiteral(", "))
                           + QStringLiteral(" where 会社コード = ? and 年度期 = ? and 事業所コード = ? and 部門コード = ?"
                                            " and 部課コード = ? and 作業番号 = ?"),
                       params))
        return false;
    if (r.作業番号 != o.作業番号) {
        // The work sheets of the old half carry the new number; other halves' rows of the old
        // number belong to other jobs.
        Schema::RenameScope scope{kaishaCd};
        // The update above has already given the job's own row its new number.
        scope.skipTables = {QStringLiteral("作業一覧")};
        scope.equal = {{QStringLiteral("年度期"), o.nendoKi()}};
        if (!Schema::renameCode(db, Schema::Code::Job, o.作業番号, r.作業番号, scope))
            return false;
    }
    return tx.commit();
}

QList<QStringList> excelTable(const GtypSagyoRec &r, const QStringList &monthHeads)
{
    const auto hours = [](qint64 m) { return GfncstrMinToHour(m, false); };
    const auto money = [](double v) { return Input::formatNumber(v, QStringLiteral("#,##0")); };
    QList<QStringList> out;
    // value() gives an empty heading when fewer than six are passed.
    for (size_t m = 0; m < 6; ++m)
        out.append({monthHeads.value(int(m)), hours(r.予定時間[m]), hours(r.実績時間[m]), hours(r.工数差[m]),
                    money(r.予算金額[m]), money(r.実績金額[m]), money(r.利益[m])});
    out.append({QStringLiteral("合計"), hours(r.予定時間合計), hours(r.実績時間合計), hours(r.工数差合計),
                money(r.予算金額合計), money(r.実績金額合計), money(r.利益合計)});
    return out;
}

QStringList responsibleNames(CADO &db, const QString &kaishaCd, const QString &jigyoshoCd, const QString &bumonCd,
                             const QString &bukaCd, const QString &from, const QString &to)
{
    QString sql = QStringLiteral(
        "select 所属履歴.社員番号, 社員一覧.名字, 社員一覧.名前 from 社員一覧 inner join 所属履歴"
        " on 社員一覧.会社コード = 所属履歴.会社コード and 社員一覧.社員番号 = 所属履歴.社員番号 where 所属履歴.会社コード = ?");
    QVariantList params{kaishaCd};
    // unitFilter() extends both the text and the parameters, so it must run before the date
    // conditions are added; otherwise the placeholders and their values would no longer match in
    // order.
    Soshiki::unitFilter(sql, params, jigyoshoCd, bumonCd, bukaCd);
    // Three ways to overlap: the affiliation starts within the half, ends within it, or spans it.
    // For 2010/04/01 to 2010/09/30, one running from 2010/01/01 to 2010/05/31 is found by its end.
    sql += QStringLiteral(" and ((所属履歴.履歴開始日 >= ? and 所属履歴.履歴開始日 <= ?) or (所属履歴.履歴有効日 >= ?"
                          " and 所属履歴.履歴有効日 <= ?) or (所属履歴.履歴開始日 <= ? and 所属履歴.履歴有効日 >= ?))"
                          " order by 所属履歴.社員番号");
    const QVariant f = CADO::dateParam(from), t = CADO::dateParam(to);
    params << f << t << f << t << f << t;
    ResultTable rows;
    const int n = db.GfnclngGetData(sql, params, rows);
    QStringList names;
    for (int r = 0; r < n; ++r)
        names << rows.text(0, r) + QStringLiteral("：") + rows.text(1, r) + QStringLiteral("　") + rows.text(2, r);
    return names;
}

QStringList customerNames(CADO &db, const QString &kaishaCd)
{
    ResultTable rows;
    const int n = db.GfnclngGetData(
        QStringLiteral("select 顧客コード, 顧客名称 from 顧客一覧 where 会社コード = ? order by 顧客コード"), {kaishaCd}, rows);
    QStringList names;
    // A failed query returns a negative count, so the loop is skipped and the list is empty, just
    // as for a company without customers.
    for (int r = 0; r < n; ++r)
        names << rows.text(0, r) + QStringLiteral("：") + rows.text(1, r);
    return names;
}

} // namespace SagyoJoho
