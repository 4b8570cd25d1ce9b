/*
 * Checks the month arithmetic that the closing day and the last month of the fiscal year control,
 * and the year and month combos driven by it. A month travels as a six-character key with a
 * blank-padded month, such as "2010 4", and the tests turn keys into dates, day positions, fiscal
 * halves and combo selections, often mapping them back again. Data-driven tests take their rows
 * from the _data slot of the same name. The fiscal tests share the global GintNendoMatsu, which
 * has to be set before the calls that read it. The combo tests run on a small stand-alone widget
 * instead of a real screen.
 */
#include "core/cado.h"
#include "core/gui/monthcombos.h"
#include "core/period.h"
#include "core/session.h"
#include <QComboBox>
#include <QWidget>
#include <QtTest>

namespace
{

// A month screen: cmbYear 1996..2030 and cmbMonth " 1".."12", plain or as from/to pairs.
struct MonthScreen {
    // Parent of all the combos, so they are deleted with it, and the root from which they are
    // looked up by object name.
    QWidget w;
    // The index -1 stands for the plain names without a suffix, as the constructor builds them.
    QComboBox *year(int i = -1) { return findCombo(&w, QStringLiteral("cmbYear"), i); }
    QComboBox *month(int i = -1) { return findCombo(&w, QStringLiteral("cmbMonth"), i); }
    int reactions = 0; // month changes the screen would load (none while GblnComboSet is raised)

    explicit MonthScreen(const QList<int> &indexes)
    {
        // Each index adds one year/month pair: -1 gives cmbYear and cmbMonth, 1 gives cmbYear_1
        // and cmbMonth_1. These names must match what the stepping functions search for, or they
        // find no combo to move.
        for (int i : indexes) {
            const QString suffix = i < 0 ? QString() : u'_' + QString::number(i);
            auto *y = new QComboBox(&w);
            y->setObjectName(QStringLiteral("cmbYear") + suffix);
            for (int v = 1996; v <= 2030; ++v)
                y->addItem(QString::number(v));
            auto *m = new QComboBox(&w);
            m->setObjectName(QStringLiteral("cmbMonth") + suffix);
            for (int v = 1; v <= 12; ++v)
                m->addItem(GfncstrSpace2(v));
            // Connected only after both lists are filled, because the first addItem moves the
            // current index from -1 to 0 and would count as a reaction. All pairs feed the same
            // counter, so an unwanted change in the other pair shows up too.
            for (QComboBox *c : {y, m})
                QObject::connect(c, &QComboBox::currentIndexChanged, &w, [this] {
                    // Stepping from 2010/12 to 2011/ 1 changes two combos but may load the screen
                    // once, so one of the two changes has to arrive while the flag is raised.
                    // Without this test the count would be 2.
                    if (!GblnComboSet)
                        ++reactions;
                });
        }
    }
    // Puts pair i on a year and month as a starting point. The year must be in the list, since
    // setCurrentText on a combo that is not editable changes nothing when no item matches; the
    // month is 1 to 12 and becomes the index 0 to 11.
    void set(int i, int y, int m)
    {
        year(i)->setCurrentText(QString::number(y));
        month(i)->setCurrentIndex(m - 1);
        // Comes last, so that the changes made by this setup are not counted as reactions of the
        // step under test.
        reactions = 0;
    }
    // The month item brings its own padding blank, so July 2010 reads "2010/ 7" and December
    // "2010/12".
    QString shown(int i = -1) { return year(i)->currentText() + u'/' + month(i)->currentText(); }
};

} // namespace

