/*
 * Formats the loaded timesheet list for a report: header texts, one row per entry in list order,
 * and a totals line. It issues no query itself, so rows and totals are those the list holds at the
 * moment of the call.
 */
#include "review/kinmulist_report.h"
#include "core/input.h"
#include "review/kinmulist.h"

KinmuListReport kinmuListReport(const KinmuList &list, const QStringList &shozoku, const QString &sort,
                                const QString &sortUpDown)
{
    KinmuListReport r;
    const QString &key = list.MstrNenGetudo;
    r.LstrNenegetudo = key.left(4) + QStringLiteral("年") + key.mid(4) + QStringLiteral("月度");
    r.LstrTitle = r.LstrNenegetudo + QStringLiteral("　勤務表一覧");
    r.LvntShozoku = shozoku;
    // A shorter list is padded with empty texts to three entries; a longer one is kept whole.
    while (r.LvntShozoku.size() < 3)
        r.LvntShozoku << QString();
    r.LstrSort = sort;
    r.LstrSortUpDown = sortUpDown;
    const auto hours = [](qint64 minutes) { return GfncstrMinToHour(int(minutes), false); };
    const auto plain = [](qint64 n) { return QString::number(n); };
    r.LvntKinmu.reserve(list.MtypKinmuList.size());
    for (int i = 0; i < list.MtypKinmuList.size(); ++i) {
        const KinmuListEntry &e = list.MtypKinmuList.at(i);
        QVariantList row(16);
        row[0] = Input::countText(i + 1);
        // The explicit QString matters where Qt's string builder is enabled: + then yields an
        // expression type rather than a string to store in the QVariant.
        row[1] = QString(e.shainBng() + QStringLiteral("：") + e.氏名);
        row[2] = e.approved() ? QStringLiteral("済") : QStringLiteral("未");
        if (e.stored()) {
            const GtypKinmuMonth &g = e.month;
            const QVariant cells[] = {e.最終更新日時,         plain(g.未入力日数),       plain(g.未承認日数),
                                      hours(g.勤務時間合計),  hours(g.通常勤務合計),     hours(g.残業時間合計),
                                      hours(g.普通残業合計),  hours(g.深休残業合計),     plain(g.有休日数),
                                      plain(g.午前半有休日数), plain(g.午後半有休日数), plain(g.欠勤日数),
                                      plain(g.休出日数)};
            // The 13 cells land in columns 3..15, so the array, this bound and the row size of 16
            // must change together.
            for (int c = 0; c < 13; ++c)
                row[3 + c] = cells[c];
        }
        r.LvntKinmu << row;
    }
    const auto &t = list.MlngTotal;
    // Cell n totals row column n + 3: cell 1 belongs to column 4 (未入力日数), cell 12 to column 15.
    // Column 3, the update time, has no total.
    r.LvntTotal = {QStringLiteral("合　計"),
                   Input::countText(t[KinmuList::Minyuu]),
                   Input::countText(t[KinmuList::Mishonin]),
                   hours(t[KinmuList::KinmuTime]),
                   hours(t[KinmuList::TujyoKinmu]),
                   hours(t[KinmuList::ZangyoKinmu]),
                   hours(t[KinmuList::FutuZangyoKinmu]),
                   hours(t[KinmuList::SinKyuZangyoKinmu]),
                   Input::countText(t[KinmuList::Yuukyu]),
                   Input::countText(t[KinmuList::YuukyuGozen]),
                   Input::countText(t[KinmuList::YuukyuGogo]),
                   Input::countText(t[KinmuList::Kekkin]),
                   Input::countText(t[KinmuList::Kyushutu])};
    return r;
}
