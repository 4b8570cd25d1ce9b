#include "core/gui/combos.h"
#include "core/gui/fields.h"
#include "core/gui/monthsheet.h"
#include "core/haita.h"
#include "core/session.h"
#include "soshiki_fixture.h"
#include "support/testdb.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// A month screen with the four filters whose store succeeds or fails as the test says.
class Sheet : public MonthSheet
{
public:
    bool storeOk = true;
    int stores = 0;
    std::array<QComboBox *, 4> units{};
    QStringList months; // the months chosen, in order
    Sheet() : MonthSheet(QStringLiteral("月次テスト"))
    {
        auto *g = new QGridLayout(this);
        g->addLayout(buildMonthRow(this), 0, 0, 1, 4);
        g->addLayout(buildUnitRow(this, units), 1, 0, 1, 4);
        g->addWidget(buildClock(this), 2, 0);
        attachOrganisation();
    }
    using MonthSheet::monthRow;
    using MonthSheet::organisation;
    using MonthSheet::rememberSelection;
    void monthChosen(const QString &nengetsudo) override
    {
        if (leaveMonth()) {
            months << nengetsudo;
            rememberSelection();
        }
    }
    bool storeMonth() override
    {
        ++stores;
        return storeOk;
    }
    QComboBox *combo(const char *name) const { return findChild<QComboBox *>(QString::fromLatin1(name)); }
    QString shown() const { return monthRow().nengetsudo(); }
};

// A screen of any period form: it records the ranges handed over and, when asked to, runs the
// month-change step on them over its own unit codes (cmbName only when it has one).
class PeriodSheet : public MonthSheet
{
public:
    QList<MonthRow::Range> chosen;
    bool change = false;
    int shimebi = 20;
    QString jigyosho = QStringLiteral("J1"), bumon = QStringLiteral("B1"), buka = QStringLiteral("K1");
    QString shain = QStringLiteral("000001");
    MonthRow::Range taken;
    const bool withName;
    bool span = false; // the units of the whole range, as the job lists offer them

    PeriodSheet(MonthRow::Form form, MonthRow::PageKeys keys, bool withName = true, Lock lock = Lock::ViewScope)
        : MonthSheet(QStringLiteral("期間テスト")), withName(withName)
    {
        auto *g = new QGridLayout(this);
        MonthRow::Captions c;
        c.form = form;
        c.monthText = QStringLiteral("月度");
        g->addLayout(buildPeriodRow(this, c, keys), 0, 0, 1, 4);
        const char *names[] = {"cmbJigyosho", "cmbBumon", "cmbBuka", "cmbName"};
        for (int i = 0; i < (withName ? 4 : 3); ++i) {
            auto *cb = new QComboBox(this);
            cb->setObjectName(QString::fromLatin1(names[i]));
            g->addWidget(cb, 1, i);
        }
        attachOrganisation(lock);
    }
    using MonthSheet::changePeriod;
    using MonthSheet::lockOrganisation;
    using MonthSheet::monthRow;
    using MonthSheet::organisation;
    void periodChosen(const MonthRow::Range &r) override
    {
        chosen << r;
        if (change)
            changePeriod(r);
    }
    void takePeriod(const MonthRow::Range &r) override { taken = r; }
    PeriodUnits periodUnits() override
    {
        return {taken.referenceDate(shimebi), &jigyosho, &bumon, &buka, withName ? &shain : nullptr,
                span ? taken.startDate(shimebi) : QString()};
    }
    QComboBox *combo(const char *name) const { return findChild<QComboBox *>(QString::fromLatin1(name)); }
    QStringList choices() const
    {
        QStringList out;
        for (const MonthRow::Range &r : chosen)
            out << r.from + u'-' + r.to;
        return out;
    }
};

// A sheet of one record at a time that holds its exclusive-use row as a month sheet does; its
// unload redraws as a closing screen may (the check of a focused cell as it hides).
class RowSheet : public MonthSheet
{
public:
    QString shownKey;
    RowSheet() : MonthSheet(QStringLiteral("行テスト")) {}
    using MonthSheet::holdsRow;
    using MonthSheet::isReadOnly;
    using MonthSheet::rowHolder;
    using MonthSheet::showReadOnly;
    using MonthSheet::takeRow;
    void unload() override
    {
        MonthSheet::unload();
        takeRow(shownKey, true);
    }
};

const Haita::Holder kOtherUser{QStringLiteral("01"), QStringLiteral("000002"), QStringLiteral("鈴木　花子")};

// The rows of the screen as "key|holder".
QStringList rowsOfSheet()
{
    return TestDb::rows(QStringLiteral("select キーコード, 使用社員番号 from 排他制御 where 画面 = '行テスト' order by キーコード"));
}

void logInAs000001()
{
    GstrShainBng = QStringLiteral("000001");
    GstrShainName = QStringLiteral("山田　太郎");
    GstrTitle = QStringLiteral("Korvani － ");
}

MonthRow::Range rangeOf(MonthRow::Form form, const QString &from, const QString &to)
{
    return {form, from, to};
}

} // namespace

