#include "core/gui/checklist.h"
#include "core/gui/fields.h"
#include "core/gui/spinbar.h"
#include "core/gui/screens.h"
#include "core/input.h"
#include "core/session.h"
#include "organisation/gui/bukajoho.h"
#include "organisation/unitrow.h"
#include "sheet_screens.h"
#include "storage/failing.h"
#include "worklists_fixture.h"
#include "review/gui/kinmuichiran.h"
#include "worksheets/gui/sagyohyo.h"
#include "worksheets/gui/sagyohyolist_screen.h"
#include "worksheets/gui/sagyorireki_screen.h"
#include "worksheets/gui/tankalist_screen.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

using namespace KinmuFixture;

namespace {

QStringList rows(const QString &sql) { return TestDb::rows(sql); }

// The session user with the rights scope and the unit given.
void user(int scope, const char *buka, const char *bumon = "B1")
{
    GintKojinSansho = GintKojinKoushin = scope;
    GstrJigyoshoCd = QStringLiteral("J1");
    GstrBumonCd = QString::fromUtf8(bumon);
    GstrBukaCd = QString::fromUtf8(buka);
}

TankaListScreen *tankaList(const QString &buka = QStringLiteral("K1"))
{
    auto *s = new TankaListScreen;
    s->MstrNenGetudo = kMonth;
    s->MstrSimeDate = QStringLiteral("2010/04/20");
    s->MstrJigyoshoCd = QStringLiteral("J1");
    s->MstrBumonCd = QStringLiteral("B1");
    s->MstrBukaCd = buka;
    s->show();
    return s;
}

QPushButton *update(QWidget *s) { return s->findChild<QPushButton *>(QStringLiteral("cmdUpdate")); }

SagyohyoListScreen *sagyohyoList()
{
    auto *list = new SagyohyoListScreen;
    list->MstrNenGetudo = kMonth;
    list->MstrJigyoshoCd = QStringLiteral("J1");
    list->MstrBumonCd = QStringLiteral("B1");
    list->MstrBukaCd = QStringLiteral("K1");
    list->show();
    return list;
}

int held() { return rows("select count(*) from 排他制御 where 画面 = '単価一覧'").value(0).toInt(); }

} // namespace

class TstWorkListsScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { SheetScreens::initTestCase(); }
    void cleanup() { SheetScreens::cleanup(); }

    // The section editor's unit prices within the view scope only: a department-scope user of
    // another department and an office-scope user of another office are refused; one of the same
    // department, or of another department of the same office, opens the section's prices.
    void sectionPricesByScope_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("office"); // the user's unit
        QTest::addColumn<QString>("bumon");
        QTest::addColumn<QString>("buka");
        QTest::addColumn<QString>("sectionBumon"); // the section shown, in office J1
        QTest::addColumn<QString>("sectionBuka");
        QTest::addColumn<bool>("allowed");
        for (const char *kind : {"embedded", "server"}) {
            QTest::addRow("department scope, another department/%s", kind)
                << 2 << "J1" << "B1" << "K2" << "B2" << "K3" << false;
            QTest::addRow("department scope, own department/%s", kind) << 2 << "J1" << "B1" << "K2" << "B1" << "K1" << true;
            QTest::addRow("office scope, another office/%s", kind) << 3 << "J2" << "B1" << "K1" << "B1" << "K1" << false;
            QTest::addRow("office scope, another department of the office/%s", kind)
                << 3 << "J1" << "B2" << "K3" << "B1" << "K1" << true;
        }
    }
    void sectionPricesByScope()
    {
        QFETCH(int, scope);
        QFETCH(QString, office);
        QFETCH(QString, bumon);
        QFETCH(QString, buka);
        QFETCH(QString, sectionBumon);
        QFETCH(QString, sectionBuka);
        QFETCH(bool, allowed);
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        WorkLists::units(*h.db);
        login(TestDb::openAgain(h), QStringLiteral("000004"));
        user(scope, qPrintable(buka), qPrintable(bumon));
        GstrJigyoshoCd = office;
        auto *e = new Organisation::BukaJoho;
        e->MstrNenGetudo = kMonth;
        e->MstrSimeDate = QStringLiteral("2010/04/20");
        QList<Organisation::UnitRow> units = Organisation::readBuka("J1", sectionBumon, "2010/04/20");
        int at = -1;
        for (int i = 0; i < units.size(); ++i)
            if (units.at(i).bukaCd == sectionBuka)
                at = i;
        QVERIFY(at >= 0);
        e->setRows(units, at);
        e->show();
        QVERIFY(e->cmdTankaList->isEnabled());
        if (!allowed) {
            e->cmdTankaList->click();
            QCOMPARE(int(m.rec.shown.size()), 1);
            QCOMPARE(m.rec.lastText(), QStringLiteral("参照権限がありません。"));
            QCOMPARE(m.rec.lastTitle(), QStringLiteral("権限不足"));
            QVERIFY(!GfncblnFormLoaded(QStringLiteral("単価一覧")));
        } else {
            QStringList listed;
            QTimer::singleShot(0, this, [&listed] {
                auto *list = qobject_cast<TankaListScreen *>(Screens::find(QStringLiteral("単価一覧")));
                if (!list)
                    return;
                for (const TankaList::Row &r : list->rows())
                    listed << r.ShainBng;
                list->close();
            });
            e->cmdTankaList->click();
            QCOMPARE(listed, (QStringList{"000001", "000002", "000003"}));
            QVERIFY(m.rec.shown.empty());
        }
        e->close();
    }

    // A price typed, then closing: 更新確認 Yes stores it with the re-pricing. A save that fails
    // keeps the screen open with its exclusive-use row; the row goes only when closing goes ahead.
    void editThenClose_data() { TestDb::addKinds(); }
    void editThenClose()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind(), QStringLiteral("000002"));
        if (!h.db)
            return;
        user(4, "K1");
        GintKingakuKeta = 1;
        GintKingakuHoho = 0;
        QVERIFY(h.db->GfncblnExecute("insert into 作業表月度別 values ('01', '000001', '20100', '2010 4', 0, '', '', 90, 1, 0),"
                                     " ('01', '000001', '20091', '2010 3', 0, '', '', 90, 1, 0)", false));
        TankaListScreen *s = tankaList();
        QCOMPARE(s->lblShainNum->text(), QStringLiteral("3"));
        QCOMPARE(held(), 1);
        QVERIFY(!update(s)->isEnabled());
        AmountField *t = s->txtTanka[0];
        t->setFocus();
        t->selectAll();
        QTest::keyClicks(t, QStringLiteral("1000"));
        QVERIFY(update(s)->isEnabled());

        QVERIFY(Failing::refuse(*h.db, QStringLiteral("作業表月度別"), QStringLiteral("update")));
        m.rec.setNextAnswer(MsgBox::AnsYes);
        s->close();
        QVERIFY(GfncblnFormLoaded(QStringLiteral("単価一覧")));
        QCOMPARE(held(), 1);
        QVERIFY(std::any_of(m.rec.shown.begin(), m.rec.shown.end(),
                            [](const MsgBox::Request &r) { return r.title == QStringLiteral("更新確認"); }));
        QCOMPARE(rows("select coalesce(時間単価, 0) from 社員一覧 where 社員番号 = '000001'"), QStringList{"0"});

        QVERIFY(Failing::allow(*h.db, QStringLiteral("作業表月度別")));
        m.rec.setNextAnswer(MsgBox::AnsYes);
        s->close();
        QVERIFY(!GfncblnFormLoaded(QStringLiteral("単価一覧")));
        QCOMPARE(held(), 0);
        QCOMPARE(rows("select 時間単価 from 社員一覧 where 社員番号 = '000001'"), QStringList{"1000"});
        QCOMPARE(rows("select 年月度, 実績金額合計 from 作業表月度別 order by 年月度"), (QStringList{"2010 3|1", "2010 4|1500"}));
    }

    // A list that could not be read shows empty: no row to type into, nothing to save.
    void failedLoadShowsNothing()
    {
        ScopedMessages m;
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        user(4, "K1");
        QVERIFY(h.db->GfncblnExecute("drop table 所属履歴", false));
        TankaListScreen *s = tankaList();
        // The database's own messages only (the filters' read of the affiliations, the list's).
        const int told = int(m.rec.shown.size());
        QVERIFY(told >= 1);
        for (const MsgBox::Request &r : m.rec.shown)
            QCOMPARE(r.title, QStringLiteral("ｴﾗｰ"));
        QCOMPARE(s->lblShainNum->text(), QStringLiteral("0"));
        QVERIFY(s->rows().isEmpty());
        for (AmountField *t : s->txtTanka)
            QVERIFY(!t->isEnabled());
        QVERIFY(!update(s)->isEnabled());
        QVERIFY(!s->cmdExcel->isEnabled());
        s->close();
        QCOMPARE(int(m.rec.shown.size()), told); // closing asks nothing
    }

    // The price box: five digits at most, "*" three zeros, the spin bar by 100 and never below 0.
    void priceBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("steps"); // up (+) or down (-) after typing
        QTest::addColumn<qint64>("price");
        QTest::newRow("a sixth digit refused") << "123456" << 0 << qint64(12345);
        QTest::newRow("star as three zeros") << "4*" << 0 << qint64(4000);
        QTest::newRow("spin up") << "950" << 1 << qint64(1050);
        QTest::newRow("spin down") << "950" << -2 << qint64(750);
        QTest::newRow("spin down below zero does nothing") << "50" << -1 << qint64(50);
    }
    void priceBox()
    {
        QFETCH(QString, typed);
        QFETCH(int, steps);
        QFETCH(qint64, price);
        ScopedMessages m;
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        user(4, "K1");
        TankaListScreen *s = tankaList();
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s));
        AmountField *t = s->txtTanka[0];
        t->setFocus();
        t->selectAll();
        QTest::keyClicks(t, typed);
        for (int i = 0; i < std::abs(steps); ++i)
            steps > 0 ? s->vsbTanka[0]->stepUp() : s->vsbTanka[0]->stepDown();
        QCOMPARE(t->value(), price);
        QCOMPARE(qint64(s->rows().at(0).Tanka), price);
        QVERIFY(s->rows().at(0).Changed);
    }

    // A price pasted over the selected one: the row and the database get what the box shows; a
    // paste the box cannot take leaves the price as it was.
    void pastedPriceIsTheShownOne_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        for (const char *kind : {"embedded", "server"}) {
            QTest::addRow("%s/1234", kind) << "1234" << "1,234" << 1234;
            QTest::addRow("%s/six digits", kind) << "123456" << "600" << 600;
        }
    }
    void pastedPriceIsTheShownOne()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        ScopedMessages m;
        auto h = open(TestDb::currentKind(), QStringLiteral("000002"));
        if (!h.db)
            return;
        user(4, "K1");
        QVERIFY(h.db->GfncblnExecute("update 社員一覧 set 時間単価 = 600 where 社員番号 = '000001'", false));
        TankaListScreen *s = tankaList();
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s));
        AmountField *t = s->txtTanka[0];
        t->setFocus();
        t->selectAll();
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keySequence(t, QKeySequence::Paste);
        QCOMPARE(t->value(), qint64(stored));
        QCOMPARE(Input::countText(t->value()), shown); // the box's form once it is left
        QCOMPARE(qint64(s->rows().at(0).Tanka), qint64(stored));
        m.rec.setNextAnswer(MsgBox::AnsYes);
        s->close();
        QCOMPARE(rows("select 時間単価 from 社員一覧 where 社員番号 = '000001'"), QStringList{QString::number(stored)});
    }

    // An edit typed right after a scroll of the list still counts.
    void editAfterScroll_data() { TestDb::addKinds(); }
    void editAfterScroll()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind(), QStringLiteral("000002"));
        if (!h.db)
            return;
        user(4, "K1");
        for (int i = 10; i < 23; ++i)
            QVERIFY(KinmuFixture::shain(*h.db, QStringLiteral("0000%1").arg(i), QStringLiteral("社員"), QString::number(i), "R0"));
        TankaListScreen *s = tankaList();
        QCOMPARE(s->lblShainNum->text(), QStringLiteral("16"));
        QVERIFY(s->vsbScroll->isVisibleTo(s));
        QCOMPARE(s->vsbScroll->maximum(), 1);
        s->vsbScroll->setValue(1);
        QCOMPARE(s->findChild<QLabel *>(QStringLiteral("lblShain_0"))->text(), QStringLiteral("000002：鈴木　花子"));
        AmountField *t = s->txtTanka[0];
        t->setFocus();
        t->selectAll();
        QTest::keyClicks(t, QStringLiteral("2500"));
        QVERIFY(update(s)->isEnabled());
        QCOMPARE(s->rows().at(1).ShainBng, QStringLiteral("000002"));
        QVERIFY(s->rows().at(1).Changed);
        QCOMPARE(s->rows().at(1).Tanka, 2500);
        QVERIFY(!s->rows().at(0).Changed);
        update(s)->click();
        QCOMPARE(rows("select 時間単価 from 社員一覧 where 社員番号 = '000002'"), QStringList{"2500"});
    }

    // A section-scope user opened from a job's month head (the whole company) sees only his
    // section's employees, and the units and the filter stay as the job's list set them.
    void listFromJobHead_data() { TestDb::addKinds(); }
    void listFromJobHead()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind(), QStringLiteral("000003"));
        if (!h.db)
            return;
        WorkLists::units(*h.db);
        WorkLists::job("20100", "A1", "作業一", "ｱ");
        for (const char *s : {"000001", "000002", "000004", "000005"})
            WorkLists::monthRow(QString::fromUtf8(s), kMonth, 0, "A1", "", 60, 600);
        WorkLists::monthRow("000001", kMonth, 1, "", "", 30, 300);
        user(1, "K1");
        auto *list = new SagyohyoListScreen;
        list->MstrNenGetudo = kMonth;
        list->fromJob = true;
        list->jobItems = {QStringLiteral("A1：作業一")};
        list->show();
        QStringList shown;
        for (const SagyohyoList::Record &r : list->shown().lines)
            shown << r.shainBng();
        QCOMPARE(shown, (QStringList{"000001", "000002"}));
        QCOMPARE(list->lblSagyoNum->text(), QStringLiteral("2"));
        QCOMPARE(list->lblSumSagyoKingaku->text(), QStringLiteral("1,200"));
        QCOMPARE(list->MstrBukaCd, QStringLiteral("K1"));
        QVERIFY(!list->lstSagyo->isEnabled());
        QVERIFY(!list->cmdTankaList->isEnabled());
        for (const char *c : {"cmbJigyosho", "cmbBumon", "cmbBuka"})
            QVERIFY2(!list->findChild<QComboBox *>(QString::fromUtf8(c))->isEnabled(), c);
        // Reloaded, the job keeps its tick and the row without a job stays unticked.
        list->cmbBuka_Click();
        QCOMPARE(list->shown().lines.size(), 2);
        QVERIFY(m.rec.shown.empty());
    }

    // A month whose closing date offers no office: the combo holds its blank item alone, chosen,
    // and the list shows what the blank means, every unit of the company (within the user's scope).
    void listWithoutUnits()
    {
        ScopedMessages m;
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        user(4, "K1");
        QVERIFY(h.db->GfncblnExecute("update 所属履歴 set 履歴開始日 = ? where 社員番号 = '000001'", {CADO::dateParam("1990/01/01")},
                                     false));
        WorkLists::monthRow("000001", "1999 4", 0, "", "", 60, 600);
        WorkLists::monthRow("000001", kMonth, 0, "", "", 60, 600);
        auto *list = new SagyohyoListScreen;
        list->MstrNenGetudo = QStringLiteral("1999 4");
        list->show();
        QComboBox *office = list->findChild<QComboBox *>(QStringLiteral("cmbJigyosho"));
        QCOMPARE(office->count(), 1);
        QCOMPARE(office->currentIndex(), 0);
        QVERIFY(list->MstrJigyoshoCd.isEmpty());
        QCOMPARE(list->records().size(), 1);
        QCOMPARE(list->lblSagyoNum->text(), QStringLiteral("1"));
        QCOMPARE(list->lblSumSagyoKingaku->text(), QStringLiteral("600"));
        // The next month with its units lists again.
        list->findChild<QComboBox *>(QStringLiteral("cmbYear"))->setCurrentText(QStringLiteral("2010"));
        QCOMPARE(list->MstrNenGetudo, QStringLiteral("2010 4"));
        QCOMPARE(list->records().size(), 1);
        QVERIFY(m.rec.shown.empty());
    }

    // A click on a line opens that employee's work sheet on the list's month; closing the sheet
    // after it stored its month reads the list again.
    void lineOpensTheSheet_data() { TestDb::addKinds(); }
    void lineOpensTheSheet()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        user(4, "K1");
        WorkLists::monthRow("000002", kMonth, 0, "", "", 60, 600);
        SagyohyoListScreen *list = sagyohyoList();
        QCOMPARE(list->shown().lines.size(), 1);
        list->lblLine_Click(0);
        auto *sheet = qobject_cast<SagyoHyo *>(Screens::find(QStringLiteral("作業表")));
        QVERIFY(sheet);
        QCOMPARE(sheet->MstrShainBng, QStringLiteral("000002"));
        QCOMPARE(sheet->MstrNenGetudo, kMonth);
        QCOMPARE(sheet->MintSimeDay, 20);
        QVERIFY(!list->isVisible());
        // While a sheet is open the lines open nothing.
        list->lblLine_Click(0);
        QCOMPARE(Screens::loaded().size(), 2);
        sheet->close();
        QVERIFY(list->isVisible());

        // 000001's sheet, balanced against his timesheet, is stored when it closes: the list
        // shows his new line at once.
        SheetMonth::inMemory();
        SagyoHyo *own = SheetScreens::sheet(true);
        list->openChild(own);
        QVERIFY(own->sheet().MfncblnChangedSagyoData());
        own->close();
        QStringList shown;
        for (const SagyohyoList::Record &r : list->shown().lines)
            shown << r.shainBng() + u'|' + QString::number(r.minutes);
        QVERIFY2(shown.contains(QStringLiteral("000001|9600")), qPrintable(shown.join(u',')));
    }

    // The timesheet list's button: the work-sheet list of its month and unit, the timesheet list
    // hidden until it closes.
    void timesheetListOpensTheList()
    {
        ScopedMessages m;
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        user(4, "K1");
        WorkLists::monthRow("000001", kMonth, 0, "", "", 60, 600);
        auto *k = new KinmuIchiran;
        k->show();
        QPushButton *b = k->findChild<QPushButton *>(QStringLiteral("cmdSagyoList"));
        QVERIFY(b && b->isEnabled());
        b->click();
        auto *list = qobject_cast<SagyohyoListScreen *>(Screens::find(QStringLiteral("作業表一覧")));
        QVERIFY(list);
        QCOMPARE(list->MstrNenGetudo, kMonth);
        QCOMPARE(list->MstrJigyoshoCd, k->list().MstrJigyoshoCd);
        QCOMPARE(list->MstrBukaCd, k->list().MstrBukaCd);
        QCOMPARE(list->records().size(), 1);
        QVERIFY(!k->isVisible());
        list->close();
        QVERIFY(k->isVisible());
    }

    // Prices saved from the list's unit-price button: the list shows the re-priced amounts.
    void pricesRefreshTheList_data() { TestDb::addKinds(); }
    void pricesRefreshTheList()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        user(4, "K1");
        GintKingakuKeta = 1;
        GintKingakuHoho = 0;
        WorkLists::monthRow("000001", kMonth, 0, "", "", 90, 0);
        SagyohyoListScreen *list = sagyohyoList();
        QCOMPARE(list->lblSumSagyoKingaku->text(), QStringLiteral("0"));
        QVERIFY(list->cmdTankaList->isEnabled());
        bool edited = false;
        QTimer::singleShot(0, this, [&edited] {
            auto *t = qobject_cast<TankaListScreen *>(Screens::find(QStringLiteral("単価一覧")));
            if (!t)
                return;
            t->txtTanka[0]->setFocus();
            t->txtTanka[0]->selectAll();
            QTest::keyClicks(t->txtTanka[0], QStringLiteral("2000"));
            update(t)->click();
            edited = !update(t)->isEnabled();
            t->close();
        });
        list->cmdTankaList->click();
        QVERIFY(edited);
        QCOMPARE(list->lblSumSagyoKingaku->text(), QStringLiteral("3,000"));
    }

    // The work sheet's F9: the history of its employee up to its month, modal.
    void sheetOpensTheHistory()
    {
        ScopedMessages m;
        auto h = open(TestDb::Embedded);
        if (!h.db)
            return;
        user(4, "K1");
        GstrSagyoRirekiKikan = QStringLiteral(" 3");
        SheetMonth::inMemory();
        SagyoHyo *sheet = SheetScreens::sheet(true);
        sheet->show();
        QPushButton *f9 = sheet->findChild<QPushButton *>(QStringLiteral("cmdSagyoRireki"));
        QVERIFY(f9 && f9->isEnabled());
        QStringList seen;
        QTimer::singleShot(0, this, [&seen] {
            auto *r = qobject_cast<SagyoRirekiScreen *>(Screens::find(QStringLiteral("作業表履歴")));
            if (!r)
                return;
            seen << r->MstrShainBng << r->history().months.join(u',')
                 << QString::number(r->history().mthKinmu.value(2));
            r->close();
        });
        f9->click();
        // The sheet was stored before the history read the months.
        QCOMPARE(seen, (QStringList{"000001", "2010/ 2,2010/ 3,2010/ 4", "9600"}));
    }

    // Page Up and Page Down step the list's month; a key of a disabled command does nothing. Reload
    // and Excel are offered only while lines are shown.
    void listKeys()
    {
        ScopedMessages m;
        auto h = open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        user(4, "K1");
        WorkLists::monthRow("000001", "2010 5", 0, "", "", 60, 600);
        SagyohyoListScreen *list = sagyohyoList();
        list->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(list));
        QPushButton *excel = list->findChild<QPushButton *>(QStringLiteral("cmdExcel"));
        QVERIFY(list->records().isEmpty());
        QVERIFY(!list->cmdReload->isEnabled());
        QVERIFY(!excel->isEnabled());
        QTest::keyClick(list, Qt::Key_PageUp);
        QCOMPARE(list->MstrNenGetudo, QStringLiteral("2010 5"));
        QCOMPARE(list->records().size(), 1);
        QVERIFY(!excel->isEnabled()); // a job first seen in a later month comes in unticked
        list->cmdSelectAll_Click();
        QVERIFY(excel->isEnabled());
        QTest::keyClick(list, Qt::Key_PageDown);
        QCOMPARE(list->MstrNenGetudo, kMonth);
        QVERIFY(list->records().isEmpty());
        QVERIFY(!list->cmdReload->isEnabled());
        QVERIFY(!excel->isEnabled());
        // F7 on the disabled reload reads nothing: a row stored meanwhile stays unseen.
        WorkLists::monthRow("000002", kMonth, 0, "", "", 30, 300);
        QTest::keyClick(list, Qt::Key_F7);
        QVERIFY(list->records().isEmpty());
        QVERIFY(m.rec.shown.empty());
    }

    // The list's two sort keys are written at closing only when the user changed them.
    void listSortKeysStored_data() { TestDb::addKinds(); }
    void listSortKeysStored()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        user(4, "K1");
        QVERIFY(h.db->GfncblnExecute("update 社員一覧 set 作業表一覧表示順1 = 2, 作業表一覧昇降区分1 = 0, 作業表一覧表示順2 = 4,"
                                     " 作業表一覧昇降区分2 = 0 where 社員番号 = '000001'", false));
        const QString sql = QStringLiteral("select 作業表一覧表示順1, 作業表一覧昇降区分1, 作業表一覧表示順2, 作業表一覧昇降区分2"
                                           " from 社員一覧 where 社員番号 = '000001'");
        SagyohyoListScreen *list = sagyohyoList();
        QCOMPARE(list->cmbSort[0]->currentText(), QStringLiteral("作業番号"));
        QCOMPARE(list->cmbSort[1]->currentText(), QStringLiteral("工程"));
        QVERIFY(h.db->GfncblnExecute("update 社員一覧 set 作業表一覧表示順1 = 6 where 社員番号 = '000001'", false));
        list->close();
        QCOMPARE(rows(sql), QStringList{"6|0|4|0"}); // unchanged: nothing written over the 6
        list = sagyohyoList();
        list->cmbSort[0]->setCurrentIndex(5);
        list->cmbSortUpDown[1]->setCurrentIndex(1);
        list->close();
        QCOMPARE(rows(sql), QStringList{"5|0|4|1"});
    }

    // The history's order and direction: stored at closing when changed.
    void historyOrderStored()
    {
        ScopedMessages m;
        auto h = open(TestDb::Embedded);
        if (!h.db)
            return;
        GstrSagyoRirekiKikan = QStringLiteral(" 6");
        QVERIFY(h.db->GfncblnExecute("update 社員一覧 set 作業表履歴表示順 = 2, 作業表履歴昇降区分 = 1 where 社員番号 = '000001'", false));
        for (int i = 0; i < 4; ++i)
            WorkLists::monthRow("000001", kMonth, i, "", QStringLiteral("P%1").arg(i), QList<int>{300, 120, 300, 60}.at(i));
        SagyoRirekiScreen *s = SheetScreens::history(kMonth);
        s->show();
        QVERIFY(s->optHyoji[2]->isChecked());
        QCOMPARE(s->cmbSortUpDown->currentText(), QStringLiteral("降順"));
        QStringList totals;
        for (const SagyoRireki::Line &l : s->history().lines)
            totals << QString::number(l.total);
        QCOMPARE(totals.join(u' '), QStringLiteral("300 300 120 60"));
        s->cmbSortUpDown->setCurrentIndex(0);
        QCOMPARE(s->lblSumSagyoTime[0]->text(), QStringLiteral("1.0"));
        s->close();
        QCOMPARE(rows("select 作業表履歴表示順, 作業表履歴昇降区分 from 社員一覧 where 社員番号 = '000001'"), QStringList{"2|0"});
    }

    // The range ends at the opener's month and holds the user's period.
    void historyRange_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("fromYear");
        QTest::addColumn<QString>("fromMonth");
        QTest::newRow("6 months to 2010/ 4") << " 6" << "2010 4" << "2009" << "11";
        QTest::newRow("12 months to 2010/ 3") << "12" << "2010 3" << "2009" << " 4";
        QTest::newRow("1 month") << " 1" << "2010 4" << "2010" << " 4";
    }
    void historyRange()
    {
        QFETCH(QString, period);
        QFETCH(QString, to);
        QFETCH(QString, fromYear);
        QFETCH(QString, fromMonth);
        ScopedMessages m;
        auto h = open(TestDb::Embedded);
        if (!h.db)
            return;
        GstrSagyoRirekiKikan = period;
        SagyoRirekiScreen *s = SheetScreens::history(to);
        s->show();
        QCOMPARE(s->findChild<QComboBox *>(QStringLiteral("cmbYear_0"))->currentText(), fromYear);
        QCOMPARE(s->findChild<QComboBox *>(QStringLiteral("cmbMonth_0"))->currentText(), fromMonth);
        QCOMPARE(s->history().months.size(), period.trimmed().toInt());
        QCOMPARE(s->findChild<QComboBox *>(QStringLiteral("cmbName"))->currentText(), QStringLiteral("000001：山田　太郎"));
    }

    // Twenty lines: paging by fifteen, and stepping the last month, keep the range totals.
    void historyPaging_data() { TestDb::addKinds(); }
    void historyPaging()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind());
        if (!h.db)
            return;
        for (int i = 0; i < 20; ++i)
            WorkLists::monthRow("000001", i % 2 ? "2010 3" : "2010 4", i, "", QStringLiteral("P%1").arg(i, 2, 10, QChar(u'0')),
                                10 + i);
        WorkLists::monthRow("000001", "2010 4", -1, "有休・半有休", "", 480);
        GstrSagyoRirekiKikan = QStringLiteral(" 6");
        SagyoRirekiScreen *s = SheetScreens::history(kMonth);
        s->show();
        QCOMPARE(s->lblSagyoNum->text(), QStringLiteral("20"));
        const QString sagyo = s->lblSumMthSagyoTime->text(), yuukyu = s->lblSumMthYuukyuTime->text(),
                      kinmu = s->lblSumMthKinmuTime->text();
        // 10 + … + 29 = 390 minutes of work, 480 of leave, in tenths of hours.
        QCOMPARE(sagyo, QStringLiteral("6.5"));
        QCOMPARE(yuukyu, QStringLiteral("8.0"));
        QCOMPARE(kinmu, QStringLiteral("14.5"));
        QVERIFY(s->cmdNext->isVisibleTo(s));
        QCOMPARE(s->vsbScroll->maximum(), 5);
        QVERIFY(!s->cmdPrev->isEnabled());
        s->cmdNext->click();
        QCOMPARE(s->vsbScroll->value(), 5);
        QCOMPARE(s->lblNo[0]->text(), QStringLiteral("6"));
        QCOMPARE(s->lblSumMthKinmuTime->text(), kinmu);
        s->cmdPrev->click();
        QCOMPARE(s->vsbScroll->value(), 0);
        // The last month one forward: the range moves, the totals stay those of the rows.
        QPushButton *next = s->findChild<QPushButton *>(QStringLiteral("cmdNxtMth_1"));
        QVERIFY(next);
        next->click();
        QCOMPARE(s->history().months.last(), QStringLiteral("2010/ 5"));
        QCOMPARE(s->lblSumMthSagyoTime->text(), sagyo);
        QCOMPARE(s->lblSumMthKinmuTime->text(), kinmu);
        QVERIFY(m.rec.shown.empty());
    }
};

QTEST_MAIN(TstWorkListsScreen)
#include "tst_worklists_screen.moc"
