#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

// The paid-leave days of an employee over a range of months, read from his stored days
// (勤務表日別): one entry per reason slot holding 101, 102 or 103 (slot 1 before slot 2), as
// 有休, 午前半有休 or 午後半有休, with the counts of the three kinds over the range.
namespace YuukyuList {

enum Kind { Yuukyu, Gozen, Gogo }; // 有休, 午前半有休, 午後半有休
constexpr int kLines = 10;         // lines shown at a time

struct Entry
{
    QString date; // "2010年 3月25日(木)"
    QString kind; // 有休, 午前半有休 or 午後半有休
};

// The date text of a stored day: calendar year and month of the day in the key's period under
// the closing day, the stored day and weekday texts.
QString dateText(const QString &nengetsudo, int shimebi, const QString &day, const QString &youbi);
// The name of a kind, and the kind of a name (-1 for none of the three).
const QString &kindName(int kind);
int kindOf(const QString &name);

struct List
{
    QList<Entry> entries;           // in reading order
    std::array<int, 3> counts{};    // by kind, whatever is ticked
    bool readOk = true;

    // The entries of the ticked kinds, in order.
    QList<Entry> shown(const std::array<bool, 3> &ticked) const;
};

// The employee's entries in the months from..to of the session's company (a start after the end
// reads nothing).
List read(const QString &shainBng, const QString &from, const QString &to, int shimebi);

// What the list's workbook receives.
struct Source
{
    QString title;
    QStringList shozoku;            // the four unit and employee texts as shown
    QStringList counts;             // the three count texts
    std::array<int, 3> ticked{};    // 1 ticked, 0 not
    QList<QVariantList> rows;       // per shown entry: number "#,##0", date, "", "", "", kind
};
Source source(const QList<Entry> &shown, const QString &yearFrom, const QString &monthFrom, const QString &yearTo,
              const QString &monthTo, const QStringList &shozoku, const QStringList &counts,
              const std::array<bool, 3> &ticked);

} // namespace YuukyuList
