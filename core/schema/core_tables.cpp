/*
 * Declares the tables of companies, employees and small masters, and those of the organisation
 * from head office to section, each as a column text for columns() with its key and indexes.
 * tables() joins both lists with the other areas, and create() makes the tables in the order they
 * are pushed here. The third word of a column ties it to renameCode(): a code column without it
 * keeps the old code when the code changes.
 */
#include "core/schema.h"

namespace Schema {

QList<Table> tablesCore()
{
    // The pieces of a column text join with nothing between them, so each must end in a comma
    // before the next: without it "有休付与日数 I" and "半有休付与日数 I" would be read as one column.
    QList<Table> t;
    // Columns 13 and 14 are written for a new company and never read; they keep their places.
    t.push_back({QStringLiteral("会社一覧"),
                 columns("会社コード T, 会社名称 T, 会社名称ｶﾅ T, 代表者 T employee, 年度末月 I, 締日 I, 有休付与日数 I,"
                         "半有休付与日数 I, 一人月計算日数 I, 登録可能作業数 I, 金額計算桁 I, 金額計算方法 I,"
                         "時間表示 I, 予備区分 I, 予備時刻 T"),
                 {QStringLiteral("会社コード")}});
    // The key keeps two takers of one screen and record apart: the second insert fails.
    t.push_back({QStringLiteral("排他制御"),
                 columns("会社コード T, 画面 T, キーコード T, 使用社員番号 T employee, 使用社員氏名 T"),
                 {QStringLiteral("会社コード"), QStringLiteral("画面"), QStringLiteral("キーコード")}});
    // Two columns hold a work pattern, so a renamed pattern takes two updates here. 社員番号 is part
    // of the key: changing it to a number already used in the company fails.
    t.push_back({QStringLiteral("社員一覧"),
                 columns("会社コード T, 社員番号 T employee, 名字 T, 名前 T, 名字ｶﾅ T, 名前ｶﾅ T, 写真 T, 生年月日 D, 入社年月日 D,"
                         "退職年月日 D, 退職理由 I, 性別 I, 配偶者 I, 血液型 I, 締日 I, 休日パターンコード T holidays,"
                         "平日勤務体系コード T pattern, 休日勤務体系コード T pattern, 学歴種別 I, 卒退年月 T, 卒退区分 I, 最終学歴 T,"
                         "学部 T, 学科 T, 郵便番号 T, 住所 T, 世帯主 T, 本人との関係 I, 電話 T, 内線番号 T, 携帯電話 T,"
                         "FAX T, メール T, ホームページ T, 通勤手段 I, 最寄り駅 T, 通勤時間 I, 本籍地郵便番号 T,"
                         "本籍地住所 T, 緊急連絡先郵便番号 T, 緊急連絡先住所 T, 緊急連絡先世帯主 T,"
                         "緊急連絡先本人との関係 I, 緊急連絡先電話 T, 保証人郵便番号 T, 保証人住所 T, 保証人氏名 T,"
                         "保証人本人との関係 I, 保証人電話 T, 役職コード T post, 権限コード T rights, 時間単価 I, パスワード T,"
                         "時間間隔 I, 一括出勤時刻 T, 一括退勤時刻 T, 勤務表履歴期間 T, 休出振出一覧期間 T,"
                         "作業表履歴期間 T, 作業表履歴表示順 I, 作業表履歴昇降区分 I, 勤務表一覧表示順 I,"
                         "勤務表一覧昇降区分 I, 作業表一覧表示順1 I, 作業表一覧昇降区分1 I, 作業表一覧表示順2 I,"
                         "作業表一覧昇降区分2 I, 作業一覧表示順1 I, 作業一覧昇降区分1 I, 作業一覧表示順2 I,"
                         "作業一覧昇降区分2 I, 社員一覧表示順1 I, 社員一覧昇降区分1 I, 社員一覧表示順2 I,"
                         "社員一覧昇降区分2 I, テキスト出力項目区切り I, テキスト出力時間区切り I"),
                 {QStringLiteral("会社コード"), QStringLiteral("社員番号")}});
    // 履歴開始日 in the key gives an employee one row per period. periodEnd() looks for 履歴終了日 by name,
    // so renaming that column would lift the date limits of a code change. The index name, 12 + 1
    // + 15 + 1 + 18 = 47 bytes, is under the limit and stays whole.
    t.push_back({QStringLiteral("所属履歴"),
                 columns("会社コード T, 社員番号 T employee, 事業所コード T office, 部門コード T department, 部課コード T section,"
                         "本社支店コード T branch,"
                         "履歴開始日 D, 履歴終了日 D, 履歴有効日 D, 休職開始年月度 T, 休職開始日 D"),
                 {QStringLiteral("会社コード"), QStringLiteral("社員番号"), QStringLiteral("履歴開始日")},
                 {},
                 // The members of an office on a date (the server's names stop at 63 bytes).
                 {{QStringLiteral("会社コード"), QStringLiteral("事業所コード")}}});
    // No key, so the database accepts several rows for one employee, and nulls in each column.
    t.push_back({QStringLiteral("前回勤務データ読込"), columns("会社コード T, 社員番号 T employee, 内容 T"), {}});
    t.push_back({QStringLiteral("権限一覧"),
                 columns("会社コード T, 権限コード T rights, 権限名称 T, 個人データ更新 I, 個人データ参照 I, 各種マスタ更新 B,"
                         "更新可否 B"),
                 {QStringLiteral("会社コード"), QStringLiteral("権限コード")}});
    // 対応権限コード carries the rights word too, so a renamed right reaches the posts as well as 権限一覧
    // and 社員一覧.
    t.push_back({QStringLiteral("役職一覧"), columns("会社コード T, 役職コード T post, 役職名称 T, 対応権限コード T rights"),
                 {QStringLiteral("会社コード"), QStringLiteral("役職コード")}});
    t.push_back({QStringLiteral("工程一覧"), columns("会社コード T, 工程コード T process, 工程名称 T"),
                 {QStringLiteral("会社コード"), QStringLiteral("工程コード")}});
    t.push_back({QStringLiteral("顧客一覧"), columns("会社コード T, 顧客コード T customer, 顧客名称 T"),
                 {QStringLiteral("会社コード"), QStringLiteral("顧客コード")}});
    // No 会社コード here: the rows are not divided by company.
    t.push_back({QStringLiteral("元号一覧"), columns("元号コード T, 元号 T, 元号開始日 D, 元号終了日 D"),
                 {QStringLiteral("元号コード")}});
    t.push_back({QStringLiteral("検索出力項目"), columns("会社コード T, 社員番号 T employee, 項目名称 T, 出力区分 B, 表示順 I"),
                 {QStringLiteral("会社コード"), QStringLiteral("社員番号"), QStringLiteral("項目名称")}});
    // The postal search reads the whole table in code order.
    t.push_back({QStringLiteral("郵便番号"),
                 columns("郵便番号 T, 都道府県名 T, 市区町村名 T, 町域名 T"),
                 {},
                 {},
                 {{QStringLiteral("郵便番号")}}});
    // The place names last searched for, shared by every company: 種別 "郵便番号住所", 順番 1..5.
    t.push_back({QStringLiteral("検索文字列"), columns("種別 T, 順番 I, 文字列 T"), {QStringLiteral("種別"), QStringLiteral("順番")}});
    return t;
}

QList<Table> tablesOrganisation()
{
    QList<Table> t;
    // 設置開始日 in the key lets one code have a row per period. The key does not keep periods from
    // overlapping; that is up to whoever writes them.
    t.push_back({QStringLiteral("本社支店一覧"),
                 columns("会社コード T, 本社支店コード T branch, 本社支店名称 T, 本社支店名称ｶﾅ T, 本社支店略称 T,"
                         "代表者 T employee,"
                         "郵便番号 T, 住所 T, 電話代表 T, 設置開始日 D, 設置終了日 D, 設置有効日 D"),
                 {QStringLiteral("会社コード"), QStringLiteral("本社支店コード"), QStringLiteral("設置開始日")}});
    t.push_back({QStringLiteral("事業所一覧"),
                 columns("会社コード T, 事業所コード T office, 事業所名称 T, 事業所名称ｶﾅ T, 事業所略称 T,"
                         "代表者 T employee,"
                         "設置開始日 D, 設置終了日 D, 設置有効日 D"),
                 {QStringLiteral("会社コード"), QStringLiteral("事業所コード"), QStringLiteral("設置開始日")}});
    // A department code is unique only within its office. A rename meant for one office must pass
    // that office in RenameScope::within, or the same code in another office changes too.
    t.push_back({QStringLiteral("部門一覧"),
                 columns("会社コード T, 事業所コード T office, 部門コード T department, 部門名称 T, 部門名称ｶﾅ T,"
                         "部門略称 T, 代表者 T employee,"
                         "設置開始日 D, 設置終了日 D, 設置有効日 D"),
                 {QStringLiteral("会社コード"), QStringLiteral("事業所コード"), QStringLiteral("部門コード"),
                  QStringLiteral("設置開始日")}});
    // The key goes one level deeper: a section is known by office, department and code together.
    // 本社支店コード stays outside it, so a section can change branch and keep its key.
    t.push_back({QStringLiteral("部課一覧"),
                 columns("会社コード T, 事業所コード T office, 部門コード T department, 部課コード T section,"
                         "部課名称 T, 部課名称ｶﾅ T, 部課略称 T, 代表者 T employee, 本社支店コード T branch, 電話 T, 標準単価 I, 設置開始日 D, 設置終了日 D, 設置有効日 D"),
                 {QStringLiteral("会社コード"), QStringLiteral("事業所コード"), QStringLiteral("部門コード"),
                  QStringLiteral("部課コード"), QStringLiteral("設置開始日")}});
    return t;
}

} // namespace Schema
