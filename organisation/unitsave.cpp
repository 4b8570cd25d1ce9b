/*
 * Holds the checks and date conversions that unit saves have in common. A check returns the first
 * rule it finds broken as a Failure, or an empty one when its rules pass, so a caller can stop at
 * the first that is not empty. The checks that read the database report a failed read apart from a
 * broken rule.
 */
#include "organisation/unitsave.h"
#include "core/cado.h"
#include "core/input.h"
#include "core/resulttable.h"
#include "core/session.h"
#include "core/soshiki.h"

namespace Organisation::UnitSave {

QVariant date(const QString &text) { return Input::parseDate(text); }
QVariant endDate(const QString &text) { return date(text.isEmpty() ? Soshiki::openEnd() : text); }
QVariant validDate(const QString &text) { return date(Soshiki::effectiveEnd(text, GintKaishaShimebi)); }

Failure fail(const char *message, const char *title, const char *field)
{
    return {QString::fromUtf8(message), QString::fromUtf8(title), QString::fromUtf8(field)};
}

Failure checkCodeFree(CADO &db, const QString &table, const QString &column, const QString &code,
                      const QString &oldCode, const QVariant &refDate, const Failure &taken)
{
    // An unchanged code must skip the query, because the version being edited would itself be
    // found and reported as taken.
    if (code == oldCode)
        return {};
    ResultTable t;
    // Only the table and column names are put into the SQL text; the code and dates are bound. The
    // refDate pair fills the two placeholders of currentOn.
    const int n = db.GfnclngGetData(QStringLiteral("select %2 from %1 where 会社コード = ? and %2 = ? and ").arg(table, column)
                                        + Soshiki::currentOn(),
                                    {GstrKaishaCd, code, refDate, refDate}, t);
    if (n < 0)
        return Failure::queryFailed();
    return n > 0 ? taken : Failure{};
}

Failure checkNames(const QString &unit, const QString &prefix, const QString &code, const QString &name,
                   const QString &kana, const QString &ryaku)
{
    // The field name is built from prefix and suffix and has to equal the editor's objectName.
    // Unit "部門" with prefix "Bumon" and an empty short name gives "部門略称が未入力です。", titled "部門略称未入力",
    // on txtBumonRyaku.
    const auto missing = [&](const char *what, const char *field) {
        const QString w = unit + QString::fromUtf8(what);
        return Failure{w + QStringLiteral("が未入力です。"), w + QStringLiteral("未入力"),
                       QStringLiteral("txt") + prefix + QString::fromUtf8(field)};
    };
    const auto tooLong = [&](const char *what, const char *field) {
        const QString w = unit + QString::fromUtf8(what);
        return Failure{w + QStringLiteral("が40バイトを超えています。"), w + QStringLiteral("不正"),
                       QStringLiteral("txt") + prefix + QString::fromUtf8(field)};
    };
    if (code.isEmpty())
        return missing("コード", "Cd");
    if (!::Input::isCode(code, 10))
        return Failure{unit + QStringLiteral("コードが不正です。"), unit + QStringLiteral("コード不正"),
                       QStringLiteral("txt") + prefix + QStringLiteral("Cd")};
    if (name.isEmpty())
        return missing("名称", "Name");
    if (GfnclngLenB(name) > 40)
        return tooLong("名称", "Name");
    // The kana may stay empty; only its length is checked.
    if (GfnclngLenB(kana) > 40)
        return tooLong("名称ｶﾅ", "Kana");
    if (ryaku.isEmpty())
        return missing("略称", "Ryaku");
    if (GfnclngLenB(ryaku) > 40)
        return tooLong("略称", "Ryaku");
    return {};
}

} // namespace Organisation::UnitSave

namespace Organisation::UnitSave {

Failure checkAffiliations(const QString &start, const QString &end, const QVariant &refDate, const QString &jigyoshoCd,
                          const QString &bumonCd, const QString &bukaCd)
{
    bool startFailed = false, queryFailed = false;
    if (GfnclngGetShozokuShain(start, end, startFailed, refDate, jigyoshoCd, bumonCd, bukaCd, QString(), &queryFailed))
        return {};
    // This must be tested before startFailed: a query that failed would otherwise fall through and
    // be shown as a wrong start or end date.
    if (queryFailed)
        return Failure::queryFailed();
    if (startFailed)
        return fail("設置開始日より前の履歴が存在します。", "設置開始日不正", "txtStart");
    return fail("設置終了日より後の履歴が存在します。", "設置終了日不正", "txtEnd");
}

} // namespace Organisation::UnitSave
