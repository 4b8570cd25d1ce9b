#include "core/listsort.h"
#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>
#include <vector>

namespace ListSort {

namespace {

// A date text as yyyymmdd; -1 for an empty or unreadable one (blanks in the fields are allowed,
// as in "2010/ 4/20").
qint64 dayOf(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return -1;
    int f[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        f[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok || f[i] < 0)
            return -1;
    }
    return qint64(f[0]) * 10000 + f[1] * 100 + f[2];
}

int sign(qint64 d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

int compareDirected(const Key &k, int a, int b)
{
    const int c = compare(k.values, a, b);
    return k.direction == 1 ? -c : c;
}

// One exchange pass over positions [0, n) (for i, for j > i: when rank[i] > rank[j] the two
// exchange), computed without the exchanges. The pass leaves the ranks ascending, so only the
// order inside each group of equal ranks is to be found. Following one group E through the
// pass, with L the rows of smaller rank: greater ranks never decide where an E goes, and
// whenever the first of L and E left ahead of position i is an E, that E moves onto the next L
// behind it. Taking the group's rows in their order before the pass, each L lying between two
// of them (or after the last) thus turns the rows gathered so far round by one. The result
// equals the passes (the randomised test compares them) in O(n log n) instead of n² / 2 steps.
void exchangePass(int *rank, int *row, int n)
{
    std::vector<std::pair<int, int>> byRank(static_cast<size_t>(n)); // (rank, position)
    for (int p = 0; p < n; ++p)
        byRank[size_t(p)] = {rank[p], p};
    std::sort(byRank.begin(), byRank.end());
    // Positions of the rows of smaller rank than the group at hand, counted by a Fenwick tree.
    std::vector<int> tree(static_cast<size_t>(n) + 1, 0);
    const auto add = [&tree, n](int p) {
        for (int x = p + 1; x <= n; x += x & -x)
            ++tree[size_t(x)];
    };
    const auto before = [&tree](int p) { // rows of smaller rank at positions < p
        int c = 0;
        for (int x = p; x > 0; x -= x & -x)
            c += tree[size_t(x)];
        return c;
    };
    std::vector<int> outRank, outRow;
    outRank.reserve(size_t(n));
    outRow.reserve(size_t(n));
    // The group's rows gathered so far, as a ring: next[] links positions, `first` starts it.
    std::vector<int> next(static_cast<size_t>(n)), prev(static_cast<size_t>(n));
    size_t g = 0;
    while (g < byRank.size()) {
        size_t end = g + 1;
        while (end < byRank.size() && byRank[end].first == byRank[g].first)
            ++end;
        int first = byRank[g].second;
        next[size_t(first)] = prev[size_t(first)] = first;
        int size = 1;
        const auto turn = [&](int by) {
            for (by %= size; by > 0; --by)
                first = next[size_t(first)];
        };
        for (size_t k = g + 1; k < end; ++k) {
            const int p = byRank[k].second, q = byRank[k - 1].second;
            turn(before(p) - before(q + 1));
            const int last = prev[size_t(first)];
            next[size_t(last)] = p;
            prev[size_t(p)] = last;
            next[size_t(p)] = first;
            prev[size_t(first)] = p;
            ++size;
        }
        if (size > 1)
            turn(before(n) - before(byRank[end - 1].second + 1));
        for (int k = 0, p = first; k < size; ++k, p = next[size_t(p)]) {
            outRank.push_back(rank[p]);
            outRow.push_back(row[p]);
        }
        for (size_t k = g; k < end; ++k)
            add(byRank[k].second);
        g = end;
    }
    std::copy(outRank.begin(), outRank.end(), rank);
    std::copy(outRow.begin(), outRow.end(), row);
}

} // namespace

int compare(const Values &v, int a, int b)
{
    switch (v.type) {
    case Type::Text: {
        const int c = QString::compare(v.texts.at(a), v.texts.at(b), Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case Type::Number: {
        const double x = v.numbers.at(a), y = v.numbers.at(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case Type::Date: return sign(dayOf(v.texts.at(a)) - dayOf(v.texts.at(b)));
    case Type::Amount: {
        const double d = std::nearbyint(v.numbers.at(a) - v.numbers.at(b)); // the default mode: halves to even
        return d < 0 ? -1 : (d > 0 ? 1 : 0);
    }
    }
    return 0;
}

QList<int> exchangeOrder(const QList<Key> &keys)
{
    const int n = keys.isEmpty() ? 0 : int(keys.first().values.size());
    QList<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    for (int pass = 0; pass < keys.size(); ++pass)
        for (int i = 0; i < n - 1; ++i)
            for (int j = i + 1; j < n; ++j) {
                bool equalBefore = true;
                for (int k = 0; k < pass && equalBefore; ++k)
                    equalBefore = compareDirected(keys.at(k), order[i], order[j]) == 0;
                if (equalBefore && compareDirected(keys.at(pass), order[i], order[j]) > 0)
                    std::swap(order[i], order[j]);
            }
    return order;
}

QList<int> ranks(const Values &v)
{
    const int n = int(v.size());
    QList<int> byValue(n);
    std::iota(byValue.begin(), byValue.end(), 0);
    QList<int> out(n);
    if (n == 0)
        return out;
    if (v.type == Type::Date) {
        QList<qint64> days(n);
        for (int i = 0; i < n; ++i)
            days[i] = dayOf(v.texts.at(i));
        std::sort(byValue.begin(), byValue.end(), [&days](int a, int b) { return days[a] < days[b]; });
        int r = 0;
        for (int k = 0; k < n; ++k) {
            if (k > 0 && days[byValue[k]] != days[byValue[k - 1]])
                ++r;
            out[byValue[k]] = r;
        }
        return out;
    }
    if (v.type == Type::Text) {
        // Character-code order is the order of the UTF-16 code units.
        std::vector<std::u16string_view> t(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            t[size_t(i)] = std::u16string_view(reinterpret_cast<const char16_t *>(v.texts.at(i).utf16()),
                                               size_t(v.texts.at(i).size()));
        std::sort(byValue.begin(), byValue.end(), [&t](int a, int b) { return t[size_t(a)] < t[size_t(b)]; });
        int r = 0;
        for (int k = 0; k < n; ++k) {
            if (k > 0 && t[size_t(byValue[k])] != t[size_t(byValue[k - 1])])
                ++r;
            out[byValue[k]] = r;
        }
        return out;
    }
    std::sort(byValue.begin(), byValue.end(), [&v](int a, int b) { return compare(v, a, b) < 0; });
    int r = 0;
    for (int k = 0; k < n; ++k) {
        if (k > 0 && compare(v, byValue[k], byValue[k - 1]) != 0)
            ++r;
        out[byValue[k]] = r;
    }
    return out;
}

QList<int> order(const QList<Key> &keys)
{
    const int n = keys.isEmpty() ? 0 : int(keys.first().values.size());
    QList<int> rows(n);
    std::iota(rows.begin(), rows.end(), 0);
    if (n < 2)
        return rows;
    for (const Key &k : keys)
        if (k.values.type == Type::Amount)
            return exchangeOrder(keys);
    // Each key's ranks, turned round for a descending key, indexed by row.
    QList<QList<int>> keyRanks;
    for (const Key &k : keys) {
        QList<int> r = ranks(k.values);
        if (k.direction == 1)
            for (int &x : r)
                x = -x;
        keyRanks.append(std::move(r));
    }
    QList<int> rank(n);
    for (int i = 0; i < n; ++i)
        rank[i] = keyRanks.at(0).at(i);
    exchangePass(rank.data(), rows.data(), n);
    for (int pass = 1; pass < keys.size(); ++pass) {
        // The rows equal on every key before this one stand together now; the pass exchanges
        // within each such block only.
        const auto sameBefore = [&](int a, int b) {
            for (int k = 0; k < pass; ++k)
                if (keyRanks.at(k).at(a) != keyRanks.at(k).at(b))
                    return false;
            return true;
        };
        for (int i = 0; i < n; ++i)
            rank[i] = keyRanks.at(pass).at(rows[i]);
        int from = 0;
        while (from < n) {
            int to = from + 1;
            while (to < n && sameBefore(rows[from], rows[to]))
                ++to;
            if (to - from > 1)
                exchangePass(rank.data() + from, rows.data() + from, to - from);
            from = to;
        }
    }
    return rows;
}

} // namespace ListSort
