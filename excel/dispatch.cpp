/*
 * Decides from the name of the calling screen which reports are built, in which order, and how the
 * output dialog is set up. planCalls turns the caller and its options into a list of screen and
 * report pairs, and procedureName gives the procedure name for a report. The functions keep no
 * state apart from constant tables, so equal input gives equal results.
 */
#include "excel/dispatch.h"
#include <QHash>

namespace ExcelDispatch {
namespace {

const QString kKinmu = QStringLiteral("勤務表");
const QString kShosai = QStringLiteral("勤務表詳細");
const QString kSagyo = QStringLiteral("作業表");

// The lists and editors with one output procedure of their own.
const QHash<QString, Report> &fixedReports()
{
    // Built on the first call and then shared. 作業表一覧 and 作業一覧 give the same report; the screen
    // name kept in the call tells them apart.
    static const QHash<QString, Report> table = {
        {QStringLiteral("有休一覧"), Report::YuukyuList},
        {QStringLiteral("有休取得数"), Report::YuukyuShutoku},
        {QStringLiteral("休出一覧"), Report::Kyushutu},
        {QStringLiteral("振替出勤一覧"), Report::Furishutu},
        {QStringLiteral("勤務表履歴"), Report::KinmuRireki},
        {QStringLiteral("作業表履歴"), Report::SagyoRireki},
        {QStringLiteral("勤務表一覧"), Report::KinmuList},
        {QStringLiteral("作業表一覧"), Report::SagyoList},
        {QStringLiteral("単価一覧"), Report::TankaList},
        {QStringLiteral("作業一覧"), Report::SagyoList},
        {QStringLiteral("作業情報"), Report::SagyoJoho},
        {QStringLiteral("所属コード一覧"), Report::ShozokuList},
        {QStringLiteral("社員一覧"), Report::ShainList},
        {QStringLiteral("事由一覧"), Report::JiyuuList},
    };
    return table;
}

} // namespace

QString procedureName(Report report)
{
    // Indexed by the value of Report, so the entries must keep the order of that enumeration.
    static const char *const names[] = {
        "MsubOutputExcelKinmu",         "MsubOutputExcelKinmuShosai",  "MsubOutputExcelSagyo",
        "MsubOutputExcelYuukyuList",    "MsubOutputExcelYuukyuShutoku", "MsubOutputExcelKyushutu",
        "MsubOutputExcelFurishutu",     "MsubOutputExcelKinmuRireki",  "MsubOutputExcelSagyoRireki",
        "MsubOutputExcelKinmuList",     "MsubOutputExcelSagyoList",    "MsubOutputExcelTankaList",
        "MsubOutputExcelSagyoJoho",     "MsubOutputExcelShozokuList",  "MsubOutputExcelShainList",
        "MsubOutputExcelShainKihon",    "MsubOutputExcelShainRenraku", "MsubOutputExcelKaishaKihon",
        "MsubOutputExcelKinmuKankyou",  "MsubOutputExcelJiyuuList",    "MsubOutputExcel"};
    return QString::fromLatin1(names[int(report)]);
}

QList<Call> planCalls(const Input &in)
{
    const QString &c = in.caller;
    // The result depends on the ticks and not on which of the three screens called. From 作業表 with
    // the first and third kind ticked, 勤務表 runs first and then 作業表.
    if (c == kKinmu || c == kShosai || c == kSagyo) {
        QList<Call> calls;
        if (in.kinds[0])
            calls.append({kKinmu, Report::Kinmu});
        if (in.kinds[1])
            calls.append({kShosai, Report::KinmuShosai});
        if (in.kinds[2])
            calls.append({kSagyo, Report::Sagyo});
        return calls;
    }
    if (const auto it = fixedReports().constFind(c); it != fixedReports().constEnd())
        return {{c, *it}};
    // 基本情報 wins if both options are set; with neither, nothing is produced.
    if (c == u"社員情報") {
        if (in.shainKihon)
            return {{c, Report::ShainKihon}};
        if (in.shainRenraku)
            return {{c, Report::ShainRenraku}};
        return {};
    }
    if (c == u"会社情報設定")
        return {{c, in.kaishaKihon ? Report::KaishaKihon : Report::KinmuKankyou}};
    // A name not matched above counts as a plain list.
    return {{c, Report::List}};
}

Preparation preparationFor(const QString &caller)
{
    if (caller == kKinmu)
        return {true, 0};
    if (caller == kShosai)
        return {false, 1};
    if (caller == kSagyo)
        return {false, 2};
    // tickedKind uses the positions of Input::kinds; other callers tick none.
    return {false, -1};
}

} // namespace ExcelDispatch
