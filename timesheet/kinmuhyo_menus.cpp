/*
 * Describes the timesheet's screen-opening menu items as table rows and fills a target's hand-over
 * from them. find picks the row for a menu object name, and handOver walks its field and value
 * pairs, asking value for the session's current data, then adds the ranges that some rows need.
 * The rows hold only which value goes where, never the data itself, so a month or employee changed
 * since the table was built is still handed over correctly. Storing and opening, which the rows
 * also describe, are left to the caller.
 */
#include "timesheet/kinmuhyo_menus.h"
#include "core/input.h"
#include "core/period.h"
#include "core/session.h"

namespace KinmuHyoMenu {

namespace {
// Readable names for the storesFirst and modal columns of the rows below; settingsFirst and
// callGamen are written there as plain true or false.
constexpr bool Stores = true, Keeps = false;
constexpr bool Modal = true, Modeless = false;
} // namespace

const QList<Item> &items()
{
    using V = Value;
    using F = Field;
    // to and nen carry the same month into different members, MstrNenGetudoTo and MstrNenGetudo,
    // so a row has to use the one its target reads.
    const QPair<Field, Value> to{F::NenGetudoTo, V::NenGetudo};
    const QPair<Field, Value> sime{F::SimeDay, V::SimeDay};
    const QPair<Field, Value> shain{F::ShainBng, V::ShainBng};
    const QPair<Field, Value> nen{F::NenGetudo, V::NenGetudo};
    const QPair<Field, Value> j{F::JigyoshoCd, V::JigyoshoCd};
    const QPair<Field, Value> b{F::BumonCd, V::BumonCd};
    const QPair<Field, Value> k{F::BukaCd, V::BukaCd};
    // Built once on the first call and shared from then on, which is why find can hand out
    // pointers into it. The columns follow the member order of Item, so a member inserted there
    // shifts every row; a row that ends before special gets None.
    static const QList<Item> rows{
        {QStringLiteral("MenuKinmuList"), QStringLiteral("勤務表一覧"), Stores, false, true, {}, Modeless},
        {QStringLiteral("MenuSagyoList"), QStringLiteral("作業一覧"), Keeps, false, true, {}, Modeless},
        {QStringLiteral("MenuShozokuList"), QStringLiteral("所属コード一覧"), Keeps, false, true, {nen, j, b, k}, Modeless},
        {QStringLiteral("MenuShainList"), QStringLiteral("社員一覧"), Keeps, false, true, {nen, shain}, Modeless,
         Special::ShainPosition},
        {QStringLiteral("MenuKakushuMaster"), QStringLiteral("各種マスタ"), Keeps, false, true, {}, Modeless},
        {QStringLiteral("MenuSchedule"), QStringLiteral("スケジュール一覧"), Keeps, false, true, {nen, sime, shain}, Modeless},
        {QStringLiteral("MenuYuukyuList"), QStringLiteral("有休一覧"), Stores, false, false, {}, Modal, Special::YuukyuRange},
        {QStringLiteral("MenuYuukyuuShutoku"), QStringLiteral("有休取得数"), Stores, false, true,
         {shain, sime, {F::ShownYear, V::Nendo}}, Modal},
        {QStringLiteral("MenuKyushutu"), QStringLiteral("休出一覧"), Stores, false, true, {}, Modal, Special::KyushutuList},
        {QStringLiteral("MenuFurishutu"), QStringLiteral("振替出勤一覧"), Stores, false, true, {}, Modal,
         Special::FurishutuList},
        {QStringLiteral("MenuKinmuRireki"), QStringLiteral("勤務表履歴"), Stores, false, false, {to, sime, shain}, Modal},
        {QStringLiteral("MenuHyojiTukisuu"), QStringLiteral("表示月数設定"), Keeps, false, true, {}, Modal},
        {QStringLiteral("MenuSagyoRireki"), QStringLiteral("作業表履歴"), Stores, false, true, {to, sime, shain}, Modal},
        {QStringLiteral("MenuDelete"), QStringLiteral("データ削除"), Stores, false, true, {to, sime, j, b, k, shain}, Modal},
        {QStringLiteral("MenuBackup"), QStringLiteral("バックアップ"), Stores, true, true, {to, sime, j, b, k, shain}, Modal},
        {QStringLiteral("MenuRestore"), QStringLiteral("リストア"), Stores, true, true, {to, j, b, k, shain}, Modal},
    };
    return rows;
}

const Item *find(const QString &item)
{
    // Iterates the shared list by reference, so the returned address outlives this call; a copy of
    // the list here would leave it dangling.
    for (const Item &i : items())
        if (i.item == item)
            return &i;
    return nullptr;
}

QVariant value(Value v)
{
    switch (v) {
    case Value::NenGetudo:
        return GstrTargetNengetsudo;
    case Value::SimeDay:
        return GintTargetShimebi;
    case Value::ShainBng:
        return GstrTargetShainBng;
    case Value::JigyoshoCd:
        return GstrTargetJigyoshoCd;
    case Value::BumonCd:
        return GstrTargetBumonCd;
    case Value::BukaCd:
        return GstrTargetBukaCd;
    case Value::Nendo:
        return QString::number(GfncintGetNendo(GstrTargetNengetsudo));
    }
    return {};
}

void handOver(const Item &item, MonthHandOver &h)
{
    // Members that no pair names keep what the target already had: the リストア row lists no closing
    // day, so MintSimeDay is not touched for it.
    for (const auto &[field, v] : item.handOver) {
        const QVariant x = value(v);
        switch (field) {
        case Field::NenGetudo:
            h.MstrNenGetudo = x.toString();
            break;
        case Field::NenGetudoTo:
            h.MstrNenGetudoTo = x.toString();
            break;
        case Field::SimeDay:
            h.MintSimeDay = x.toInt();
            break;
        case Field::ShainBng:
            h.MstrShainBng = x.toString();
            break;
        case Field::JigyoshoCd:
            h.MstrJigyoshoCd = x.toString();
            break;
        case Field::BumonCd:
            h.MstrBumonCd = x.toString();
            break;
        case Field::BukaCd:
            h.MstrBukaCd = x.toString();
            break;
        case Field::ShownYear:
            h.shownYear = x.toString();
            break;
        }
    }
    switch (item.special) {
    case Special::YuukyuRange: {
        // Year and month are joined as text. Fiscal year 2024 ending in month 3 gives "2024 4" to
        // "2025 3"; the blank before a one-digit month keeps the width the same as in "202412".
        const YuukyuRange r = yuukyuRange(GintTargetNendo, GintNendoMatsu);
        h.rangeFrom = r.yearFrom + r.monthFrom;
        h.rangeTo = r.yearTo + r.monthTo;
        h.allKinds = true;
        break;
    }
    case Special::KyushutuList:
    case Special::FurishutuList: {
        // A list just made shows no start year, so the start is never kept at the first one.
        const Period::RirekiRange r = Period::rirekiRange(GstrTargetNengetsudo, GstrKyushutsuIchiranKikan, false);
        h.rangeFrom = r.startYear + r.startMonth;
        h.rangeTo = r.endYear + r.endMonth;
        break;
    }
    // ShainPosition ends here too: it puts nothing into the hand-over, as it is carried out once
    // the list shows.
    default:
        break;
    }
}

YuukyuRange yuukyuRange(int nendo, int nendoMatsu)
{
    YuukyuRange r;
    // A year ending before December runs into the next calendar year: 2024 with end month 3 is
    // April 2024 to March 2025. With end month 12 the start month wraps to 1 and both years stay
    // 2024.
    r.yearTo = QString::number(nendoMatsu < 12 ? nendo + 1 : nendo);
    r.monthFrom = GfncstrSpace2(nendoMatsu < 12 ? nendoMatsu + 1 : 1);
    r.yearFrom = QString::number(nendo);
    r.monthTo = GfncstrSpace2(nendoMatsu);
    return r;
}

} // namespace KinmuHyoMenu
