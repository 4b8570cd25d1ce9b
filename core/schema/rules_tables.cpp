#include "core/schema.h"

namespace Schema {

QList<Table> tablesRules()
{
    QList<Table> t;
    t.push_back({QStringLiteral("勤務体系一覧"),
                 columns("会社コード T, 勤務体系コード T, 勤務体系名称 T, 勤務種別 I, 出勤区分 I, 所定出勤時刻 T,"
                         "所定退勤時刻 T, 所定勤務時間 I, コアタイム開始時刻 T, コアタイム終了時刻 T, 深夜開始時刻 T,"
                         "深夜終了時刻 T, 日替時刻 T, 午前半有休時間 I, 午後半有休時間 I, 通常勤務計算単位 I,"
                         "普通残業計算単位 I, 深夜残業計算単位 I, 遅早計算 I, 遅刻限度時間 I, 遅刻猶予時間 I,"
                         "早退限度時間 I, 昼休憩開始時刻 T, 昼休憩終了時刻 T,"
                         "休憩1名称 T, 休憩1開始時刻 T, 休憩1終了時刻 T, 休憩2名称 T, 休憩2開始時刻 T, 休憩2終了時刻 T,"
                         "休憩3名称 T, 休憩3開始時刻 T, 休憩3終了時刻 T, 休憩4名称 T, 休憩4開始時刻 T, 休憩4終了時刻 T,"
                         "休憩5名称 T, 休憩5開始時刻 T, 休憩5終了時刻 T, 休憩6名称 T, 休憩6開始時刻 T, 休憩6終了時刻 T,"
                         "休憩7名称 T, 休憩7開始時刻 T, 休憩7終了時刻 T, 休憩8名称 T, 休憩8開始時刻 T, 休憩8終了時刻 T,"
                         "残業開始時間 I"),
                 {QStringLiteral("会社コード"), QStringLiteral("勤務体系コード")}});
    t.push_back({QStringLiteral("事由一覧"), columns("会社コード T, 事由区分 T, 事由コード T, 事由名称 T, 事由略称 T, 更新可否 B"),
                 {QStringLiteral("会社コード"), QStringLiteral("事由コード")}});
    t.push_back({QStringLiteral("事由詳細一覧"),
                 columns("会社コード T, 事由区分 T, 事由コード T, 事由詳細コード T, 事由詳細名称 T, 事由詳細略称 T,"
                         "休日区分 I, 更新可否 B"),
                 {QStringLiteral("会社コード"), QStringLiteral("事由コード"), QStringLiteral("事由詳細コード")}});
    t.push_back({QStringLiteral("祝祭日一覧"), columns("年 T, 月 T, 日 T, 曜日 T, 祝祭日名称 T"),
                 {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日")}});
    t.push_back({QStringLiteral("会社規定休日一覧"),
                 columns("会社コード T, 休日パターンコード T, 年 T, 月 T, 日 T, 曜日 T, 休日名称 T, 休日区分 I"),
                 {QStringLiteral("会社コード"), QStringLiteral("休日パターンコード"), QStringLiteral("年"),
                  QStringLiteral("月"), QStringLiteral("日")}});
    t.push_back({QStringLiteral("休日パターン一覧"),
                 columns("会社コード T, 休日パターンコード T, 休日パターン名称 T, 祝祭日色 I, 祝祭日区分 I, 日曜日色 I,"
                         "日曜日区分 I, 月曜日色 I, 月曜日区分 I, 火曜日色 I, 火曜日区分 I, 水曜日色 I, 水曜日区分 I,"
                         "木曜日色 I, 木曜日区分 I, 金曜日色 I, 金曜日区分 I, 土曜日色 I, 土曜日区分 I, 会社規定休日色 I"),
                 {QStringLiteral("会社コード"), QStringLiteral("休日パターンコード")}});
    return t;
}

} // namespace Schema
