#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class CADO;

// One employee with his affiliation on the list date, as the employee list shows him and the
// employee editor steps through him. The unit codes are "　" when he has no affiliation on that
// date; dates are "yyyy/mm/dd", 生年月日 and 退職年月日 empty for the open date.
struct GtypShainRec
{
    QString 事業所コード, 事業所略称, 部門コード, 部門略称, 部課コード, 部課略称;
    QString 休職開始年月度;
    QString 会社コード; // not filled by the list
    QString 社員番号, 名字, 名前, 名字ｶﾅ, 名前ｶﾅ, 写真;
    QString 生年月日, 入社年月日, 退職年月日;
    int 退職理由 = 0, 性別 = 0, 配偶者 = 0, 血液型 = 0, 締日 = 0;
    QString 休日パターンコード, 平日勤務体系コード, 休日勤務体系コード;
    int 学歴種別 = 0;
    QString 卒退年月;
    int 卒退区分 = 0;
    QString 最終学歴, 学部, 学科;
    QString 郵便番号, 住所, 世帯主;
    int 本人との関係 = 0;
    QString 電話, 内線番号, 携帯電話, FAX, メール, ホームページ;
    int 通勤手段 = 0;
    QString 最寄り駅;
    int 通勤時間 = 0;
    QString 本籍地郵便番号, 本籍地住所;
    QString 緊急連絡先郵便番号, 緊急連絡先住所, 緊急連絡先世帯主;
    int 緊急連絡先本人との関係 = 0;
    QString 緊急連絡先電話;
    QString 保証人郵便番号, 保証人住所, 保証人氏名;
    int 保証人本人との関係 = 0;
    QString 保証人電話;
    QString 役職コード, 権限コード;
    int 時間単価 = 0;
};

// The employees the list shows, in display order; the employee editor reads it.
inline QList<GtypShainRec> GtypShain;

namespace ShainList {

// The 対象 options by their option index, and the 性別 options.
enum Taisho { ExceptRetired = 0, Everyone = 2, WithoutOffice = 4, Retired = 5 };
enum Sex { BothSexes = 0, Male = 1, Female = 2 };
// The sort keys of cmbSort, in item order.
enum Key { Shozoku = 0, Number, Kana, Joined, Left, SexKey };

// The ideographic space that stands for "no affiliation on the date".
QString noAffiliation();

// The employees of the company who joined on or before the date, in number order, each with his
// affiliation on it (a row whose unit is not in force on the date counts as none). A non-empty
// office code keeps those with an affiliation row of that unit covering the date (the
// department only with the office, the section only with both). ok is false after a failed
// query (already reported); the list is then empty.
QList<GtypShainRec> read(CADO &db, const QString &kaishaCd, const QString &date, const QString &jigyoshoCd,
                         const QString &bumonCd, const QString &bukaCd, bool *ok = nullptr);

// One employee's row as the list reads it, with his affiliation on the date as the timesheet's
// views look it up (履歴開始日 <= date <= 履歴有効日; "　" for none). False when he has no row
// (or the query failed, already reported).
bool readOne(CADO &db, const QString &kaishaCd, const QString &shainBng, const QString &date, GtypShainRec &out);

bool passes(const GtypShainRec &r, int taisho, int sex);
QList<GtypShainRec> filter(const QList<GtypShainRec> &all, int taisho, int sex);

// The text a record is ordered by on a key.
QString sortText(const GtypShainRec &r, int key);

struct SortChoice
{
    int key1 = Shozoku, direction1 = 0, key2 = Number, direction2 = 0;
    bool operator==(const SortChoice &) const = default;
};
// Orders the records by the first key, then those equal on it by the second, each pass an
// exchange over all pairs (so records equal on both keys keep no particular order). selected is
// the index of the selected record, or any index past the end for the "＜新規＞" row; the result
// is where that record is now (records.size() for "＜新規＞").
int sort(QList<GtypShainRec> &records, const SortChoice &choice, int selected);

// The cells of a grid row: 事業所, 部門, 部課, 社員番号, 氏名, 氏名ｶﾅ, 入社年月日, 退職年月日, 性別, 内線番号.
QStringList cells(const GtypShainRec &r);

// The user's view right on an employee of the list (by the employee's unit on the list date);
// his own record is always his to see.
bool mayView(const GtypShainRec &r);
// The same check for a path that opens the record: false, after the warning "参照権限がありません。"
// titled "権限不足", when the user may not see it.
bool checkView(const GtypShainRec &r);
// The same for the record of an employee a month sheet names: the rule that lists him there
// (Soshiki::reaches under the view scope on the sheet's closing date).
bool checkView(const QString &shainBng, const QVariant &shimeDate);

// The list's stored sort choice of an employee as the list shows it (a slot that holds none, or
// a key the list does not offer, takes its default), and its update in one statement.
SortChoice loadSort(CADO &db, const QString &kaishaCd, const QString &shainBng);
bool storeSort(CADO &db, const QString &kaishaCd, const QString &shainBng, const SortChoice &choice);

} // namespace ShainList