class TstMonthSheet : public QObject
{
    Q_OBJECT

    ScopedMessages *m_msgs = nullptr;
    SoshikiFixture::Cache m_cache;

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void init() { m_msgs = new ScopedMessages; }
    void cleanup() { SoshikiFixture::endTest(m_msgs); }

    // PageUp forward, PageDown back, the arrows alike; one choice per step, also over a year end;
    // the lists end at 1996 and 2030.
    void paging_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::addRow("PageUp: next month") << "2010 4" << int(Qt::Key_PageUp) << "2010 5";
        QTest::addRow("PageDown: previous month") << "2010 4" << int(Qt::Key_PageDown) << "2010 3";
        QTest::addRow("PageUp over the year end") << "201012" << int(Qt::Key_PageUp) << "2011 1";
        QTest::addRow("PageDown over the year start") << "2011 1" << int(Qt::Key_PageDown) << "201012";
        QTest::addRow("nothing before the first year") << "1996 1" << int(Qt::Key_PageDown) << "1996 1";
        QTest::addRow("nothing after the last year") << "203012" << int(Qt::Key_PageUp) << "203012";
    }
    // The filters of one line come back in order, each after its caption.
    void unitRowNamesTheFilters()
    {
        Sheet s;
        const char *names[][2] = {{"cmbJigyosho", "lblJigyosho"}, {"cmbBumon", "lblBumon"}, {"cmbBuka", "lblBuka"},
                                  {"cmbName", "lblName"}};
        const QStringList captions{" 事業所", " 部門", " 部課", " 氏名"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(s.units[size_t(i)], s.combo(names[i][0]));
            auto *l = s.findChild<QLabel *>(QString::fromLatin1(names[i][1]));
            QVERIFY(l);
            QCOMPARE(l->text(), captions[i]);
        }
    }

    // The forms the lists place their filters in: three without cmbName, in one line, one a
    // line or two a line, each combo at least as wide as asked, its caption just before it.
    void unitRowForms_data()
    {
        QTest::addColumn<bool>("name");
        QTest::addColumn<int>("perLine");
        QTest::addColumn<QList<QPoint>>("cells"); // (line, column) of each combo
        QTest::addRow("three in one line") << false << 3 << QList<QPoint>{{0, 1}, {0, 3}, {0, 5}};
        QTest::addRow("four, one a line") << true << 1 << QList<QPoint>{{0, 1}, {1, 1}, {2, 1}, {3, 1}};
        QTest::addRow("four, two a line") << true << 2 << QList<QPoint>{{0, 1}, {0, 3}, {1, 1}, {1, 3}};
    }
    void unitRowForms()
    {
        QFETCH(bool, name);
        QFETCH(int, perLine);
        QFETCH(QList<QPoint>, cells);
        QWidget w;
        std::array<QComboBox *, 4> combos{};
        QGridLayout *g =
            MonthSheet::buildUnitRow(&w, combos, {.name = name, .width = 130, .perLine = perLine, .stretch = false});
        w.setLayout(g);
        const char *names[] = {"cmbJigyosho", "cmbBumon", "cmbBuka", "cmbName"};
        for (int i = 0; i < 4; ++i) {
            QComboBox *c = w.findChild<QComboBox *>(QString::fromLatin1(names[i]));
            QCOMPARE(combos[size_t(i)], c);
            if (i >= cells.size()) {
                QVERIFY(!c);
                continue;
            }
            QVERIFY(c);
            QCOMPARE(c->minimumWidth(), 130);
            int line = -1, column = -1, span = 0;
            g->getItemPosition(g->indexOf(c), &line, &column, &span, &span);
            QCOMPARE(QPoint(line, column), cells.at(i));
            QVERIFY(qobject_cast<QLabel *>(g->itemAtPosition(line, column - 1)->widget()));
        }
    }

    void paging()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        Sheet s;
        QCOMPARE(s.combo("cmbYear")->itemText(0), QStringLiteral("1996"));
        QCOMPARE(s.combo("cmbYear")->itemText(s.combo("cmbYear")->count() - 1), QStringLiteral("2030"));
        QCOMPARE(s.combo("cmbMonth")->itemText(0), QStringLiteral(" 1"));
        s.show();
        QVERIFY(QTest::qWaitForWindowActive(&s));
        s.monthRow().show(from);
        QTest::keyClick(&s, Qt::Key(key));
        QCOMPARE(s.shown(), to);
        QCOMPARE(s.months, to == from ? QStringList() : QStringList{to});
        // The arrow buttons step as the keys do.
        s.monthRow().show(from);
        s.findChild<QPushButton *>(key == Qt::Key_PageUp ? "cmdNxtMth" : "cmdPreMth")->click();
        QCOMPARE(s.shown(), to);
        QVERIFY(!s.findChild<QLabel *>("lblTime")->text().isEmpty());
    }

    // Every form steps each of its pairs as its buttons say, within 1996 … 2030, and hands the
    // whole range over after each choice: once for a month step over a year end, twice for a
    // half step over a year end (the year, then the half).
    void periodSteps_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("fromAfter");
        QTest::addColumn<QString>("toAfter");
        QTest::addColumn<QStringList>("choices");
        const int range = int(MonthRow::Form::MonthRange), halves = int(MonthRow::Form::FiscalHalves),
                  year = int(MonthRow::Form::FiscalYear);
        QTest::addRow("months: the end over the year end")
            << range << "cmdNxtMth_1" << "2010 4" << "201012" << "2010 4" << "2011 1" << QStringList{"2010 4-2011 1"};
        QTest::addRow("months: the start back")
            << range << "cmdPreMth_0" << "2010 4" << "2011 3" << "2010 3" << "2011 3" << QStringList{"2010 3-2011 3"};
        QTest::addRow("months: nothing after 2030 12")
            << range << "cmdNxtMth_1" << "2030 1" << "203012" << "2030 1" << "203012" << QStringList();
        QTest::addRow("months: nothing before 1996 1")
            << range << "cmdPreMth_0" << "1996 1" << "1996 3" << "1996 1" << "1996 3" << QStringList();
        QTest::addRow("halves: 上 to 下 of the same year")
            << halves << "cmdNxtKi_1" << "20100" << "20100" << "20100" << "20101" << QStringList{"20100-20101"};
        QTest::addRow("halves: 下 to the next year's 上")
            << halves << "cmdNxtKi_1" << "20100" << "20101" << "20100" << "20110"
            << QStringList{"20100-20111", "20100-20110"};
        QTest::addRow("halves: 上 back to the last year's 下")
            << halves << "cmdPreKi_0" << "20100" << "20101" << "20091" << "20101"
            << QStringList{"20090-20101", "20091-20101"};
        QTest::addRow("halves: nothing after 2030 下")
            << halves << "cmdNxtKi_1" << "20300" << "20301" << "20300" << "20301" << QStringList();
        QTest::addRow("halves: nothing before 1996 上")
            << halves << "cmdPreKi_0" << "19960" << "19961" << "19960" << "19961" << QStringList();
        QTest::addRow("fiscal year: the next") << year << "cmdNxtYear" << "2010" << "2010" << "2011" << "2011"
                                               << QStringList{"2011-2011"};
        QTest::addRow("fiscal year: the previous") << year << "cmdPreYear" << "2010" << "2010" << "2009" << "2009"
                                                   << QStringList{"2009-2009"};
        QTest::addRow("fiscal year: nothing after 2030")
            << year << "cmdNxtYear" << "2030" << "2030" << "2030" << "2030" << QStringList();
        QTest::addRow("fiscal year: nothing before 1996")
            << year << "cmdPreYear" << "1996" << "1996" << "1996" << "1996" << QStringList();
    }
    void periodSteps()
    {
        QFETCH(int, form);
        QFETCH(QString, button);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, choices);
        PeriodSheet s{MonthRow::Form(form), MonthRow::PageKeys::Off};
        const MonthRow::Form f = MonthRow::Form(form);
        QComboBox *firstYear = s.monthRow().pairs[0].year;
        QCOMPARE(firstYear->itemText(0), QStringLiteral("1996"));
        QCOMPARE(firstYear->itemText(firstYear->count() - 1), QStringLiteral("2030"));
        s.monthRow().show(rangeOf(f, from, to));
        QCOMPARE(s.monthRow().range(), rangeOf(f, from, to));
        QVERIFY(s.chosen.isEmpty()); // showing is no choice
        s.findChild<QPushButton *>(button)->click();
        QFETCH(QString, fromAfter);
        QFETCH(QString, toAfter);
        QCOMPARE(s.monthRow().range(), rangeOf(f, fromAfter, toAfter));
        QCOMPARE(s.choices(), choices);
    }

    // The range as the screens take it: its first and last month, its months and its reference
    // date; a start after the end holds nothing.
    void periodRange_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("nendoMatsu");
        QTest::addColumn<int>("shimebi");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("months");
        QTest::addColumn<QString>("reference");
        const int month = int(MonthRow::Form::Month), range = int(MonthRow::Form::MonthRange),
                  halves = int(MonthRow::Form::FiscalHalves), year = int(MonthRow::Form::FiscalYear);
        QTest::addRow("one month") << month << "2010 4" << "2010 4" << 3 << 20 << "2010 4" << "2010 4" << 1
                                   << "2010/ 4/20";
        QTest::addRow("six months over the year end")
            << range << "201010" << "2011 3" << 3 << 20 << "201010" << "2011 3" << 6 << "2011/ 3/20";
        QTest::addRow("start after the end") << range << "2011 5" << "2011 4" << 3 << 20 << "" << "" << 0 << "";
        QTest::addRow("one start month unchosen") << range << "" << "2011 4" << 3 << 20 << "" << "" << 0 << "";
        QTest::addRow("the halves of fiscal 2010, end month 3")
            << halves << "20100" << "20101" << 3 << 31 << "2010 4" << "2011 3" << 12 << "2011/ 3/31";
        QTest::addRow("the second half alone, end month 9")
            << halves << "20101" << "20101" << 9 << 31 << "2011 4" << "2011 9" << 6 << "2011/ 9/30";
        QTest::addRow("halves: start after the end") << halves << "20101" << "20100" << 3 << 31 << "" << "" << 0 << "";
        QTest::addRow("fiscal 2010, end month 3")
            << year << "2010" << "2010" << 3 << 31 << "2010 4" << "2011 3" << 12 << "2011/ 3/31";
        QTest::addRow("fiscal 2010, end month 12")
            << year << "2010" << "2010" << 12 << 20 << "2010 1" << "201012" << 12 << "2010/12/20";
    }
    void periodRange()
    {
        QFETCH(int, form);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, nendoMatsu);
        QFETCH(int, shimebi);
        QFETCH(QString, first);
        QFETCH(int, months);
        GintNendoMatsu = nendoMatsu;
        const MonthRow::Range r = rangeOf(MonthRow::Form(form), from, to);
        QCOMPARE(r.isEmpty(), months == 0);
        QCOMPARE(r.firstMonth(), first);
        QTEST(r.lastMonth(), "last");
        QCOMPARE(r.months().size(), months);
        if (months > 0) {
            QCOMPARE(r.months().first(), first);
            QTEST(r.months().last(), "last");
        }
        QTEST(r.referenceDate(shimebi), "reference");
        GintNendoMatsu = 0;
    }

    // Page Up and Page Down do what the screen set: step the last pair, or nothing.
    void periodPageKeys_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("toAfter");
        const int off = int(MonthRow::PageKeys::Off), step = int(MonthRow::PageKeys::Step),
                  years = int(MonthRow::PageKeys::Year);
        const int month = int(MonthRow::Form::Month);
        const int range = int(MonthRow::Form::MonthRange), year = int(MonthRow::Form::FiscalYear),
                  halves = int(MonthRow::Form::FiscalHalves);
        QTest::addRow("a range without Page keys") << range << off << int(Qt::Key_PageUp) << "2010 4" << "2010 9"
                                                   << "2010 9";
        QTest::addRow("a range stepping its end") << range << step << int(Qt::Key_PageDown) << "2010 4" << "2010 9"
                                                  << "2010 8";
        QTest::addRow("the fiscal year: PageUp the next") << year << step << int(Qt::Key_PageUp) << "2010" << "2010"
                                                          << "2011";
        QTest::addRow("the fiscal year: PageDown the previous")
            << year << step << int(Qt::Key_PageDown) << "2010" << "2010" << "2009";
        QTest::addRow("a month stepping its year") << month << years << int(Qt::Key_PageUp) << "2010 4" << "2010 4"
                                                   << "2011 4";
        QTest::addRow("a range stepping its end year")
            << range << years << int(Qt::Key_PageDown) << "2009 4" << "2010 9" << "2009 9";
        QTest::addRow("no year after 2030") << month << years << int(Qt::Key_PageUp) << "2030 4" << "2030 4"
                                            << "2030 4";
        QTest::addRow("halves without Page keys") << halves << off << int(Qt::Key_PageDown) << "20100" << "20101"
                                                  << "20101";
    }
    void periodPageKeys()
    {
        QFETCH(int, form);
        QFETCH(int, keys);
        QFETCH(int, key);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, toAfter);
        PeriodSheet s{MonthRow::Form(form), MonthRow::PageKeys(keys)};
        s.show();
        QVERIFY(QTest::qWaitForWindowActive(&s));
        s.monthRow().show(rangeOf(MonthRow::Form(form), from, to));
        QTest::keyClick(&s, Qt::Key(key));
        const bool one = MonthRow::Form(form) == MonthRow::Form::FiscalYear || MonthRow::Form(form) == MonthRow::Form::Month;
        const QString fromAfter = one ? toAfter : from;
        QCOMPARE(s.monthRow().range(), rangeOf(MonthRow::Form(form), fromAfter, toAfter));
        QCOMPARE(s.chosen.size(), toAfter == to ? 0 : 1);
    }

    // The month-change step re-selects the employee's units of the range's reference date, the
    // closing date of its last month: 000007's row in section K1 holds until 2008/04/20.
    void periodReselects_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("buka");
        for (int k : {int(TestDb::Embedded), int(TestDb::Server)}) {
            const char *kind = k == TestDb::Embedded ? "embedded" : "server";
            QTest::addRow("ending in March/%s", kind) << k << "2008 3" << "K1：一課";
            QTest::addRow("ending in May/%s", kind) << k << "2008 5" << "";
        }
    }
    void periodReselects()
    {
        QFETCH(QString, to);
        if (!m_cache.login(false, 20))
            return;
        PeriodSheet s(MonthRow::Form::MonthRange, MonthRow::PageKeys::Off);
        s.shain = QStringLiteral("000007");
        QVERIFY(s.changePeriod(rangeOf(MonthRow::Form::MonthRange, "2008 1", to)));
        QCOMPARE(s.combo("cmbJigyosho")->currentText(), QStringLiteral("J1：東京"));
        QCOMPARE(s.combo("cmbBumon")->currentText(), QStringLiteral("B1：営業"));
        QTEST(s.combo("cmbBuka")->currentText(), "buka");
        QVERIFY(s.combo("cmbName")->currentText().startsWith(u"000007"));
    }

    // Over fiscal halves without cmbName the units are the latest versions of the whole span:
    // office J2, ended on 2010/04/10, is offered for the halves of fiscal 2009, not on the
    // closing date of their last month alone.
    void periodSpan_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("span");
        QTest::addColumn<bool>("j2");
        for (int k : {int(TestDb::Embedded), int(TestDb::Server)}) {
            const char *kind = k == TestDb::Embedded ? "embedded" : "server";
            QTest::addRow("the span/%s", kind) << k << true << true;
            QTest::addRow("the last closing date/%s", kind) << k << false << false;
        }
    }
    void periodSpan()
    {
        QFETCH(bool, span);
        if (!m_cache.login(false, 20))
            return;
        GintNendoMatsu = 3;
        PeriodSheet s(MonthRow::Form::FiscalHalves, MonthRow::PageKeys::Off, false);
        s.span = span;
        s.change = true;
        s.monthRow().show(rangeOf(MonthRow::Form::FiscalHalves, "20090", "20091"));
        s.findChild<QPushButton *>("cmdNxtKi_1")->click(); // 2010 上: 2010/ 4/20 … 2010/ 9/20
        QCOMPARE(s.taken, rangeOf(MonthRow::Form::FiscalHalves, "20090", "20100"));
        QTEST(GfncintGetComboIndex(s.combo("cmbJigyosho"), "J2") > 0, "j2");
        QCOMPARE(s.combo("cmbJigyosho")->currentText(), QStringLiteral("J1：東京"));
        QCOMPARE(s.combo("cmbBuka")->currentText(), QStringLiteral("K1：一課"));
        GintNendoMatsu = 0;
    }

    // The lock of the view scope, or of the update scope for deletion and backup, holds a
    // scope-1 user's office, department and section; the employee stays free. A month change
    // selects the user's units in the locked combos again; without cmbName the three alone.
    void periodLocks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("lock");
        QTest::addColumn<int>("sansho");
        QTest::addColumn<int>("koushin");
        QTest::addColumn<bool>("withName");
        QTest::addColumn<bool>("locked");
        const int view = int(MonthSheet::Lock::ViewScope), update = int(MonthSheet::Lock::UpdateScope);
        for (int k : {int(TestDb::Embedded), int(TestDb::Server)}) {
            const char *kind = k == TestDb::Embedded ? "embedded" : "server";
            QTest::addRow("view scope 1/%s", kind) << k << view << 1 << 4 << true << true;
            QTest::addRow("view scope 1, no employee combo/%s", kind) << k << view << 1 << 4 << false << true;
            QTest::addRow("update scope 1/%s", kind) << k << update << 4 << 1 << true << true;
            QTest::addRow("view lock, update scope 1 only/%s", kind) << k << view << 4 << 1 << true << false;
            QTest::addRow("update lock, view scope 1 only/%s", kind) << k << update << 1 << 4 << true << false;
        }
    }
    void periodLocks()
    {
        QFETCH(int, lock);
        QFETCH(int, sansho);
        QFETCH(int, koushin);
        QFETCH(bool, withName);
        QFETCH(bool, locked);
        if (!m_cache.login(false, 20))
            return;
        GintKojinSansho = sansho;
        GintKojinKoushin = koushin;
        GstrShainBng = QStringLiteral("000001"); // the user, a member of K1, as his login sets him
        GstrJigyoshoCd = QStringLiteral("J1");
        GstrBumonCd = QStringLiteral("B1");
        GstrBukaCd = QStringLiteral("K1");
        PeriodSheet s(MonthRow::Form::Month, MonthRow::PageKeys::Step, withName, MonthSheet::Lock(lock));
        s.change = true;
        s.monthRow().show(QStringLiteral("2010 3"));
        QVERIFY(s.changePeriod(MonthRow::Range::month("2010 3")));
        s.lockOrganisation();
        s.findChild<QPushButton *>("cmdNxtMth")->click();
        QCOMPARE(s.choices(), QStringList{"2010 4-2010 4"});
        QCOMPARE(s.taken, MonthRow::Range::month("2010 4"));
        const char *const upper[] = {"cmbJigyosho", "cmbBumon", "cmbBuka"};
        const char *const shown[] = {"J1：東京", "B1：営業", "K1：一課"};
        for (int l = 0; l < 3; ++l) {
            QCOMPARE(s.combo(upper[l])->isEnabled(), !locked);
            QCOMPARE(s.combo(upper[l])->currentText(), QString::fromUtf8(shown[l]));
        }
        if (withName) {
            QVERIFY(s.combo("cmbName")->isEnabled());
            QVERIFY(s.combo("cmbName")->currentText().startsWith(u"000001"));
        } else {
            QVERIFY(!s.combo("cmbName"));
        }
    }

    // A locked level stays on the user's own unit even when the employee shown has moved out
    // of it by the new date (000007 leaves section K1 in April 2008): the filters never leave
    // the user's scope, and the employee, no longer listed there, is no longer shown.
    void periodLockKeepsOwnUnits_data() { TestDb::addKinds(); }
    void periodLockKeepsOwnUnits()
    {
        if (!m_cache.login(false, 20))
            return;
        GintKojinSansho = 1;
        GstrShainBng = QStringLiteral("000001"); // a member of K1, as his login sets him
        GstrJigyoshoCd = QStringLiteral("J1");
        GstrBumonCd = QStringLiteral("B1");
        GstrBukaCd = QStringLiteral("K1");
        PeriodSheet s(MonthRow::Form::MonthRange, MonthRow::PageKeys::Off);
        s.shain = QStringLiteral("000007");
        QVERIFY(s.changePeriod(rangeOf(MonthRow::Form::MonthRange, "2008 1", "2008 3")));
        s.lockOrganisation();
        QVERIFY(s.combo("cmbName")->currentText().startsWith(u"000007"));
        QVERIFY(s.changePeriod(rangeOf(MonthRow::Form::MonthRange, "2008 1", "2008 5")));
        QCOMPARE(s.buka, QStringLiteral("K1"));
        QCOMPARE(s.combo("cmbBuka")->currentText(), QStringLiteral("K1：一課"));
        for (int i = 0; i < s.combo("cmbName")->count(); ++i)
            QVERIFY(!s.combo("cmbName")->itemText(i).startsWith(u"000007"));
        QCOMPARE(s.combo("cmbName")->currentText(), QString());
    }

    // A locked level never widens, at whichever level the scope locks: office J2, department B2
    // and section K2 end on 2010/04/10. Their user (no affiliation of his own there) at "2010 5"
    // keeps the code in the locked combo, with nobody offered; back in "2010 4" the unit is shown
    // by its name again, with its members of that month (000006 in J2, nobody in B2 or K2).
    void lockedUnitOutlivedKeepsItsCode_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("scope");
        QTest::addColumn<QStringList>("units");  // his office, department, section
        QTest::addColumn<QString>("combo");      // the lowest one locked
        QTest::addColumn<QString>("shownIn4");
        QTest::addColumn<QStringList>("namesIn4");
        for (int k : {int(TestDb::Embedded), int(TestDb::Server)}) {
            const char *kind = k == TestDb::Embedded ? "embedded" : "server";
            QTest::addRow("section/%s", kind)
                << k << 1 << QStringList{"J1", "B1", "K2"} << "cmbBuka" << "K2：二課" << QStringList{""};
            QTest::addRow("department/%s", kind)
                << k << 2 << QStringList{"J1", "B2", ""} << "cmbBumon" << "B2：総務" << QStringList{""};
            QTest::addRow("office/%s", kind) << k << 3 << QStringList{"J2", "", ""} << "cmbJigyosho" << "J2：名古屋"
                                             << QStringList{"", "000006：伊藤　四郎"};
        }
    }
    void lockedUnitOutlivedKeepsItsCode()
    {
        QFETCH(int, scope);
        QFETCH(QStringList, units);
        QFETCH(QString, combo);
        QFETCH(QString, shownIn4);
        QFETCH(QStringList, namesIn4);
        if (!m_cache.login(false, 20))
            return;
        GintKojinSansho = scope;
        GstrShainBng = QStringLiteral("000099");
        GstrJigyoshoCd = units.at(0);
        GstrBumonCd = units.at(1);
        GstrBukaCd = units.at(2);
        PeriodSheet s(MonthRow::Form::Month, MonthRow::PageKeys::Step);
        s.jigyosho = units.at(0);
        s.bumon = units.at(1);
        s.buka = units.at(2);
        s.shain.clear();
        QVERIFY(s.changePeriod(MonthRow::Range::month("2010 4")));
        s.lockOrganisation();
        QComboBox *locked = s.findChild<QComboBox *>(combo);
        for (const char *month : {"2010 5", "2010 4"}) {
            QVERIFY(s.changePeriod(MonthRow::Range::month(QString::fromLatin1(month))));
            QVERIFY(!locked->isEnabled());
            QCOMPARE(locked->currentText(), month == QByteArray("2010 5") ? shownIn4.section(u'：', 0, 0) : shownIn4);
            QComboBox *names = s.combo("cmbName");
            QStringList offered;
            for (int i = 0; i < names->count(); ++i)
                offered << names->itemText(i);
            if (month == QByteArray("2010 5"))
                QVERIFY(offered.isEmpty() || offered == QStringList{""}); // at most the blank item
            else
                QCOMPARE(offered, namesIn4);
        }
    }

    // A store that fails keeps the user on what he saw: the month and every filter show again
    // what they showed, and nothing below the changed filter was refilled.
    void failedLeaveRestores_data() { TestDb::addKinds(); }
    void failedLeaveRestores()
    {
        if (!m_cache.login(false, 20))
            return;
        Sheet s;
        s.monthRow().show("2010 4");
        QCOMPARE(s.organisation()->load("2010/ 4/20", "J1", "B1", "K1", "000001"), -1);
        s.rememberSelection();
        const QString name = s.combo("cmbName")->currentText();
        s.storeOk = false;

        s.findChild<QPushButton *>("cmdNxtMth")->click();
        QCOMPARE(s.shown(), QStringLiteral("2010 4"));
        s.combo("cmbBumon")->setCurrentIndex(0);
        QCOMPARE(s.combo("cmbBumon")->currentText(), QStringLiteral("B1：営業"));
        QCOMPARE(s.combo("cmbBuka")->currentText(), QStringLiteral("K1：一課"));
        QCOMPARE(s.combo("cmbName")->currentText(), name);
        QCOMPARE(s.stores, 2);
        QVERIFY(s.months.isEmpty());

        // Stored, the choice goes through and cascades.
        s.storeOk = true;
        s.combo("cmbBumon")->setCurrentIndex(0);
        QCOMPARE(s.combo("cmbBumon")->currentText(), QString());
        QCOMPARE(s.combo("cmbBuka")->currentIndex(), -1);
        QCOMPARE(s.organisation()->shainBng(), QString());
        s.storeOk = false;
        s.findChild<QPushButton *>("cmdPreMth")->click();
        QCOMPARE(s.combo("cmbBumon")->currentText(), QString());
        QCOMPARE(s.shown(), QStringLiteral("2010 4"));
    }

    // Loading a period: the first unit (or the employee) missing on its closing date falls back
    // to its blank item; the levels below show what that gives, without a choice.
    void loadFallsBack_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("bumon");
        QTest::addColumn<QString>("shain");
        QTest::addColumn<int>("fellBack");
        QTest::addColumn<QString>("bumonShown");
        QTest::addColumn<QString>("nameShown");
        QTest::addColumn<int>("names");
        struct R {
            const char *name, *bumon, *shain;
            int fellBack;
            const char *bumonShown, *nameShown;
            int names;
        };
        const R rows[] = {
            {"all found", "B1", "000009", -1, "B1：営業", "000009：中村　六郎", 5},
            {"employee not in the unit", "B1", "000006", 3, "B1：営業", "", 5},
            {"department gone: the office's employees", "B9", "000001", 1, "", "", 7},
        };
        for (const R &r : rows)
            for (int k : {int(TestDb::Embedded), int(TestDb::Server)})
                QTest::addRow("%s/%s", r.name, k == TestDb::Embedded ? "embedded" : "server")
                    << k << r.bumon << r.shain << r.fellBack << r.bumonShown << r.nameShown << r.names;
    }
    void loadFallsBack()
    {
        QFETCH(QString, bumon);
        QFETCH(QString, shain);
        QFETCH(int, fellBack);
        QFETCH(QString, bumonShown);
        QFETCH(QString, nameShown);
        QFETCH(int, names);
        if (!m_cache.login(false, 20))
            return;
        Sheet s;
        QSignalSpy chosen(s.organisation(), &OrganisationFilter::chosen);
        QCOMPARE(s.organisation()->load("2010/ 4/20", "J1", bumon, "K1", shain), fellBack);
        QCOMPARE(s.combo("cmbJigyosho")->currentText(), QStringLiteral("J1：東京"));
        QCOMPARE(s.combo("cmbBumon")->currentText(), bumonShown);
        QCOMPARE(s.combo("cmbName")->currentText(), nameShown);
        QCOMPARE(s.combo("cmbName")->count(), names);
        QCOMPARE(s.stores, 0); // loading is no choice of the user
        for (const QList<QVariant> &c : chosen)
            QVERIFY(!c.at(1).toBool());
    }

    // The exclusive-use row of the record shown: taken with the right, read-only without it or
    // while another user holds it, nothing for no record; the caption says which.
    void rowAccess_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("mayUpdate");
        QTest::addColumn<bool>("otherHolds");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("kind");
        struct Case
        {
            const char *name, *key;
            bool mayUpdate, otherHolds, editable, readOnly;
            const char *title, *holder;
            QStringList rows;
        };
        const Case cases[] = {
            {"free", "0000012008 4", true, false, true, false, "Korvani － 行テスト", "", {"0000012008 4|000001"}},
            {"no right", "0000012008 4", false, false, false, true, "Korvani － 行テスト　（読み取り専用）", "", {}},
            {"no right, held by another", "0000012008 4", false, true, false, true, "Korvani － 行テスト　（読み取り専用）", "",
             {"0000012008 4|000002"}},
            {"held by another", "0000012008 4", true, true, false, true, "Korvani － 行テスト　「000002：鈴木　花子」使用中",
             "000002：鈴木　花子", {"0000012008 4|000002"}},
            {"no record", "", true, false, false, false, "Korvani － 行テスト", "", {}},
        };
        for (const Case &c : cases)
            for (int k : {int(TestDb::Embedded), int(TestDb::Server)})
                QTest::addRow("%s/%s", c.name, k == TestDb::Embedded ? "embedded" : "server")
                    << QString::fromUtf8(c.key) << c.mayUpdate << c.otherHolds << c.editable << c.readOnly << QString::fromUtf8(c.title)
                    << QString::fromUtf8(c.holder) << c.rows << k;
    }
    void rowAccess()
    {
        QFETCH(QString, key);
        QFETCH(bool, mayUpdate);
        QFETCH(bool, otherHolds);
        QFETCH(bool, editable);
        QFETCH(bool, readOnly);
        QFETCH(QString, title);
        QFETCH(QString, holder);
        QFETCH(QStringList, rows);
        if (!m_cache.login(true, 20))
            return;
        logInAs000001();
        if (otherHolds)
            QCOMPARE(Haita::take(*GobjCADO, kOtherUser, QStringLiteral("行テスト"), key), QString());
        RowSheet s;
        QCOMPARE(s.takeRow(key, mayUpdate), editable);
        QCOMPARE(s.windowTitle(), title);
        QCOMPARE(s.isReadOnly(), readOnly);
        QCOMPARE(s.rowHolder(), holder);
        QCOMPARE(s.holdsRow(key), editable);
        QCOMPARE(rowsOfSheet(), rows);
    }

    // Another record gives up the row of the one before; the record held is kept on a redraw
    // without a second write, and taken again once the right is back. Unloading gives the row up,
    // and a redraw as the sheet hides takes none again.
    void rowFollowsTheRecord_data() { TestDb::addKinds(); }
    void rowFollowsTheRecord()
    {
        if (!m_cache.login(true, 20))
            return;
        logInAs000001();
        int writes = 0;
        Haita::setStepHook([&writes](Haita::Step step) { writes += step == Haita::Step::BeforeInsert; });
        auto *s = new RowSheet;
        s->setAttribute(Qt::WA_DeleteOnClose);
        QVERIFY(s->takeRow(QStringLiteral("A"), true));
        QCOMPARE(writes, 1);
        QVERIFY(s->takeRow(QStringLiteral("A"), true));
        QCOMPARE(writes, 1);
        QVERIFY(s->takeRow(QStringLiteral("B"), true));
        QCOMPARE(rowsOfSheet(), QStringList{QStringLiteral("B|000001")});
        QVERIFY(!s->takeRow(QStringLiteral("B"), false));
        QVERIFY(s->takeRow(QStringLiteral("B"), true));
        QCOMPARE(writes, 3);
        s->shownKey = QStringLiteral("C");
        s->show();
        s->close();
        Haita::setStepHook({});
        QCOMPARE(rowsOfSheet(), QStringList{});
    }

    // A manager whose view reaches further than his right to change: moved from a record he may
    // change to one he may only see, or to none, the sheet holds no row, so another user takes
    // the first record at once.
    void movedAwayHoldsNoRow_data()
    {
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("mayUpdate");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("kind");
        for (int k : {int(TestDb::Embedded), int(TestDb::Server)}) {
            const char *kind = k == TestDb::Embedded ? "embedded" : "server";
            QTest::addRow("read-only record/%s", kind) << "0000032008 4" << false << "Korvani － 行テスト　（読み取り専用）" << k;
            QTest::addRow("no record/%s", kind) << "" << true << "Korvani － 行テスト" << k;
        }
    }
    void movedAwayHoldsNoRow()
    {
        QFETCH(QString, next);
        QFETCH(bool, mayUpdate);
        QFETCH(QString, title);
        if (!m_cache.login(true, 20))
            return;
        logInAs000001();
        const QString first = QStringLiteral("0000012008 4");
        RowSheet s;
        QVERIFY(s.takeRow(first, true));
        QCOMPARE(rowsOfSheet(), QStringList{first + QStringLiteral("|000001")});
        QVERIFY(!s.takeRow(next, mayUpdate));
        QCOMPARE(s.windowTitle(), title);
        QVERIFY(!s.holdsRow());
        QCOMPARE(rowsOfSheet(), QStringList{});
        QCOMPARE(Haita::take(*GobjCADO, kOtherUser, QStringLiteral("行テスト"), first), QString());
        QCOMPARE(rowsOfSheet(), QStringList{first + QStringLiteral("|000002")});
        // Back on the first record, the sheet names its holder.
        QVERIFY(!s.takeRow(first, true));
        QCOMPARE(s.windowTitle(), QStringLiteral("Korvani － 行テスト　「000002：鈴木　花子」使用中"));
    }

    // A list the user may not change is read-only without a row: the caption says so, and only
    // while it is.
    void readOnlyWithoutRow()
    {
        GstrTitle = QStringLiteral("Korvani － ");
        RowSheet s;
        s.showReadOnly(true);
        QVERIFY(s.isReadOnly());
        QCOMPARE(s.windowTitle(), QStringLiteral("Korvani － 行テスト　（読み取り専用）"));
        s.showReadOnly(false);
        QVERIFY(!s.isReadOnly());
        QCOMPARE(s.windowTitle(), QStringLiteral("Korvani － 行テスト"));
    }
};

QTEST_MAIN(TstMonthSheet)
#include "tst_monthsheet.moc"