// Qt Test runs a _data slot first and then the test once per row. QFETCH finds a column by its
// name and type, so the two slots must be changed together.
class TstPeriod : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every test row, not just once at the end. The fiscal tests still set
    // GintNendoMatsu themselves and do not rely on a value left by an earlier row.
    void cleanup() { clearSession(); }

    // Numbers below 10, zero included, get a leading blank to fill two characters. Keys, date
    // texts and the month items all depend on this width.
    void space2_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << " 0";
        QTest::newRow("4") << 4 << " 4";
        QTest::newRow("9") << 9 << " 9";
        QTest::newRow("10") << 10 << "10";
        QTest::newRow("31") << 31 << "31";
    }
    void space2()
    {
        QFETCH(int, n);
        QFETCH(QString, text);
        QCOMPARE(GfncstrSpace2(n), text);
    }

    // A day after the closing day counts towards the next month: with closing day 20, 21 March
    // 2010 gives "2010 4" while 20 March still gives "2010 3". A closing day of 31 means the month
    // end, so no day can lie after it and 31 December stays in "201012".
    void keyOfDate_data()
    {
        QTest::addColumn<int>("shimebi");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("key");
        QTest::newRow("day after closing day") << 20 << QDate(2010, 3, 21) << "2010 4";
        QTest::newRow("closing day itself") << 20 << QDate(2010, 3, 20) << "2010 3";
        QTest::newRow("into January of next year") << 25 << QDate(2010, 12, 26) << "2011 1";
        QTest::newRow("month end: 30 April") << 31 << QDate(2010, 4, 30) << "2010 4";
        QTest::newRow("month end: 31 December") << 31 << QDate(2010, 12, 31) << "201012";
        QTest::newRow("closing 5: the 6th") << 5 << QDate(2010, 9, 6) << "201010";
    }
    void keyOfDate()
    {
        QFETCH(int, shimebi);
        QFETCH(QDate, date);
        QFETCH(QString, key);
        QCOMPARE(GfncvarGetNengetsudo(shimebi, date.year(), date.month(), date.day()), key);
    }

    // The texts of a key's closing and first dates, and the dates they denote once bound.
    void periodTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("shimebi");
        QTest::addColumn<QString>("shime");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QDate>("shimeDate");
        QTest::addColumn<QDate>("startDate");
        QTest::newRow("closing 20") << "2010 4" << 20 << "2010/ 4/20"
                                    << "2010/ 3/21" << QDate(2010, 4, 20) << QDate(2010, 3, 21);
        // The two texts pad differently: the closing day stays "5" without a blank, while the
        // first day is written " 6". Both forms must still bind to the right date.
        QTest::newRow("closing 5: one-digit day") << "2010 4" << 5 << "2010/ 4/5"
                                                  << "2010/ 3/ 6" << QDate(2010, 4, 5) << QDate(2010, 3, 6);
        QTest::newRow("closing 5: March") << "2010 3" << 5 << "2010/ 3/5"
                                          << "2010/ 2/ 6" << QDate(2010, 3, 5) << QDate(2010, 2, 6);
        QTest::newRow("December, closing 25") << "201012" << 25 << "2010/12/25"
                                              << "2010/11/26" << QDate(2010, 12, 25) << QDate(2010, 11, 26);
        // The first day is the day after the closing day of the month before, so for January it
        // falls in December of the year before: 25 + 1 gives 26 December 2009.
        QTest::newRow("January starts in December") << "2010 1" << 25 << "2010/ 1/25"
                                                    << "2009/12/26" << QDate(2010, 1, 25) << QDate(2009, 12, 26);
        // With 31 the period is the calendar month itself, from the 1st to its real last day, and
        // does not reach back into the month before.
        QTest::newRow("month end: 30 days") << "2010 4" << 31 << "2010/ 4/30"
                                            << "2010/ 4/ 1" << QDate(2010, 4, 30) << QDate(2010, 4, 1);
        QTest::newRow("month end: February") << "2010 2" << 31 << "2010/ 2/28"
                                             << "2010/ 2/ 1" << QDate(2010, 2, 28) << QDate(2010, 2, 1);
        QTest::newRow("month end: leap February") << "2012 2" << 31 << "2012/ 2/29"
                                                  << "2012/ 2/ 1" << QDate(2012, 2, 29) << QDate(2012, 2, 1);
        // A century year is a leap year only if 400 divides it, so 1900 ends February on the 28th
        // and 2000 on the 29th.
        QTest::newRow("month end: 1900 is no leap year") << "1900 2" << 31 << "1900/ 2/28"
                                                         << "1900/ 2/ 1" << QDate(1900, 2, 28) << QDate(1900, 2, 1);
        QTest::newRow("month end: 2000 is a leap year") << "2000 2" << 31 << "2000/ 2/29"
                                                        << "2000/ 2/ 1" << QDate(2000, 2, 29) << QDate(2000, 2, 1);
        QTest::newRow("month end: December") << "201012" << 31 << "2010/12/31"
                                             << "2010/12/ 1" << QDate(2010, 12, 31) << QDate(2010, 12, 1);
    }
    void periodTexts()
    {
        QFETCH(QString, key);
        QFETCH(int, shimebi);
        QFETCH(QString, shime);
        QFETCH(QString, start);
        QFETCH(QDate, shimeDate);
        QFETCH(QDate, startDate);
        QCOMPARE(GfncvarShimeDateFromYM(key, shimebi), shime);
        QCOMPARE(GfncvarStartDateFromYM(key, shimebi), start);
        QCOMPARE(shime.mid(5, 2), key.mid(4, 2)); // the employee combo reads the month from here
        // The blank-padded texts have to survive the conversion to a database parameter, so the
        // dates are compared after binding and not only as texts.
        QCOMPARE(CADO::dateParam(shime).toDate(), shimeDate);
        QCOMPARE(CADO::dateParam(start).toDate(), startDate);
        QCOMPARE(Period::shimeDate(key, shimebi), shimeDate);
        QCOMPARE(Period::startDate(key, shimebi), startDate);
        // Consecutive keys give consecutive periods, and both ends map back to the key.
        const Period::YM next = Period::addMonths(Period::parseKey(key), 1);
        // For "2010 4" and closing day 20 the next key is "2010 5", whose first day, 21 April,
        // must be the day after 20 April. This rules out gaps and overlaps between periods.
        QCOMPARE(Period::startDate(Period::key(next.year, next.month), shimebi), shimeDate.addDays(1));
        for (const QDate &d : {startDate, shimeDate})
            QCOMPARE(GfncvarGetNengetsudo(shimebi, d.year(), d.month(), d.day()), key);
    }

    // Goes from a date text straight to the closing date of the period that holds it: with closing
    // day 20, 21 March 2010 gives 20 April and 20 March gives itself. Zero-padded and blank-padded
    // input are both accepted, but the result is blank-padded in the month only.
    void shimeDateFromDate_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("shimebi");
        QTest::addColumn<QString>("shime");
        QTest::newRow("after the closing day") << "2010/03/21" << 20 << "2010/ 4/20";
        QTest::newRow("on the closing day") << "2010/03/20" << 20 << "2010/ 3/20";
        QTest::newRow("into next year") << "2010/12/26" << 25 << "2011/ 1/25";
        QTest::newRow("month end") << "2010/02/10" << 31 << "2010/ 2/28";
        QTest::newRow("closing 5") << "2010/04/05" << 5 << "2010/ 4/5";
        QTest::newRow("blank-padded text") << "2010/ 3/ 5" << 20 << "2010/ 3/20";
        // An empty text and a day that does not exist, such as 30 February, both give an empty
        // result rather than a neighbouring date.
        QTest::newRow("empty") << "" << 20 << "";
        QTest::newRow("no date") << "2010/02/30" << 20 << "";
    }
    void shimeDateFromDate()
    {
        QFETCH(QString, date);
        QFETCH(int, shimebi);
        QFETCH(QString, shime);
        QCOMPARE(GfncvarShimeDateFromDate(date, shimebi), shime);
    }

    // A bare day number is placed in a period: above the closing day it belongs to the month
    // before the key, otherwise to the key's own month. The index counts from 0 at the first day,
    // so for "2010 4" and closing day 20, 21 to 31 March are 0 to 10, 1 April is 11 and 5 April is
    // 15.
    void dayNumbers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("shimebi");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("ymd");
        QTest::addColumn<int>("index");
        QTest::newRow("month end: 1st") << "2010 4" << 31 << 1 << "2010/ 4/ 1" << 0;
        QTest::newRow("month end: 30th") << "2010 4" << 31 << 30 << "2010/ 4/30" << 29;
        QTest::newRow("month end: 31st of a 30-day month runs over") << "2010 4" << 31 << 31 << "2010/ 4/31" << 30;
        QTest::newRow("closing 20: first day in March") << "2010 4" << 20 << 21 << "2010/ 3/21" << 0;
        QTest::newRow("closing 20: closing day") << "2010 4" << 20 << 20 << "2010/ 4/20" << 30;
        // February 2010 has 28 days, so the 21st to the 28th take the indexes 0 to 7 and 1 March
        // follows with 8. The length of the earlier month thus shifts every day after the turn.
        QTest::newRow("closing 20: 1 March after February") << "2010 3" << 20 << 1 << "2010/ 3/ 1" << 8;
        // The day number is not checked against the month: 31 April is still written out, and its
        // index is simply 31 - 21 = 10. Callers that loop up to 31 get a text that is no real
        // date.
        QTest::newRow("closing 20: 31 of a 30-day month") << "2010 5" << 20 << 31 << "2010/ 4/31" << 10;
        QTest::newRow("closing 25: December of last year") << "2010 1" << 25 << 26 << "2009/12/26" << 0;
        QTest::newRow("closing 20: day 5") << "2010 4" << 20 << 5 << "2010/ 4/ 5" << 15;
    }
    void dayNumbers()
    {
        QFETCH(QString, key);
        QFETCH(int, shimebi);
        QFETCH(int, day);
        QFETCH(QString, ymd);
        QFETCH(int, index);
        QString y, m, d;
        // Four functions answer for the same day and must agree: the split texts, the joined text,
        // the numeric year and month, and the index.
        GsubGetYMDStr(key, shimebi, day, y, m, d);
        QCOMPARE(y + u'/' + m + u'/' + d, ymd);
        QCOMPARE(dayDate(key, shimebi, day), ymd);
        int yy = 0, mm = 0;
        GsubGetYearMonth(key, shimebi, day, yy, mm);
        // The numbers are put back into the text form, "2010/ 4", to compare them with the first
        // seven characters of the expected date.
        QCOMPARE(QString::number(yy).rightJustified(4, u'0') + u'/' + GfncstrSpace2(mm), ymd.left(7));
        QCOMPARE(GfncintGetDayIndex(key, shimebi, GfncstrSpace2(day)), index);
    }

    // Counts completed months only. From 20 May 1980 to 19 May 2010 is 30 × 12 - 1 = 359, and the
    // 20th makes it 360. From 31 January to 28 February gives 0, as the end of a shorter month
    // does not count as reaching the 31st.
    void monthDiff_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("months");
        QTest::newRow("one day short of 30 years") << QDate(1980, 5, 20) << QDate(2010, 5, 19) << 359;
        QTest::newRow("30 years") << QDate(1980, 5, 20) << QDate(2010, 5, 20) << 360;
        QTest::newRow("31st to end of February") << QDate(2010, 1, 31) << QDate(2010, 2, 28) << 0;
        QTest::newRow("31st to 31st") << QDate(2010, 1, 31) << QDate(2010, 3, 31) << 2;
        QTest::newRow("same day") << QDate(2010, 4, 1) << QDate(2010, 4, 1) << 0;
    }
    void monthDiff()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, months);
        QCOMPARE(GfnclngMonthDiff(from, to), months);
    }

    // nendoMatsu is the last month of the fiscal year and nendo the calendar year in which it
    // opens; ki appends 0 for the first half or 1 for the second. With 3, March 2010 still belongs
    // to the year opened in April 2009, so it gives 2009 and "20091". With 12 the year opens in
    // January, so every month keeps its own calendar year.
    void fiscal_data()
    {
        QTest::addColumn<int>("nendoMatsu");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("nendo");
        QTest::addColumn<QString>("ki");
        QTest::newRow("E3: March belongs to the year before") << 3 << "2010 3" << 2009 << "20091";
        QTest::newRow("E3: April opens the year") << 3 << "2010 4" << 2010 << "20100";
        QTest::newRow("E3: September ends the first half") << 3 << "2010 9" << 2010 << "20100";
        QTest::newRow("E3: October opens the second half") << 3 << "201010" << 2010 << "20101";
        QTest::newRow("E3: next March") << 3 << "2011 3" << 2010 << "20101";
        QTest::newRow("E12: calendar year") << 12 << "2010 1" << 2010 << "20100";
        QTest::newRow("E12: June") << 12 << "2010 6" << 2010 << "20100";
        QTest::newRow("E12: July") << 12 << "2010 7" << 2010 << "20101";
        QTest::newRow("E12: December") << 12 << "201012" << 2010 << "20101";
        QTest::newRow("E9: October opens") << 9 << "201010" << 2010 << "20100";
        QTest::newRow("E9: March") << 9 << "2011 3" << 2010 << "20100";
        QTest::newRow("E9: April") << 9 << "2011 4" << 2010 << "20101";
        QTest::newRow("E9: September closes") << 9 << "2011 9" << 2010 << "20101";
        QTest::newRow("E1: January closes") << 1 << "2011 1" << 2010 << "20101";
    }
    void fiscal()
    {
        QFETCH(int, nendoMatsu);
        QFETCH(QString, key);
        QFETCH(int, nendo);
        QFETCH(QString, ki);
        GintNendoMatsu = nendoMatsu;
        QCOMPARE(GfncintGetNendo(key), nendo);
        QCOMPARE(GfncstrGetNendoKi(key), ki);
    }

    // The reverse of the fiscal test: a half expands to its six month keys. With the year ending
    // in September, "20101" lies wholly in 2011, because its year opened in October 2010.
    void halves_data()
    {
        QTest::addColumn<int>("nendoMatsu");
        QTest::addColumn<QString>("ki");
        QTest::addColumn<QStringList>("months");
        QTest::newRow("E3 first") << 3 << "20100"
                                  << QStringList{"2010 4", "2010 5", "2010 6", "2010 7", "2010 8", "2010 9"};
        QTest::newRow("E3 second") << 3 << "20101"
                                   << QStringList{"201010", "201011", "201012", "2011 1", "2011 2", "2011 3"};
        QTest::newRow("E9 first") << 9 << "20100"
                                  << QStringList{"201010", "201011", "201012", "2011 1", "2011 2", "2011 3"};
        QTest::newRow("E9 second") << 9 << "20101"
                                   << QStringList{"2011 4", "2011 5", "2011 6", "2011 7", "2011 8", "2011 9"};
        QTest::newRow("E12 first") << 12 << "20100"
                                   << QStringList{"2010 1", "2010 2", "2010 3", "2010 4", "2010 5", "2010 6"};
        QTest::newRow("E12 second") << 12 << "20101"
                                    << QStringList{"2010 7", "2010 8", "2010 9", "201010", "201011", "201012"};
    }
    void halves()
    {
        QFETCH(int, nendoMatsu);
        QFETCH(QString, ki);
        QFETCH(QStringList, months);
        GintNendoMatsu = nendoMatsu;
        QCOMPARE(GfncstrGetKiStart(ki), months.first());
        QCOMPARE(GfncstrGetKiEnd(ki), months.last());
        // A list that already has six entries is filled in place, and an empty one must come back
        // with six as well, so callers may pass either.
        QStringList six(6);
        GsubGetNendoNengetsu(ki, six);
        QCOMPARE(six, months);
        QStringList none;
        GsubGetNendoNengetsu(ki, none);
        QCOMPARE(none, months);
        for (const QString &k : months)
            QCOMPARE(GfncstrGetNendoKi(k), ki);
    }

    // The size of a longer list decides how many months are written, even past the end of the
    // half. For "20101" with a March year end, entry 5 is the half's last month, March 2011, and
    // entries 6 and 7 run on into April and May.
    void halfLongerArrayRunsOn()
    {
        GintNendoMatsu = 3;
        QStringList eight(8);
        GsubGetNendoNengetsu("20101", eight);
        QCOMPARE(eight.mid(5), QStringList({"2011 3", "2011 4", "2011 5"}));
    }

    // Every month of every fiscal-year end lies in the half its key names, and the halves of one
    // fiscal year follow each other without a gap.
    void everyMonthInItsHalf()
    {
        for (int e = 1; e <= 12; ++e) {
            GintNendoMatsu = e;
            // 36 months from January 2009 to December 2011 are tried for each of the 12 year ends,
            // so each one passes through several fiscal years and calendar turns.
            for (int i = 0; i < 36; ++i) {
                const Period::YM ym = Period::addMonths({2009, 1}, i);
                const QString k = Period::key(ym.year, ym.month);
                const QString ki = GfncstrGetNendoKi(k);
                QStringList months;
                GsubGetNendoNengetsu(ki, months);
                QVERIFY2(months.contains(k), qPrintable(QStringLiteral("E%1 %2 %3").arg(e).arg(k, ki)));
                QCOMPARE(ki.left(4).toInt(), GfncintGetNendo(k));
            }
            // With a year ending in January, the first half of 2010 runs from February to July, so
            // the second must start with "2010 8".
            const Period::YM end0 = Period::parseKey(GfncstrGetKiEnd("20100"));
            const Period::YM next = Period::addMonths(end0, 1);
            QCOMPARE(GfncstrGetKiStart("20101"), Period::key(next.year, next.month));
        }
    }

    // Each case runs on a screen with one plain pair (-1) and on the second pair of a range (1). A
    // step that moves must react exactly once, even when year and month both change; at December
    // 2030 and January 1996, the ends of the year list, nothing moves and nothing reacts.
    void stepping_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("reactions");
        for (int i : {-1, 1}) {
            const char *form = i < 0 ? "single" : "array 1";
            QTest::addRow("%s: forward in a year", form) << i << QDate(2010, 6, 1) << true << "2010/ 7" << 1;
            QTest::addRow("%s: forward over the year end", form) << i << QDate(2010, 12, 1) << true << "2011/ 1" << 1;
            QTest::addRow("%s: back over the year start", form) << i << QDate(2011, 1, 1) << false << "2010/12" << 1;
            QTest::addRow("%s: back in a year", form) << i << QDate(2011, 10, 1) << false << "2011/ 9" << 1;
            QTest::addRow("%s: stop at December 2030", form) << i << QDate(2030, 12, 1) << true << "2030/12" << 0;
            QTest::addRow("%s: stop at January 1996", form) << i << QDate(1996, 1, 1) << false << "1996/ 1" << 0;
            QTest::addRow("%s: January 1996 forward", form) << i << QDate(1996, 1, 1) << true << "1996/ 2" << 1;
        }
    }
    void stepping()
    {
        QFETCH(int, index);
        QFETCH(QDate, from);
        QFETCH(bool, forward);
        QFETCH(QString, shown);
        QFETCH(int, reactions);
        MonthScreen s(index < 0 ? QList<int>{-1} : QList<int>{0, 1});
        s.set(index, from.year(), from.month());
        // Gives the other pair a month of its own, so that a step on the wrong index becomes
        // visible. The call also sets the reaction counter back to 0, so it has to stay before the
        // step.
        if (index >= 0)
            s.set(0, 2005, 5);
        if (index < 0)
            forward ? GsubNextMonth(&s.w) : GsubPrevMonth(&s.w);
        else
            forward ? GsubNextMonthArray(&s.w, index) : GsubPrevMonthArray(&s.w, index);
        QCOMPARE(s.shown(index), shown);
        QCOMPARE(s.reactions, reactions);
        // The flag must be lowered again after the step; left raised, it would keep later month
        // changes from loading the screen.
        QVERIFY(!GblnComboSet);
        if (index >= 0)
            QCOMPARE(s.shown(0), QStringLiteral("2005/ 5")); // the other end of the range stays
    }

    // The range ends at the key's month and includes it, so it starts kikan - 1 months earlier: 6
    // months to April 2010 start in November 2009. When the month equals the period, 6 - 6 + 1
    // gives January of the same year, the last case that does not cross into the year before.
    void historyRange_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("kikan");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("starts the year before") << "2010 4"
                                                << " 6"
                                                << "2009/11"
                                                << "2010/ 4";
        QTest::newRow("inside the year") << "2010 8"
                                         << " 6"
                                         << "2010/ 3"
                                         << "2010/ 8";
        QTest::newRow("month equals the period") << "2010 6"
                                                 << " 6"
                                                 << "2010/ 1"
                                                 << "2010/ 6";
        QTest::newRow("12 months to December") << "201012"
                                               << "12"
                                               << "2010/ 1"
                                               << "2010/12";
        QTest::newRow("12 months to April") << "2010 4"
                                            << "12"
                                            << "2009/ 5"
                                            << "2010/ 4";
        QTest::newRow("one month") << "2010 1"
                                   << " 1"
                                   << "2010/ 1"
                                   << "2010/ 1";
    }
    void historyRange()
    {
        QFETCH(QString, key);
        QFETCH(QString, kikan);
        QFETCH(QString, from);
        QFETCH(QString, to);
        MonthScreen s({0, 1});
        // Both pairs start on a month that no row expects, so a pair left untouched fails the
        // comparison.
        s.set(0, 2005, 5);
        s.set(1, 2005, 5);
        GsubSetRirekiNengetsu(&s.w, key, kikan);
        QCOMPARE(s.shown(0), from);
        QCOMPARE(s.shown(1), to);
    }

    // A start year outside the year list: with the start year on its first item only the start
    // month moves (to January).
    void historyRangeAtFirstYear()
    {
        MonthScreen s({0, 1});
        // Six months to March 1996 would start in October 1995, which the year list does not
        // offer. The preset July makes the move to January visible.
        s.set(0, 1996, 7);
        GsubSetRirekiNengetsu(&s.w, "1996 3", " 6");
        QCOMPARE(s.shown(0), QStringLiteral("1996/ 1"));
        QCOMPARE(s.shown(1), QStringLiteral("1996/ 3"));
    }
};

// The month screens are real widgets and need a QApplication, which a main function without a GUI
// would not create.
QTEST_MAIN(TstPeriod)
#include "tst_period.moc"
