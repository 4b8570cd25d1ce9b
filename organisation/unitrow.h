#pragma once
#include <QList>
#include <QString>
#include <QVariant>

// The dated organisation units as the organisation list and the unit editors hold them: one
// version row of an office, a department or a section. Dates are "yyyy/MM/dd" texts; an open
// 設置終了日 (4712/12/31) is held as the empty text while 設置有効日 keeps the open end.
namespace Organisation {

enum class Level { Jigyosho, Bumon, Buka, HonshaSiten };

struct UnitRow
{
    QString jigyoshoCd, bumonCd, bukaCd;
    QString name, kana, ryaku, daihyo;
    QString honshaShitenCd, tel; // sections (and the code of a head office or branch)
    QString yuubin, juusho;      // head office and branches
    int tanka = 0;               // sections only
    QString start, end, valid;

    // The code of the row's own level, and its identity: the codes and the start date.
    QString code(Level level) const;
    QString key(Level level) const;
};

// A stored date as "yyyy/MM/dd" (empty for none); the end form turns the open end into "".
QString dateText(const QVariant &value);
QString endText(const QVariant &value);

// The list's reference date of a month key: the closing date under the closing day, in the
// period text form ("2010/ 4/20").
QString referenceDate(const QString &nengetsudo, int shimebi);

// The versions of the session company's units, placeholders left out, in code order. The lower
// levels are read under the parent version current on the reference date only, so that a parent
// with several versions lists each child once. ok is false after a failed read (reported).
QList<UnitRow> readJigyosho(bool *ok = nullptr);
QList<UnitRow> readBumon(const QString &jigyoshoCd, const QString &refDate, bool *ok = nullptr);
QList<UnitRow> readBuka(const QString &jigyoshoCd, const QString &bumonCd, const QString &refDate, bool *ok = nullptr);

// The version of one unit valid for look-up on the date (設置開始日 <= d <= 設置有効日), as the
// timesheet's reference views find it; false when there is none (or the read failed).
bool readUnitOn(Level level, const QString &jigyoshoCd, const QString &bumonCd, const QString &bukaCd,
                const QString &date, UnitRow &out);

// 設置開始日 <= d <= 設置終了日 (an empty end is open), both ends inclusive.
bool isCurrent(const UnitRow &row, const QString &refDate);
QList<UnitRow> currentRows(const QList<UnitRow> &rows, const QString &refDate);

// The list's exchange sort by code (key 0) or kana name (key 1), compared by character codes.
// Ascending swaps when the earlier key is greater, otherwise when it is smaller; ties are never
// swapped by one comparison. Nothing moves with fewer than two rows or when selIdx is past the
// last row. Returns the index of the selected unit's code after the sort.
int sortRows(QList<UnitRow> &rows, Level level, int key, bool ascending, int selIdx);

} // namespace Organisation
