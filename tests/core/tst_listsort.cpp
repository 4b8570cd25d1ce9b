/*
 * Checks the orders that the ListSort functions return for lists with one or two keys. Small lists
 * with hand-written results pin down both exchangeOrder and order. After that exchangeOrder serves
 * as the reference, and order must give the same permutation, ties included, on seeded random
 * tables. The last test times order on 10,000 lines and checks its result by the first key only.
 */
#include "core/listsort.h"
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

using namespace ListSort;

namespace {

Values texts(const QStringList &t) { return {Type::Text, t, {}}; }

// A key of n random values out of `distinct` (few distinct values: many ties).
Values randomValues(QRandomGenerator &g, Type type, int n, int distinct)
{
    // Only one of the two lists gets filled: texts for Text and Date, numbers for Number and
    // Amount.
    Values v{type, {}, {}};
    for (int i = 0; i < n; ++i) {
        const int x = int(g.bounded(distinct));
        switch (type) {
        // The multiplication scatters the numbers without merging values: with 5 distinct, x = 1
        // gives 4 and x = 2 gives 3. The product must fit an int, which limits distinct to about
        // 271,000.
        case Type::Text: v.texts << QStringLiteral("ｶﾅ%1").arg(x * 7919 % distinct); break;
        // The integer halving puts values on both sides of zero: 7 distinct values run from -3 to
        // 3.
        case Type::Number: v.numbers << double(x) - distinct / 2; break;
        case Type::Amount: v.numbers << (double(x) - distinct / 2) * 0.5; break; // halves: ties after rounding
        // Zero becomes an empty date. Days stay within 1 to 28, so each month accepts them, and
        // one-digit parts are padded with a space: x = 1 gives "2010/ 2/ 2".
        case Type::Date: v.texts << (x == 0 ? QString() : QStringLiteral("2010/%1/%2").arg(1 + x % 12, 2).arg(1 + x % 28, 2)); break;
        }
    }
    return v;
}

} // namespace

class TstListSort : public QObject
{
    Q_OBJECT
private slots:
    // The exchange passes on small lists written out by hand: ties end where the swaps leave them.
    void exchangeByHand_data()
    {
        // A direction of 0 is ascending and 1 descending. The order column lists row indices by
        // final position, so 1, 2, 0 puts row 1 first.
        QTest::addColumn<QStringList>("key1");
        QTest::addColumn<int>("dir1");
        QTest::addColumn<QStringList>("key2");
        QTest::addColumn<int>("dir2");
        QTest::addColumn<QList<int>>("order");
        QTest::addRow("ties after a swap") << QStringList{"b", "a", "a"} << 0 << QStringList{"x", "x", "x"} << 0
                                           << QList<int>{1, 2, 0};
        // b b' a : the a exchanges with the first b, which lands behind the second: 2 1 0.
        QTest::addRow("not stable") << QStringList{"b", "b", "a"} << 0 << QStringList{"1", "1", "1"} << 0
                                    << QList<int>{2, 1, 0};
        // Comparing each position with the later ones, the indices go 0 1 2 3, 1 0 2 3, 1 2 0 3, 1
        // 3 0 2, 1 3 2 0.
        QTest::addRow("runs of exchanges") << QStringList{"c", "a", "b", "a"} << 0 << QStringList{"1", "1", "1", "1"} << 0
                                           << QList<int>{1, 3, 2, 0};
        // Rows 1, 3 and 0 share "a" and follow their second keys 3, 2, 1. Row 2 comes last despite
        // its 9, because the first key decides.
        QTest::addRow("second key among equals, descending") << QStringList{"a", "a", "b", "a"} << 0
                                                             << QStringList{"1", "3", "9", "2"} << 1
                                                             << QList<int>{1, 3, 0, 2};
        QTest::addRow("first key descending") << QStringList{"a", "c", "b"} << 1 << QStringList{"", "", ""} << 0
                                              << QList<int>{1, 2, 0};
    }
    void exchangeByHand()
    {
        QFETCH(QStringList, key1);
        QFETCH(int, dir1);
        QFETCH(QStringList, key2);
        QFETCH(int, dir2);
        QFETCH(QList<int>, order);
        const QList<Key> keys{{texts(key1), dir1}, {texts(key2), dir2}};
        QCOMPARE(exchangeOrder(keys), order);
        // The fetched variable named order hides the function, hence the qualified call.
        QCOMPARE(ListSort::order(keys), order);
    }

