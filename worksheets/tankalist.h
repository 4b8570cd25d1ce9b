#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class CADO;

// 単価一覧: the hourly unit prices (社員一覧.時間単価) of a unit's employees and their change,
// which re-prices the employee's stored work from a month key on.
namespace TankaList {

struct Row
{
    QString ShainBng;
    QString ShainName; // 名字　名前
    QString ShainKana; // 名字ｶﾅ　名前ｶﾅ
    qint32 Tanka = -1; // -1: no price stored (empty, 0 or negative)
    bool Changed = false;
};

// The display orders of optHyoji.
enum Key { ByShainBng = 0, ByKana = 1, ByTanka = 2 };

// The employees with an affiliation row covering the date (its entered end, 履歴終了日) in the
// unit (an empty code is all units of that level), bound by the login user's view scope
// (Soshiki::scopeBound), by employee number. A failed query gives
// an empty list and ok false: nothing of an earlier unit can then be saved by mistake.
QList<Row> load(CADO &db, const QString &simeDate, const QString &jigyoshoCd, const QString &bumonCd,
                const QString &bukaCd, bool *ok = nullptr);

// The exchange sort of the screen: keys compared as text (a price by its decimal text, so 1000
// before 900 and no price first); equal keys are never swapped.
void sort(QList<Row> &rows, int key, bool descending);

// The changed prices, each employee's price and the re-pricing of his work of the month key and
// later in one unit of work: a failure leaves that employee's price and every amount as they
// were and ends the save (false; the database class has told the user). A changed employee the
// user's update scope does not reach on the month's closing date (company closing day) refuses
// the whole save before anything is written, with refusedText titled "権限不足".
bool save(CADO &db, const QList<Row> &rows, const QString &nengetsudo);
// "number：name の時間単価を更新する権限がありません。"
QString refusedText(const Row &r);

// What the unit-price workbook is filled from.
struct Report
{
    QString sheetName; // 2010年 4月度
    QString title;     // 2010年 4月度　単価一覧
    QStringList shozoku;
    QString sort, sortUpDown;
    // Per employee in list order: position "#,##0", number：name, empty, price "#,##0" (0 for none).
    QList<QStringList> rows;
};
Report report(const QString &nengetsudo, const QStringList &shozoku, const QString &sort, const QString &sortUpDown,
              const QList<Row> &rows);
// Fills the workbook (単価一覧) and shows (true) or prints (false) it.
void writeWorkbook(bool LblnOutputHouhou, const Report &r);

} // namespace TankaList
