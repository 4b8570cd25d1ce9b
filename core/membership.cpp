/*
 * Turns the question of who belongs to a unit into SQL over 所属履歴 and bounds it by what the login
 * user may see. memberFilter builds the condition, members runs it against 社員一覧, and reaches puts
 * scopeBound in front of members to decide about a single employee. Company, unit and user come
 * from the session globals, so the login must have filled them before a call.
 */
#include "core/membership.h"
#include "core/cado.h"
#include "core/session.h"
#include "core/soshiki.h"

namespace Soshiki
{

bool memberFilter(QString &sql, QVariantList &params, const Membership &m, const QString &shainColumn)
{
    const QVariant date = CADO::dateParam(m.date);
    if (!date.toDate().isValid() || (m.leave != Membership::Leave::None && m.nengetsudo.isEmpty()))
        return false;
    QString sub = QStringLiteral("select 所属履歴.社員番号 from 所属履歴 where 所属履歴.会社コード = ? and ")
                  + (m.end == Membership::End::Effective ? rirekiValidOn(QStringLiteral("所属履歴."))
                                                         : rirekiCurrentOn(QStringLiteral("所属履歴.")));
    // The values must follow the order of the question marks in sub: company, the date once for
    // each end of the period, then whatever the unit, leave and employee conditions add.
    QVariantList subParams{GstrKaishaCd, date, date};
    unitFilter(sub, subParams, m.jigyoshoCd, m.bumonCd, m.bukaCd);
    if (m.leave != Membership::Leave::None) {
        sub += m.leave == Membership::Leave::AfterMonth ? QStringLiteral(" and 所属履歴.休職開始年月度 > ?")
                                                        : QStringLiteral(" and 所属履歴.休職開始年月度 >= ?");
        subParams << m.nengetsudo;
    }
    if (!m.shainBng.isEmpty()) {
        sub += QStringLiteral(" and 所属履歴.社員番号 = ?");
        subParams << m.shainBng;
    }
    // The caller's text and list change only here, after the checks, and together. sql must
    // already hold a where clause, because the addition starts with "and".
    sql += QStringLiteral(" and ") + shainColumn + QStringLiteral(" in (") + sub + u')';
    params += subParams;
    return true;
}

bool unitInScope(int scope, const QString &jigyoshoCd, const QString &bumonCd, const QString &bukaCd)
{
    switch (scope) {
    case 0: return false;
    case 1: return jigyoshoCd == GstrJigyoshoCd && bumonCd == GstrBumonCd && bukaCd == GstrBukaCd;
    case 2: return jigyoshoCd == GstrJigyoshoCd && bumonCd == GstrBumonCd;
    case 3: return jigyoshoCd == GstrJigyoshoCd;
    default: return true;
    }
}

bool scopeBound(Membership &m, int scope)
{
    if (scope >= 4 || scope < 0)
        return true;
    if (scope == 0) {
        m.jigyoshoCd.clear();
        m.bumonCd.clear();
        m.bukaCd.clear();
        m.shainBng = GstrShainBng;
        return !GstrShainBng.isEmpty();
    }
    const QString &j = GstrJigyoshoCd, &b = GstrBumonCd, &k = GstrBukaCd;
    if (GstrShainBng.isEmpty() || j == QStringLiteral("　"))
        return false;
    // A question wider than the scope fails this test too: at scope 2 the user's whole office,
    // asked with an empty department, does not equal his department and is narrowed to it below.
    if (unitInScope(scope, m.jigyoshoCd, m.bumonCd, m.bukaCd))
        return true;
    m.jigyoshoCd = j;
    m.bumonCd = scope <= 2 ? b : QString();
    m.bukaCd = scope <= 1 ? k : QString();
    return true;
}

bool reaches(int scope, const QString &shainBng, const QVariant &date, OwnData own)
{
    if (shainBng.isEmpty())
        return false;
    if (own == OwnData::Always && shainBng == GstrShainBng)
        return true;
    // With OwnData::AsAnyone, scope 0 reaches nobody, not even the user himself.
    if (scope == 0)
        return false;
    if (scope >= 4 || scope < 0)
        return true;
    Membership m;
    m.date = date;
    // Without the leave test no month key is needed, and an employee on leave stays reachable.
    m.leave = Membership::Leave::None;
    if (!scopeBound(m, scope))
        return false;
    m.shainBng = shainBng;
    bool ok = false;
    // The left side of && runs first, so ok is already set by members when it is read.
    return !members(m, &ok).isEmpty() && ok;
}

QStringList members(const Membership &m, bool *ok)
{
    if (ok)
        *ok = false;
    QString sql = QStringLiteral("select 社員番号 from 社員一覧 where 会社コード = ?");
    QVariantList params{GstrKaishaCd};
    if (!GobjCADO || !memberFilter(sql, params, m, QStringLiteral("社員一覧.社員番号")))
        return {};
    sql += QStringLiteral(" order by 社員番号");
    ResultTable t;
    const int n = GobjCADO->GfnclngGetData(sql, params, t);
    if (n < 0)
        return {};
    if (ok)
        *ok = true;
    QStringList out;
    for (int r = 0; r < n; ++r)
        out << t.text(0, r);
    return out;
}

} // namespace Soshiki
