#include "core/haita.h"
#include "core/input.h"
#include "core/membership.h"
#include "core/period.h"
#include "core/session.h"
#include "core/yukyu.h"
#include "rules/kinmu_tables.h"
#include "rules/month_calc.h"
#include "rules/storage/kinmu_storage.h"
#include "timesheet/kinmuhyo_logic.h"
#include <cmath>
#include <limits>

// Rights and the exclusive-use row of the shown month, loading, storing on leaving, and the
// user's time settings.

const QString KinmuHyoLogic::kGamen = QStringLiteral("勤務表");

KinmuHyoLogic::Context KinmuHyoLogic::Context::session()
{
    return {kGamen, &GstrTargetNengetsudo, &GintTargetShimebi, &GintYukyuHoyu, &GintYukyuZan, &GintHanYukyuHoyu,
            &GintHanYukyuZan};
}

QString KinmuHyoLogic::decideRights(const QString &shainBng, const QString &nengetsudo)
{
    // Judged on the employee himself on the month's closing date, never on the unit the filters
    // ask: the same rule that lists him.
    const QString shimeDate = GfncvarShimeDateFromYM(nengetsudo, m_ctx.shimebi ? *m_ctx.shimebi : 31);
    MblnKngnShonin = Soshiki::reaches(GintKojinKoushin, shainBng, shimeDate, Soshiki::OwnData::AsAnyone);
    if (shainBng.isEmpty()) {
        // An empty calendar belongs to nobody: it holds no row, and the month left behind is free.
        m_row.release();
        MblnKngnUpdKinmu = false;
        MstrHaitaUser.clear();
        return QString();
    }
    const Haita::ScreenRow::Access access =
        m_row.take(haitaKey(shainBng, nengetsudo), Soshiki::reaches(GintKojinKoushin, shainBng, shimeDate));
    MblnKngnUpdKinmu = access.editable;
    MstrHaitaUser = access.holder;
    return access.mark;
}

void KinmuHyoLogic::loadShownMonth()
{
    GstrTargetShainBng = shain.shainBng;
    GintTargetShimebi = shain.shimebi;
    GsubGetKyujitsuPattern(shain.kyujitsuPtnCd, GlngShainKyujituColor, GintShainKyujituKbn);
    m_yukyuRead = GsubGetYukyuZan(shain.shainBng, GintTargetNendo, GintYukyuHoyu, GintYukyuZan, GintHanYukyuHoyu,
                                  GintHanYukyuZan);
    GfnclngGetKinmuHyo(shain.shainBng, GstrTargetNengetsudo, GintTargetShimebi, shain.kyujitsuPtnCd, m_doc.days,
                       m_doc.month, GintShainKyujituKbn, shain.heijitsuTaikeiCd, shain.kyujitsuTaikeiCd);
    // A fresh calendar counts as unchanged: merely viewing a month stores nothing.
    m_doc.markStored();
    GsubCalcKinmuTotal(m_doc.days, m_doc.month);
}

void KinmuHyoLogic::MsubMakeCalendar(const QString &kyujitsuPtnCd, int shimebi)
{
    m_doc.clear();
    GfnclngMakeKinmuCalendar(QString(), GstrTargetNengetsudo, shimebi, kyujitsuPtnCd, m_doc.days, m_doc.month,
                             GintShainKyujituKbn, QString(), QString());
    m_doc.markStored();
}

bool KinmuHyoLogic::rowEditable(int idx) const
{
    return validIdx(idx) && MblnKngnUpdKinmu && !shain.shainBng.isEmpty() && !day(idx).isSpare()
           && day(idx).承認未承認フラグ != 1;
}

bool KinmuHyoLogic::MsubSaveKinmuData()
{
    // A month the user may not change (no right, another holder, the row not taken) is never
    // written, and neither is an empty calendar.
    if (!MblnKngnUpdKinmu || m_doc.month.社員番号.isEmpty())
        return true;
    if (!m_doc.changed())
        return true;
    // The work sheet's part and the paid leave follow inside the store's own transaction.
    return storeKinmuMonth(m_doc.days, m_doc.month, m_doc.stored,
                                  {*m_ctx.yukyuHoyu, *m_ctx.yukyuZan, *m_ctx.hanYukyuHoyu, *m_ctx.hanYukyuZan, m_yukyuRead});
}

int KinmuHyoLogic::parseJikanKankaku(const QString &text, int previous)
{
    const double v = std::nearbyint(Input::leadingNumber(text)); // halves to the even number
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return previous;
    return static_cast<int>(v);
}

void KinmuHyoLogic::rememberJikanSettei()
{
    m_jikanKankakuBak = GintJikanKankaku;
    m_ikkatsuShukkinBak = GstrIkkatsuShukkin;
    m_ikkatsuTaikinBak = GstrIkkatsuTaikin;
}

bool KinmuHyoLogic::MsubSaveJikanSettei()
{
    if (GintJikanKankaku == m_jikanKankakuBak && GstrIkkatsuShukkin == m_ikkatsuShukkinBak
        && GstrIkkatsuTaikin == m_ikkatsuTaikinBak)
        return true;
    if (!GobjCADO)
        return false;
    return GobjCADO->GfncblnExecute(
        QStringLiteral("update 社員一覧 set 時間間隔 = ?, 一括出勤時刻 = ?, 一括退勤時刻 = ? where 会社コード = ? and 社員番号 = ?"),
        {GintJikanKankaku, GstrIkkatsuShukkin, GstrIkkatsuTaikin, GstrKaishaCd, GstrShainBng},
        false);
}
