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
    sql += QStringLiteral(" and ") + shainColumn + QStringLiteral(" in (") + sub + u')';
    params += subParams;
    return true;
}

bool scopeBound(Membership &m, int scope)
{
    if (scope >= 4 || scope < 0)
        return true;
    const QString notChosen = QStringLiteral("　");
    QString j = notChosen, b = j, k = j;
    if (GfnclngGetShozoku(GstrShainBng, m.date, j, b, k) <= 0)
        return false;
    const bool within = (scope == 3 && m.jigyoshoCd == j) || (scope == 2 && m.jigyoshoCd == j && m.bumonCd == b)
                        || (scope == 1 && m.jigyoshoCd == j && m.bumonCd == b && m.bukaCd == k);
    if (within)
        return true;
    m.jigyoshoCd = j;
    m.bumonCd = scope <= 2 ? b : QString();
    m.bukaCd = scope <= 1 ? k : QString();
    if (scope == 0)
        m.shainBng = GstrShainBng;
    return true;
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
