#include "core/yukyu.h"
#include "core/msgbox.h"
#include "core/period.h"
#include "core/session.h"
#include "core/transaction.h"
#include <QHash>
#include <algorithm>

int GintYukyuHoyu = 0;
int GintYukyuZan = 0;
int GintHanYukyuHoyu = 0;
int GintHanYukyuZan = 0;

namespace {

QString nendoText(int nendo) { return QString::number(nendo).rightJustified(4, u'0'); }

// A carry-over is never negative and never more than one year's grant.
int limitCarry(int remaining, int grant) { return std::clamp(remaining, 0, std::max(grant, 0)); }

const QString kSelectRow =
    QStringLiteral("select * from 有休取得一覧 where 会社コード = ? and 社員番号 = ? and 年度 = ?");

} // namespace

bool GsubGetYukyuZan(const QString &shainBng, int nendo, int &hoyu, int &zan, int &hanHoyu, int &hanZan)
{
    // A year below 1 comes from no month key (the fiscal year of a malformed one): no row is
    // opened for it.
    if (!GobjCADO || nendo < 1 || nendo > 9999) {
        hoyu = zan = hanHoyu = hanZan = 0;
        return false;
    }
    CADO &db = *GobjCADO;
    ResultTable t;
    // A failed read counts as a missing row: opening the year then fails as a duplicate if the row
    // does exist, and that is reported.
    if (db.GfnclngGetData(kSelectRow, {GstrKaishaCd, shainBng, nendoText(nendo)}, t) > 0) {
        hoyu = t.integer(3, 0) + t.integer(4, 0);
        zan = hoyu - t.integer(5, 0);
        hanHoyu = t.integer(6, 0) + t.integer(7, 0);
        hanZan = hanHoyu - t.integer(8, 0);
        return true;
    }

    int carry = 0, hanCarry = 0;
    if (db.GfnclngGetData(kSelectRow, {GstrKaishaCd, shainBng, nendoText(nendo - 1)}, t) > 0) {
        carry = limitCarry(t.integer(3, 0) + t.integer(4, 0) - t.integer(5, 0), GintYukyuFuyo);
        hanCarry = limitCarry(t.integer(6, 0) + t.integer(7, 0) - t.integer(8, 0), GintHanYukyuFuyo);
    }
    if (!db.GfncblnExecute(QStringLiteral("insert into 有休取得一覧 values (?, ?, ?, ?, ?, 0, ?, ?, 0)"),
                           {GstrKaishaCd, shainBng, nendoText(nendo), carry, GintYukyuFuyo, hanCarry,
                            GintHanYukyuFuyo},
                           false)) {
        MsgBox::resetPointer();
        hoyu = zan = hanHoyu = hanZan = 0;
        return false;
    }
    hoyu = zan = carry + GintYukyuFuyo;
    hanHoyu = hanZan = hanCarry + GintHanYukyuFuyo;
    return true;
}

bool GsubUpdateYukyuShutoku(const QString &shainBng, int nendo, int hoyu, int zan, int hanHoyu, int hanZan)
{
    if (!GobjCADO)
        return false;
    return GobjCADO->GfncblnExecute(
        QStringLiteral("update 有休取得一覧 set 有休本年度取得数 = ?, 半有休本年度取得数 = ? "
                       "where 会社コード = ? and 社員番号 = ? and 年度 = ?"),
        {hoyu - zan, hanHoyu - hanZan, GstrKaishaCd, shainBng, nendoText(nendo)}, false);
}

namespace {

// One balance row's six numbers, in the table's column order from 有休前年度繰越数.
struct Counts
{
    int c = 0, d = 0, g = 0, b = 0, e = 0, h = 0;
    bool operator==(const Counts &) const = default;
};

// Employees per statement: the placeholders of one "in" list stay well inside both kinds' limits.
constexpr int kChunk = 400;

QString inList(qsizetype n)
{
    QString marks;
    marks.reserve(n * 3);
    for (qsizetype i = 0; i < n; ++i)
        marks += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return marks;
}

} // namespace

bool GsubRecalcYukyu(CADO &balanceDb, CADO &monthDb, const QString &shainBng, int firstNendo, int lastNendo)
{
    return GsubRecalcYukyu(balanceDb, monthDb, QStringList{shainBng}, firstNendo, lastNendo);
}

