#include "excel/dispatch.h"
#include <QHash>

namespace ExcelDispatch {
namespace {

const QString kKinmu = QStringLiteral("勤務表");
const QString kShosai = QStringLiteral("勤務表詳細");
const QString kSagyo = QStringLiteral("作業表");

// The lists and editors with one output procedure of their own.
const QHash<QString, QString> &fixedProcedures()
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("有休一覧"), QStringLiteral("MsubOutputExcelYuukyuList")},
        {QStringLiteral("有休取得数"), QStringLiteral("MsubOutputExcelYuukyuShutoku")},
        {QStringLiteral("休出一覧"), QStringLiteral("MsubOutputExcelKyushutu")},
        {QStringLiteral("振替出勤一覧"), QStringLiteral("MsubOutputExcelFurishutu")},
        {QStringLiteral("勤務表履歴"), QStringLiteral("MsubOutputExcelKinmuRireki")},
        {QStringLiteral("作業表履歴"), QStringLiteral("MsubOutputExcelSagyoRireki")},
        {QStringLiteral("勤務表一覧"), QStringLiteral("MsubOutputExcelKinmuList")},
        {QStringLiteral("作業表一覧"), QStringLiteral("MsubOutputExcelSagyoList")},
        {QStringLiteral("単価一覧"), QStringLiteral("MsubOutputExcelTankaList")},
        {QStringLiteral("作業一覧"), QStringLiteral("MsubOutputExcelSagyoList")},
        {QStringLiteral("作業情報"), QStringLiteral("MsubOutputExcelSagyoJoho")},
        {QStringLiteral("所属コード一覧"), QStringLiteral("MsubOutputExcelShozokuList")},
        {QStringLiteral("社員一覧"), QStringLiteral("MsubOutputExcelShainList")},
        {QStringLiteral("事由一覧"), QStringLiteral("MsubOutputExcelJiyuuList")},
    };
    return table;
}

} // namespace

QList<Call> GfncPlan(const Input &in)
{
    const QString &c = in.caller;
    if (c == kKinmu || c == kShosai || c == kSagyo) {
        QList<Call> calls;
        if (in.kinds[0])
            calls.append({kKinmu, QStringLiteral("MsubOutputExcelKinmu")});
        if (in.kinds[1])
            calls.append({kShosai, QStringLiteral("MsubOutputExcelKinmuShosai")});
        if (in.kinds[2])
            calls.append({kSagyo, QStringLiteral("MsubOutputExcelSagyo")});
        return calls;
    }
    if (const auto it = fixedProcedures().constFind(c); it != fixedProcedures().constEnd())
        return {{c, *it}};
    if (c == u"社員情報") {
        if (in.shainKihon)
            return {{c, QStringLiteral("MsubOutputExcelShainKihon")}};
        if (in.shainRenraku)
            return {{c, QStringLiteral("MsubOutputExcelShainRenraku")}};
        return {};
    }
    if (c == u"会社情報設定")
        return {{c, in.kaishaKihon ? QStringLiteral("MsubOutputExcelKaishaKihon") : QStringLiteral("MsubOutputExcelKinmuKankyou")}};
    return {{c, QStringLiteral("MsubOutputExcel")}};
}

Preparation GfncPreparation(const QString &caller)
{
    if (caller == kKinmu)
        return {true, 0};
    if (caller == kShosai)
        return {false, 1};
    if (caller == kSagyo)
        return {false, 2};
    return {false, -1};
}

} // namespace ExcelDispatch
