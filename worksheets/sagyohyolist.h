#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class CADO;

// 作業表一覧: a unit's month of stored work sheets, one line per employee, job and process, with
// the job filter, the totals of what is shown and the two-key sort.
namespace SagyohyoList {

inline const QString kNoJob = QStringLiteral("作業番号無し");
inline const QString kLeave = QStringLiteral("有休・半有休");

struct Record
{
    QString shain;     // 社員番号：名字　名前
    QString shainKana; // 名字ｶﾅ　名前ｶﾅ
    int simeDay = 31;
    QString sagyo;     // 作業番号：作業名称, 有休・半有休, or empty for the rows without a job
    QString sagyoKana; // the job's reading ("0" when it has none), empty for leave and no job
    QString koutei;
    qint64 minutes = 0;
    qint64 amount = 0;
    int mishonin = 0; // unapproved days of the first row merged
    QString shainBng() const;
};

// The units the session user may look at: each level his view scope fixes holds his own unit,
// whatever the opener handed over (a job's month head hands over the whole company).
void limitToScope(QString &jigyoshoCd, QString &bumonCd, QString &bukaCd);
// May the session user open this line's work sheet (a user of own data only: his own lines)?
bool mayOpen(const Record &r);

// The month's rows of the employees whose affiliation on the closing date lies in the unit,
// merged into lines (rows of one employee, job and process, and rows without minutes, go into
// the line before them). ok false after a failed query (no lines then). A user of own data only
// gets his own lines.
QList<Record> load(CADO &db, const QString &nengetsudo, const QString &simeDate, const QString &jigyoshoCd,
                   const QString &bumonCd, const QString &bukaCd, bool *ok = nullptr);

// The job filter: one item per job text in load order ("作業番号無し" for the empty text). A job
// keeps the tick its text had; a job not seen before gets tickNew.
struct Filter
{
    QStringList items;
    QList<bool> ticked;
    bool isTicked(const QString &sagyo) const;
};
Filter refill(const Filter &before, const QList<Record> &records, bool tickNew);

// The ticked lines and their totals.
struct Shown
{
    QList<Record> lines;
    qint64 totalMinutes = 0;
    qint64 totalAmount = 0;
};
Shown shown(const QList<Record> &records, const Filter &filter);

// Sort keys: 0 社員番号, 1 氏名ｶﾅ, 2 作業番号, 3 作業名称ｶﾅ, 4 工程, 5 作業時間, 6 作業金額; directions
// 0 昇順, 1 降順 (texts by character code, numbers by value). Any key or direction -1 leaves the
// lines as they are; otherwise the order of the exchange passes on the first key, then on the
// second among lines equal on the first.
QStringList sortItems();
void sort(QList<Record> &lines, int key1, int dir1, int key2, int dir2);

// The workbook's blocks.
struct Report
{
    QString sheetName, title;
    QStringList shozoku;
    QList<QStringList> hyoji; // per key: key text, "", direction text
    QList<QStringList> sagyo; // 10 columns a line
    QStringList total;
};
Report report(const QString &nengetsudo, const QStringList &shozoku, const QList<QStringList> &hyoji,
              const Shown &shown);
// Fills the workbook (作業表一覧) and shows (true) or prints (false) it.
void writeWorkbook(bool LblnOutputHouhou, const Report &r);

} // namespace SagyohyoList
