/*
 * Checks the month grid of 42 cells, seven to a row from Sunday, that the calendar functions fill
 * and colour. GsubSetCalendar() comes first and lays out the day numbers on white;
 * GsubSetCalendarHoliday() then paints weekdays, national and company holidays, the chosen day and
 * today over that layout. Each test takes its cases from the _data function of the same name and
 * looks at the resulting Month, so neither a window nor a database is involved.
 */
#include "core/calendar.h"
#include <QtTest>

using namespace Calendar;

namespace {
// Colours: national holidays red, Sundays red, Saturdays blue, weekdays black, company
// holidays green. Sunday is a statutory holiday, Saturday a prescribed one.
Pattern pattern()
{
    // Index 0 is the national holiday and 1 to 7 are Sunday to Saturday; colour has a ninth entry
    // for company holidays. In kind, 2 marks a statutory holiday, 1 a prescribed one and 0 a
    // working day.
    Pattern p;
    p.colour = {255, 255, 0, 0, 0, 0, 0, 16711680, 32768};
    p.kind = {1, 2, 0, 0, 0, 0, 0, 1};
    return p;
}
} // namespace

// addColumn and QFETCH carry values in a QVariant, which needs the list type declared, and the
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(QList<Calendar::Holiday>)

class TstCalendar : public QObject
{
    Q_OBJECT
private slots:
    void layout_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // 1 October 2011 is cell 6, so day 31 is cell 6 + 30 = 36, past the 35 cells of five rows.
        QTest::addRow("first day a Saturday, 31 days: the sixth row is used") << 2011 << "10" << 6 << 36;
        QTest::addRow("February from a Monday") << 2010 << " 2" << 1 << 28;
        QTest::addRow("leap February, month without the blank") << 2012 << "2" << 3 << 31;
        QTest::addRow("first day a Sunday") << 2010 << " 8" << 0 << 30;
    }
    void layout()
    {
        QFETCH(int, year);
        QFETCH(QString, month);
        QFETCH(int, first);
        QFETCH(int, last);
        Month m;
        m.cells[0].caption = QStringLiteral("99"); // a previous month's leftovers go
        m.cells[0].toolTip = QStringLiteral("old");
        GsubSetCalendar(m, QString::number(year), month);
        for (int k = 0; k < 42; ++k) {
            const bool inMonth = k >= first && k <= last;
            QCOMPARE(m.cells[k].caption.isEmpty(), !inMonth);
            // Day numbers are padded to two characters: day 1 reads " 1".
            if (inMonth)
                QCOMPARE(m.cells[k].caption, QStringLiteral("%1").arg(k - first + 1, 2));
            QCOMPARE(m.cells[k].back, kWhite);
            QVERIFY(m.cells[k].toolTip.isEmpty());
        }
    }

    // April 2010 starts on a Thursday: day d is cell d + 3.
    void holidays_data()
    {
        QTest::addColumn<QList<Holiday>>("national");
        QTest::addColumn<QList<Holiday>>("company");
        QTest::addColumn<QDate>("chosen");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("back");
        QTest::addColumn<int>("fore");
        QTest::addColumn<QString>("tip");
        const QList<Holiday> none;
        // A holiday is its day of the month, its name and its kind; for a company entry kind 0
        // turns the day into a working day.
        const QList<Holiday> showa{{29, "昭和の日", 1}};
        QTest::addRow("weekday") << none << none << QDate() << 8 << kWhite << 0 << "";
        QTest::addRow("statutory Sunday") << none << none << QDate() << 7 << kLightYellow << 255 << "";
        QTest::addRow("prescribed Saturday") << none << none << QDate() << 6 << kLightYellow << 16711680 << "";
        QTest::addRow("national holiday on a Sunday")
            << QList<Holiday>{{4, "振替休日", 1}} << none << QDate() << 7 << kLightOrange << 255 << "振替休日";
        QTest::addRow("national holiday on a weekday") << showa << none << QDate() << 32 << kLightOrange << 255 << "昭和の日";
        // The company entry takes away the holiday background, but the text keeps the Sunday
        // colour.
        QTest::addRow("company working day on a Sunday")
            << none << QList<Holiday>{{11, "", 0}} << QDate() << 14 << kWhite << 255 << "";
        // The 29th is a Thursday, so without its national holiday it falls back to weekday black
        // and loses the tip.
        QTest::addRow("company working day on a national holiday")
            << showa << QList<Holiday>{{29, "", 0}} << QDate() << 32 << kWhite << 0 << "";
        QTest::addRow("company holiday on a national holiday")
            << showa << QList<Holiday>{{29, "創立記念日", 1}} << QDate() << 32 << kPink << 32768 << "創立記念日";
        QTest::addRow("statutory company holiday") << none << QList<Holiday>{{30, "休業日", 2}} << QDate() << 33 << kPink
                                                   << 32768 << "休業日";
        QTest::addRow("unknown kind passed over") << none << QList<Holiday>{{30, "?", 7}} << QDate() << 33 << kWhite << 0 << "";
        QTest::addRow("chosen national holiday: yellow, holiday colour")
            << showa << none << QDate(2010, 4, 29) << 32 << kYellow << 255 << "昭和の日";
        QTest::addRow("chosen date of another month") << none << none << QDate(2010, 5, 5) << 8 << kWhite << 0 << "";
    }
    void holidays()
    {
        QFETCH(QList<Holiday>, national);
        QFETCH(QList<Holiday>, company);
        QFETCH(QDate, chosen);
        QFETCH(int, cell);
        QFETCH(int, back);
        QFETCH(int, fore);
        QFETCH(QString, tip);
        Month m;
        GsubSetCalendar(m, "2010", " 4");
        // Today is the 15th, cell 18, which no case looks at, so its marking cannot disturb the
        // expected colours.
        GsubSetCalendarHoliday(m, "2010", " 4", pattern(), national, company, QDate(2010, 4, 15), chosen);
        QCOMPARE(m.cells[cell].back, back);
        QCOMPARE(m.cells[cell].fore, fore);
        QCOMPARE(m.cells[cell].toolTip, tip);
    }

    void today_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("idx");
        QTest::addColumn<int>("colour");
        QTest::addRow("a weekday of the month") << QDate(2010, 4, 15) << 18 << 0;
        // The 29th carries a national and a company holiday; the company colour wins and is the
        // one remembered for today.
        QTest::addRow("a holiday: its painted colour") << QDate(2010, 4, 29) << 32 << 32768;
        // A today outside the shown month leaves both the index and the colour at -1.
        QTest::addRow("another month") << QDate(2010, 5, 15) << -1 << -1;
        QTest::addRow("the same month of another year") << QDate(2011, 4, 15) << -1 << -1;
    }
    void today()
    {
        QFETCH(QDate, today);
        QFETCH(int, idx);
        QFETCH(int, colour);
        Month m;
        GsubSetCalendar(m, "2010", " 4");
        GsubSetCalendarHoliday(m, "2010", " 4", pattern(), {{29, "昭和の日", 1}}, {{29, "創立記念日", 1}}, today);
        QCOMPARE(m.todayIdx, idx);
        QCOMPARE(m.todayColour, colour);
    }
};

QTEST_APPLESS_MAIN(TstCalendar)
#include "tst_calendar.moc"
