#include "review/hyojitukisuu.h"
#include "core/period.h"
#include "core/session.h"

namespace HyojiTukisuu {

const QStringList &periods()
{
    static const QStringList list = [] {
        QStringList l;
        for (int m = 1; m <= 12; ++m)
            l << GfncstrSpace2(m);
        return l;
    }();
    return list;
}

bool store(const QString &kinmuRireki, const QString &kyushutsuIchiran, const QString &sagyoRireki)
{
    // The lists compare a period with the month part of a key as text: no other form may be stored.
    for (const QString &p : {kinmuRireki, kyushutsuIchiran, sagyoRireki})
        if (!periods().contains(p))
            return false;
    if (!GobjCADO
        || !GobjCADO->GfncblnExecute(QStringLiteral("update 社員一覧 set 勤務表履歴期間 = ?, 休出振出一覧期間 = ?, 作業表履歴期間 = ?"
                                                    " where 会社コード = ? and 社員番号 = ?"),
                                     {kinmuRireki, kyushutsuIchiran, sagyoRireki, GstrKaishaCd, GstrShainBng}, false))
        return false;
    GstrKinmuRirekiKikan = kinmuRireki;
    GstrKyushutsuIchiranKikan = kyushutsuIchiran;
    GstrSagyoRirekiKikan = sagyoRireki;
    return true;
}

} // namespace HyojiTukisuu