    void typedComparison_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("a");
        QTest::addColumn<QList<double>>("n");
        QTest::addColumn<QList<int>>("order");
        // The codes rise from B through a and b to the full-width letter, so case is not folded
        // and widths are not merged.
        QTest::addRow("text by character codes") << int(Type::Text) << QStringList{"b", "B", "ａ", "a"} << QList<double>{}
                                                 << QList<int>{1, 3, 0, 2};
        QTest::addRow("numbers by value, not text") << int(Type::Number) << QStringList{} << QList<double>{10, 9, -1, 9.5}
                                                    << QList<int>{2, 1, 3, 0};
        QTest::addRow("dates by day, empty first") << int(Type::Date)
                                                   << QStringList{"2010/10/01", "2010/ 9/30", "", "2009/12/31"}
                                                   << QList<double>{} << QList<int>{2, 3, 1, 0};
        // This equality does not carry over: 0.6 ties with 1.0 and 1.0 with 1.5, yet 0.6 is below
        // 1.5. Sorting by plain value would give 1, 0, 3, 2 instead.
        QTest::addRow("amounts half a yen apart or closer are equal")
            << int(Type::Amount) << QStringList{} << QList<double>{0.6, 0.2, 1.5, 1.0} << QList<int>{0, 1, 2, 3};
        QTest::addRow("amounts further apart by value")
            << int(Type::Amount) << QStringList{} << QList<double>{2.6, 1.0, -3} << QList<int>{2, 1, 0};
    }
    void typedComparison()
    {
        QFETCH(int, type);
        QFETCH(QStringList, a);
        QFETCH(QList<double>, n);
        QFETCH(QList<int>, order);
        const QList<Key> keys{{Values{Type(type), a, n}, 0}};
        QCOMPARE(exchangeOrder(keys), order);
        QCOMPARE(ListSort::order(keys), order);
    }

    // The ranked sort gives the exchange passes' permutation on random tables full of ties, on
    // every key type and direction, and on lists already in order or in reverse order.
    void rankedEqualsExchange_data()
    {
        QTest::addColumn<int>("type1");
        QTest::addColumn<int>("type2");
        QTest::addColumn<int>("distinct1");
        QTest::addColumn<int>("distinct2");
        QTest::addColumn<int>("keys");
        QTest::addRow("text, two values × text") << 0 << 0 << 2 << 3 << 2;
        QTest::addRow("text, many ties × number") << 0 << 1 << 5 << 4 << 2;
        QTest::addRow("number × date") << 1 << 2 << 7 << 6 << 2;
        QTest::addRow("date × text, few ties") << 2 << 0 << 40 << 50 << 2;
        QTest::addRow("one key, all equal") << 0 << 0 << 1 << 1 << 1;
        QTest::addRow("one text key, ties") << 0 << 0 << 3 << 1 << 1;
        QTest::addRow("one number key, distinct") << 1 << 0 << 100000 << 1 << 1;
    }
    void rankedEqualsExchange()
    {
        QFETCH(int, type1);
        QFETCH(int, type2);
        QFETCH(int, distinct1);
        QFETCH(int, distinct2);
        QFETCH(int, keys);
        // A fixed seed per data row makes a failure repeatable; the first row uses 4711 + 62 + 3 =
        // 4776.
        QRandomGenerator g(4711 + distinct1 * 31 + distinct2);
        for (int round = 0; round < 300; ++round) {
            // The upper bound is exclusive: 250 rounds have 1 to 39 rows, the last 50 up to 299.
            // Empty lists do not occur.
            const int n = int(g.bounded(1, round < 250 ? 40 : 300));
            QList<Key> k{{randomValues(g, Type(type1), n, distinct1), int(g.bounded(2))}};
            if (keys == 2)
                k.append({randomValues(g, Type(type2), n, distinct2), int(g.bounded(2))});
            QCOMPARE(order(k), exchangeOrder(k));
            // The same rows put in that order and sorted again, and then in reverse order.
            QList<Key> sorted = k, reversed = k;
            // The reference order arranges the rows, so the prepared lists do not depend on the
            // function under test.
            const QList<int> o = exchangeOrder(k);
            for (int p = 0; p < keys; ++p) {
                Values &s = sorted[p].values, &r = reversed[p].values;
                const Values &from = k.at(p).values;
                for (int i = 0; i < n; ++i) {
                    const int a = o.at(i), b = o.at(n - 1 - i);
                    if (from.type == Type::Number)
                        s.numbers[i] = from.numbers.at(a), r.numbers[i] = from.numbers.at(b);
                    else
                        s.texts[i] = from.texts.at(a), r.texts[i] = from.texts.at(b);
                }
            }
            QCOMPARE(order(sorted), exchangeOrder(sorted));
            // With ties the result is not simply the list turned round: b, a, a gives 1, 2, 0
            // rather than 2, 1, 0.
            QCOMPARE(order(reversed), exchangeOrder(reversed));
        }
    }

    // One long table with its ties, as an employee list by sex, then by joining date.
    void longTableEqualsExchange()
    {
        QRandomGenerator g(7);
        // Two values by thirty leave about 33 rows for each pair of keys, so many ties survive
        // both keys.
        const QList<Key> k{{randomValues(g, Type::Number, 2000, 2), 1}, {randomValues(g, Type::Date, 2000, 30), 0}};
        QCOMPARE(order(k), exchangeOrder(k));
    }

    // 10,000 lines by two keys (an employee list by unit, then kana descending), in random
    // order, in order and in reverse order.
    void tenThousandLines_data()
    {
        QTest::addColumn<QString>("start");
        QTest::newRow("random") << "random";
        QTest::newRow("in order") << "sorted";
        QTest::newRow("reverse order") << "reversed";
    }
    void tenThousandLines()
    {
        QFETCH(QString, start);
        QRandomGenerator g(99);
        const int n = 10000;
        QList<Key> k{{randomValues(g, Type::Text, n, 60), 0}, {randomValues(g, Type::Text, n, 5000), 1}};
        if (start != QLatin1String("random")) {
            // The list is arranged before the benchmark starts, so this sort is not part of the
            // measured time.
            const QList<int> o = order(k);
            QList<Key> s = k;
            for (int p = 0; p < 2; ++p)
                for (int i = 0; i < n; ++i)
                    s[p].values.texts[i] = k.at(p).values.texts.at(o.at(start == QLatin1String("sorted") ? i : n - 1 - i));
            k = s;
        }
        // Declared outside the benchmark, whose body may run several times, so the last result is
        // still there for the checks.
        QList<int> o;
        QBENCHMARK {
            o = order(k);
        }
        QCOMPARE(o.size(), n);
        // Neighbours may tie but not fall, since the first key is ascending. The second key is not
        // checked here.
        for (int i = 1; i < n; ++i)
            QVERIFY(compare(k.at(0).values, o.at(i - 1), o.at(i)) <= 0);
    }
};

QTEST_GUILESS_MAIN(TstListSort)
#include "tst_listsort.moc"
