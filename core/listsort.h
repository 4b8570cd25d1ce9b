#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The order of a list's rows by one or two typed keys, each ascending or descending, as the lists
// define it: an exchange pass over all pairs on the first key, then one on the second key among
// the rows equal on the first. Rows equal on every key end where those exchanges leave them (not
// in their order before), so the passes are part of the result and a plain stable sort would give
// another order on ties.
namespace ListSort {

enum class Type { Text, Number, Date, Amount };

// One key's values over the rows. Texts compare by their character codes; numbers by value;
// dates ("yyyy/mm/dd", any date text QDate reads in that form) by the day, an empty or unreadable
// date before every date. Amounts (in numbers) by their difference taken to a whole unit, halves
// to the even one: two amounts half a yen apart or closer are equal. That is no total order
// (0 = 0.4 = 0.8, but 0 < 0.8), so a list with an amount key is put in order by the exchange
// passes themselves.
struct Values
{
    Type type = Type::Text;
    QStringList texts;     // Text, Date
    QList<double> numbers; // Number, Amount
    qsizetype size() const { return type == Type::Number || type == Type::Amount ? numbers.size() : texts.size(); }
};

struct Key
{
    Values values;
    int direction = 0; // 0 "昇順", 1 "降順"
};

// -1, 0 or 1 as row a's value comes before, equals or follows row b's, ascending.
int compare(const Values &v, int a, int b);

// The reference: the exchange passes themselves on the keys' own comparison; order[k] is the row
// shown k-th. Quadratic: for tests and for keys whose comparison is no total order.
QList<int> exchangeOrder(const QList<Key> &keys);

// The same permutation as exchangeOrder, computed on integer ranks of the keys: each pass scans
// for the next smaller rank in blocks and moves descending runs at once, and the second pass runs
// inside the blocks of rows equal on the first key (the only pairs it may exchange).
QList<int> order(const QList<Key> &keys);

// The rank of each row on the key, ascending from 0; equal values share their rank.
QList<int> ranks(const Values &v);

} // namespace ListSort