bool GsubRecalcYukyu(CADO &balanceDb, CADO &monthDb, const QStringList &shainBngs, int firstNendo, int lastNendo)
{
    if (!GobjCADO)
        return false;
    auto fail = [] {
        MsgBox::resetPointer();
        return false;
    };
    // Inside the caller's transaction (a month store) this is a savepoint of it.
    Transaction tx(*GobjCADO);
    if (!tx.isOpen())
        return fail();

    // Read set-wise: every balance row of the years (and of the year after them) and every month's
    // leave of the years, for a chunk of employees at a time; then only changed rows are written.
    const QString firstKey = Period::nendoMonth(firstNendo, 0, GintNendoMatsu);
    const QString lastKey = Period::nendoMonth(lastNendo, 11, GintNendoMatsu);
    QList<QString> yearFirstKey;
    for (int y = firstNendo; y <= lastNendo; ++y)
        yearFirstKey << Period::nendoMonth(y, 0, GintNendoMatsu);
    const int years = lastNendo - firstNendo + 1;
    ResultTable t;
    for (qsizetype from = 0; from < shainBngs.size(); from += kChunk) {
        const QStringList chunk = shainBngs.mid(from, kChunk);
        QVariantList params{GstrKaishaCd, nendoText(firstNendo), nendoText(lastNendo + 1)};
        for (const QString &s : chunk)
            params << s;
        QHash<QString, QHash<int, Counts>> rows;
        const int nRows = balanceDb.GfnclngGetData(
            QStringLiteral("select 社員番号, 年度, 有休前年度繰越数, 有休本年度付与数, 有休本年度取得数, 半有休前年度繰越数, "
                           "半有休本年度付与数, 半有休本年度取得数 from 有休取得一覧 where 会社コード = ? and 年度 >= ? "
                           "and 年度 <= ? and 社員番号 in (")
                + inList(chunk.size()) + u')',
            params, t);
        if (nRows < 0)
            return fail();
        for (int r = 0; r < nRows; ++r)
            rows[t.text(0, r)][t.text(1, r).toInt()] =
                Counts{t.integer(2, r), t.integer(3, r), t.integer(4, r), t.integer(5, r), t.integer(6, r), t.integer(7, r)};

        // A failed sum must not pass for a year without leave: that would overwrite the numbers
        // taken with 0.
        params[1] = firstKey;
        params[2] = lastKey;
        const int nMonths = monthDb.GfnclngGetData(
            QStringLiteral("select 社員番号, 年月度, sum(有休日数), sum(午前半有休日数 + 午後半有休日数) from 勤務表月度別 "
                           "where 会社コード = ? and 年月度 >= ? and 年月度 <= ? and 社員番号 in (")
                + inList(chunk.size()) + QStringLiteral(") group by 社員番号, 年月度"),
            params, t);
        if (nMonths < 0)
            return fail();
        QHash<QString, QList<std::pair<int, int>>> taken; // per employee, per year: whole, half
        for (int r = 0; r < nMonths; ++r) {
            const QString key = t.text(1, r);
            // The fiscal year of the month: the last whose first month key is not after it.
            const int y = int(std::upper_bound(yearFirstKey.cbegin(), yearFirstKey.cend(), key) - yearFirstKey.cbegin()) - 1;
            if (y < 0 || y >= years)
                continue;
            auto &perYear = taken[t.text(0, r)];
            if (perYear.isEmpty())
                perYear.resize(years);
            perYear[y].first += t.integer(2, r);
            perYear[y].second += t.integer(3, r);
        }

        for (const QString &shain : chunk) {
            const QHash<int, Counts> &have = rows[shain];
            const QList<std::pair<int, int>> &got = taken[shain];
            // Carried over and granted, whole (c, d) and half (b, e); a year without a row keeps the
            // previous year's values, and a row's carry-over is the one counted into it.
            int c = 0, d = 0, b = 0, e = 0;
            for (int y = firstNendo; y <= lastNendo; ++y) {
                const auto row = have.constFind(y);
                if (row != have.cend()) {
                    if (y == firstNendo) {
                        c = row->c;
                        b = row->b;
                    }
                    d = row->d;
                    e = row->e;
                }
                const int g = got.isEmpty() ? 0 : got.at(y - firstNendo).first;
                const int h = got.isEmpty() ? 0 : got.at(y - firstNendo).second;
                const Counts now{c, d, g, b, e, h};
                if (row != have.cend() && !(*row == now)
                    && !monthDb.GfncblnExecute(
                        QStringLiteral("update 有休取得一覧 set 有休前年度繰越数 = ?, 有休本年度付与数 = ?, "
                                       "有休本年度取得数 = ?, 半有休前年度繰越数 = ?, 半有休本年度付与数 = ?, "
                                       "半有休本年度取得数 = ? where 会社コード = ? and 社員番号 = ? and 年度 = ?"),
                        {c, d, g, b, e, h, GstrKaishaCd, shain, nendoText(y)}, false))
                    return fail();
                c = limitCarry(c + d - g, GintYukyuFuyo);
                b = limitCarry(b + e - h, GintHanYukyuFuyo);
            }
            // The year after the last one gets its carry-overs too.
            const auto next = have.constFind(lastNendo + 1);
            if (next != have.cend() && (next->c != c || next->b != b)
                && !monthDb.GfncblnExecute(QStringLiteral("update 有休取得一覧 set 有休前年度繰越数 = ?, 半有休前年度繰越数 = ? "
                                                          "where 会社コード = ? and 社員番号 = ? and 年度 = ?"),
                                           {c, b, GstrKaishaCd, shain, nendoText(lastNendo + 1)}, false))
                return fail();
        }
    }
    if (!tx.commit())
        return fail();
    MsgBox::resetPointer();
    return true;
}
