/*
 * Drives the master lists, their editors and the postal and date dialogs as a user would, through
 * buttons, keys and fields, and checks both what the widgets show and what the tables hold. A test
 * calls open, builds a plain Screen as the caller and opens the list under it; editors opened from
 * the list are found again by their screen name. Questions to the user are answered beforehand
 * through the message recorder. Screens use the global connection, so cleanup deletes them before
 * it drops the connection and the database.
 */
#include "core/gui/datedialog.h"
#include "core/gui/fields.h"
#include "core/gui/screens.h"
#include "core/haita.h"
#include "core/resulttable.h"
#include "core/schema.h"
#include "core/session.h"
#include "employees/gui/gengouscreens.h"
#include "employees/gui/kakushumasterlist.h"
#include "employees/gui/yuubinkensaku.h"
#include "postal_fixture.h"
#include "rules/db/kinmu_loaders.h"
#include "rules/kinmu_tables.h"
#include "support/testdb.h"
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

// A failing statement ends this helper and marks the test failed, but the calling test goes on
// with its next line.
void exec(const QString &sql, const QVariantList &params = {}) { QVERIFY(GobjCADO->GfncblnExecute(sql, params, false)); }

int count(const QString &sql, const QVariantList &params = {})
{
    ResultTable t;
    GobjCADO->GfnclngGetData(sql, params, t);
    return t.integer(0, 0);
}

// Plays a second user of the same company who holds a record; number and name appear in the
// message that refuses the deletion.
const Haita::Holder kOther{QStringLiteral("01"), QStringLiteral("000002"), QStringLiteral("鈴木")};

} // namespace

// The era list, the generic master list (also as the work sheet's picker) and the postal search.
class TstGeneralScreens : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScopedMessages> m_msgs;
    // Stays open beside GobjCADO, and the tests take and release the other user's hold through its
    // db.
    TestDb::Handle m_h;

    // Gives a database with a master user's session set up. That user may change masters, which
    // eraListDeletesTheMiddle later takes away by clearing GblnMasterKoushin.
    bool open(int kind)
    {
        if (!TestDb::openAsMasterUser(m_h, TestDb::Kind(kind)))
            return false;
        m_msgs = std::make_unique<ScopedMessages>();
        return true;
    }

    // Opens a master list as a child of the caller. Kind and code are set before openChild, so
    // they are in place when the list loads its rows. The caller decides the mode: under 作業表 the
    // list is a picker, as pickerReturnsTheCode shows. The code is the picker's starting value and
    // later its result.
    KakushuMasterList *list(Screen *caller, const QString &kind, const QString &code = {})
    {
        auto *s = new KakushuMasterList;
        s->MstrMasterKind = kind;
        s->MstrKouteiCd = code;
        caller->openChild(s);
        return s;
    }

    // Finds the row by its code, so a test does not depend on the order of the list.
    static void select(MasterList *l, const QString &key) { l->selectRow(l->model()->rowOf(key)); }

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup()
    {
        // Works on its own copy of the list, since deleting a screen may change the set of loaded
        // ones. Screens left open by a test that failed half-way are removed here too.
        const QList<Screen *> all = Screens::loaded();
        for (Screen *s : all)
            delete s;
        m_msgs.reset();
        GobjCADO.reset();
        m_h = {};
        clearSession();
    }

    void pickerReturnsTheCode_data() { TestDb::addKinds(); }
    void pickerReturnsTheCode()
    {
        if (!open(TestDb::currentKind()))
            return;
        // K3 belongs to company 02, so two rows are expected in the list of company 01.
        exec("insert into 工程一覧 values ('01', 'K1', '設計'), ('01', 'K2', '製造'), ('02', 'K3', '他社')");
        Screen sheet(QStringLiteral("作業表"));
        // K9 is in no row; the picker must open all the same and take the row chosen later.
        KakushuMasterList *l = list(&sheet, "工程", "K9");
        QVERIFY(l->isPicker());
        QCOMPARE(l->model()->rows().size(), 2);
        QVERIFY(l->cmdOK->isVisible());
        QVERIFY(!l->findChild<QPushButton *>("cmdClose")->isVisible());
        select(l, "K2");
        // In a picker, opening the current row does not start an editor but puts its code into
        // MstrKouteiCd.
        l->openCurrent();
        QCOMPARE(l->MstrKouteiCd, QStringLiteral("K2"));

        // Cancelling must keep the code the picker was opened with, even though another row has
        // been selected by then.
        KakushuMasterList *again = list(&sheet, "工程", "K1");
        select(again, "K2");
        again->cmdCancel->click();
        QCOMPARE(again->MstrKouteiCd, QStringLiteral("K1"));
    }

    void patternHeldElsewhereIsNotDeleted_data() { TestDb::addKinds(); }
    void patternHeldElsewhereIsNotDeleted()
    {
        if (!open(TestDb::currentKind()))
            return;
        exec("insert into 休日パターン一覧 (会社コード, 休日パターンコード, 休日パターン名称) values ('01', 'P1', '一'), ('01', 'P2', '二')");
        exec("insert into 会社規定休日一覧 values ('01', 'P2', '2010', ' 5', ' 6', '（木）', '創立記念日', 1)");
        // Loads the patterns into the session's lists. The deletion has to refresh them, which the
        // size of GstrKyujituPtnCd shows further down.
        GsubGetKyujitsuPatternList();
        // An empty text means that the other user got the hold on P2. It is filed under the
        // pattern editor's screen name, 休日一覧, where the list looks before deleting.
        QCOMPARE(Haita::take(*m_h.db, kOther, "休日一覧", "P2"), QString());
        Screen menu(QStringLiteral("各種マスタ"));
        KakushuMasterList *l = list(&menu, "休日パターン");
        QCOMPARE(l->lblTouroku->text(), QStringLiteral("2"));
        select(l, "P2");
        // No answer is set here, because the refusal comes before the question whether to delete.
        l->deleteCurrent();
        QCOMPARE(m_msgs->rec.lastText(), QStringLiteral("「000002：鈴木」が使用中のため削除できません。"));
        QCOMPARE(m_msgs->rec.lastTitle(), QStringLiteral("削除不可"));
        // Released by the other user: deleted with its company holidays, the loaded patterns follow.
        Haita::release(*m_h.db, kOther, "休日一覧");
        // The question is asked inside deleteCurrent, so the answer has to be set before the call.
        m_msgs->rec.setNextAnswer(MsgBox::AnsYes);
        l->deleteCurrent();
        QCOMPARE(m_msgs->rec.lastText(), QStringLiteral("休日パターン「P2：二」のデータを削除します。よろしいですか？"));
        QCOMPARE(count("select count(*) from 会社規定休日一覧"), 0);
        // The table row, the session's loaded pattern and the row on the screen must all be gone.
        QCOMPARE(GstrKyujituPtnCd.size(), 1);
        QCOMPARE(l->model()->rows().size(), 1);
        // The row the attempt took is gone with it.
        QCOMPARE(count("select count(*) from 排他制御 where 画面 = '休日一覧'"), 0);
        // The last pattern stays.
        select(l, "P1");
        // The Yes is there in case the question should come; the last message must be the refusal,
        // so the row count is tested even for a willing user.
        m_msgs->rec.setNextAnswer(MsgBox::AnsYes);
        l->deleteCurrent();
        QCOMPARE(m_msgs->rec.lastText(), QStringLiteral("休日パターンコードが０件になるため、削除できません。"));
    }

    // The columns are 2000 and 3000 twips wide, so the longest heading is not cut.
    void headingsFit()
    {
        if (!open(TestDb::Embedded))
            return;
        Screen menu(QStringLiteral("各種マスタ"));
        KakushuMasterList *l = list(&menu, "休日パターン");
        auto *grid = l->findChild<QTableView *>("fxgMasterList");
        QVERIFY(grid);
        // Fifteen twips make one pixel at 96 dpi, so 2000 twips are 133 pixels in integer division
        // and 3000 are 200.
        QCOMPARE(grid->columnWidth(0), 2000 / 15);
        QVERIFY(grid->columnWidth(1) >= 3000 / 15); // the last column takes the rest of the grid
        QHeaderView *h = grid->horizontalHeader();
        QCOMPARE(h->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("休日パターンコード"));
        // Measures the heading in the header's own font and leaves 8 pixels for the margins of the
        // section.
        QVERIFY(h->fontMetrics().horizontalAdvance(QStringLiteral("休日パターンコード")) + 8 <= grid->columnWidth(0));
    }

    void customerEditorSaves_data() { TestDb::addKinds(); }
    void customerEditorSaves()
    {
        if (!open(TestDb::currentKind()))
            return;
        Screen menu(QStringLiteral("各種マスタ"));
        KakushuMasterList *l = list(&menu, "顧客");
        QCOMPARE(l->model()->rows().size(), 0);
        l->openNew();
        // The list opens its editor as a separate screen, which is found by name; the cast gives
        // null if another kind of screen came up.
        auto *editor = qobject_cast<KakushuMasterJoho *>(Screens::find("顧客情報"));
        QVERIFY(editor);
        editor->txtMasterCd->setText("C1");
        // The name field keeps 40 bytes of a longer text set into it; the check refuses more.
        editor->txtMasterName->setText(QString(21, QChar(0x9867)));
        // Twenty-one characters of two bytes make 42, so the field cuts the last one and keeps 20,
        // which are 40 bytes. The check is therefore called directly with the long text, as the
        // field would not let it through.
        QCOMPARE(editor->txtMasterName->text(), QString(20, QChar(0x9867)));
        QCOMPARE(GenericMaster::check({"顧客"}, "C1", QString(21, QChar(0x9867))).message,
                 QStringLiteral("顧客名称が40バイトを超えています。"));
        QVERIFY(editor->saveRecord());
        QCOMPARE(count("select count(*) from 顧客一覧 where 会社コード = '01' and 顧客コード = 'C1'"), 1);
        editor->close();
        // The list is empty before and is looked at after the editor has closed, so it must have
        // read its rows again by then.
        QCOMPARE(l->model()->rows().size(), 1);
    }

    // The small editors open with the focus in their code, and Enter walks the fields to the
    // close button (a converted name is kept; digits do not pile into the code).
    void enterWalk_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("walk");
        QTest::addRow("工程") << "工程" << QStringList({"txtMasterCd", "txtMasterName", "cmdClose"});
        QTest::addRow("顧客") << "顧客" << QStringList({"txtMasterCd", "txtMasterName", "cmdClose"});
        // The era list is a class of its own and not a kind of master, so its row has an empty
        // kind and enterWalk opens GengouList for it.
        QTest::addRow("元号") << "" << QStringList({"txtGengouCd", "txtGengou", "txtStart", "txtEnd", "cmdClose"});
    }
    void enterWalk()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, walk);
        if (!open(TestDb::Embedded))
            return;
        Screen menu(QStringLiteral("各種マスタ"));
        Screen *editor = nullptr;
        if (kind.isEmpty()) {
            auto *l = new GengouList;
            menu.openChild(l);
            l->openNew();
            editor = Screens::find(QStringLiteral("元号情報"));
        } else {
            list(&menu, kind)->openNew();
            editor = Screens::find(kind + QStringLiteral("情報"));
        }
        QVERIFY(editor);
        // Makes the editor the active window, so that Enter can move the focus inside it.
        QApplication::setActiveWindow(editor);
        // The first name is where the focus stands before any key, which covers the rule that the
        // editor opens in its code field.
        QStringList seen{editor->focusWidget() ? editor->focusWidget()->objectName() : QString()};
        // Starts at 1, as the first field is already noted: five names in the era walk need four
        // Enters. Each key goes to the widget that has the focus at that moment, so one wrong step
        // shows in the names that follow.
        for (int i = 1; i < walk.size(); ++i) {
            QTest::keyClick(editor->focusWidget(), Qt::Key_Return);
            seen << (editor->focusWidget() ? editor->focusWidget()->objectName() : QString());
        }
        QCOMPARE(seen, walk);
        editor->close();
    }

    void eraListDeletesTheMiddle_data() { TestDb::addKinds(); }
    void eraListDeletesTheMiddle()
    {
        if (!open(TestDb::currentKind()))
            return;
        exec("insert into 元号一覧 values ('M', '明治', ?, ?)", {CADO::dateParam("1868/09/08"), CADO::dateParam("1912/07/29")});
        exec("insert into 元号一覧 values ('T', '大正', ?, ?)", {CADO::dateParam("1912/07/30"), CADO::dateParam("1926/12/24")});
        exec("insert into 元号一覧 values ('S', '昭和', ?, ?)", {CADO::dateParam("1926/12/25"), CADO::dateParam("4712/12/31")});
        Screen menu(QStringLiteral("各種マスタ"));
        auto *l = new GengouList;
        menu.openChild(l);
        // The table holds 4712/12/31 for this era; the list must not show that date.
        QCOMPARE(l->model()->rows().at(2).cells.at(3), QString()); // open-ended shows empty
        select(l, "T");
        m_msgs->rec.setNextAnswer(MsgBox::AnsYes);
        l->deleteCurrent();
        QCOMPARE(m_msgs->rec.lastText(), QStringLiteral("「T  大正」のデータを削除します。よろしいですか？"));
        QCOMPARE(l->model()->rows().size(), 2);
        // The first era takes over the deleted one's end, 1926/12/24, so no gap is left before the
        // third.
        QCOMPARE(l->model()->rows().at(0).cells.at(3), QStringLiteral("1926/12/24"));
        QCOMPARE(l->lblTouroku->text(), QStringLiteral("2"));
        // Takes the right to change masters away from the session. The deletion must now be
        // refused with a message, and no answer is needed.
        GblnMasterKoushin = false;
        l->deleteCurrent();
        QCOMPARE(m_msgs->rec.lastText(), QStringLiteral("権限が無いため削除できません。"));
    }

    // Enter moves through the fields to 検索; only in the grid does it return the selected row.
    void postalDialogEnter()
    {
        if (!open(0))
            return;
        exec(
            "insert into 郵便番号 values ('1230037', '東京都', '港区', '芝'), ('1230038', '東京都', '港区', '芝公園')");
        YuubinKensaku d;
        d.show();
        // A widget reports hasFocus only in an active window, so the focus checks below depend on
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // A search that finds rows moves the focus into the grid. The test goes back to the code
        // field from there, to show that Enter outside the grid does not return the selected row.
        d.cmdSearch_Click();
        QVERIFY(d.fxgYuubinList->hasFocus());
        d.mskYuubin->setFocus();
        QTest::keyClicks(d.mskYuubin, "1230038");
        QTest::keyClick(d.mskYuubin, Qt::Key_Return);
        QVERIFY(!d.result());
        QVERIFY(d.cmbKen->hasFocus());
        QTest::keyClick(d.cmbKen, Qt::Key_Return);
        QVERIFY(d.cmbTimei->hasFocus());
        // Leaving the place field with Enter also puts its text on top of the history, which is
        // read two steps later.
        d.cmbTimei->setEditText(QStringLiteral("芝"));
        QTest::keyClick(d.cmbTimei, Qt::Key_Return);
        QVERIFY(d.cmdSearch->hasFocus());
        QCOMPARE(d.history().value(0), QStringLiteral("芝"));
        QVERIFY(!d.result());
        // Enter on the button searches with the code 123-0038 and the place 芝. 芝公園 contains it, so
        // one row is left, and the focus is in the grid again.
        QTest::keyClick(d.cmdSearch, Qt::Key_Return);
        QCOMPARE(d.lblYuubinNum->text(), QStringLiteral("1"));
        QVERIFY(d.fxgYuubinList->hasFocus());
        // Now the focus is in the grid, and the same key accepts the selected row.
        QTest::keyClick(d.fxgYuubinList, Qt::Key_Return);
        QVERIFY(d.result());
        QCOMPARE(d.result()->code, QStringLiteral("123-0038"));
    }

    // A new era stored in 元号情報 closes the latest one and is offered by the date dialog, its
    // years counted from its start up to 2060.
    void newEraInTheDateDialog_data() { TestDb::addKinds(); }
    void newEraInTheDateDialog()
    {
        if (!open(TestDb::currentKind()))
            return;
        // One open era to begin with; saving the new one has to close it on 1989/01/07, the day
        // before the new start.
        exec("insert into 元号一覧 values ('S', '昭和', ?, ?)",
             {CADO::dateParam("1926/12/25"), CADO::dateParam("4712/12/31")});
        Screen menu(QStringLiteral("各種マスタ"));
        auto *l = new GengouList;
        menu.openChild(l);
        l->openNew();
        auto *editor = qobject_cast<GengouEditor *>(Screens::find("元号情報"));
        QVERIFY(editor);
        editor->txtGengouCd->setText("H");
        editor->txtGengou->setText("平成");
        editor->txtStart->setText("1989/01/08");
        // The end is left empty, which is allowed for the latest era.
        QVERIFY(editor->saveRecord());
        editor->close();
        QCOMPARE(l->model()->rows().at(0).cells.at(3), QStringLiteral("1989/01/07"));

        QStringList eras;
        int years = 0;
        QString first;
        // The date dialog is modal, so GsubShowDateDialog does not return until it is closed. The
        // timer is set before the call and fires in the dialog's own event loop; the click on
        // cancel at its end lets the test go on.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<DateDialog *>(QApplication::activeModalWidget());
            QVERIFY(d);
            auto *koyomi = d->findChild<QComboBox *>("cmbKoyomi");
            for (int i = 0; i < koyomi->count(); ++i)
                eras << koyomi->itemText(i);
            koyomi->setCurrentText("平成");
            auto *year = d->findChild<QComboBox *>("cmbYear");
            years = year->count();
            // The first entry is the era's first year, so the label has to show 1989.
            year->setCurrentIndex(0);
            first = d->findChild<QLabel *>("lblSeireki")->text();
            d->findChild<QPushButton *>("cmdCancel")->click();
        });
        QLineEdit box(QStringLiteral("2010/04/05"));
        GsubShowDateDialog(&box);
        // The western calendar comes first, then the eras from newest to oldest.
        QCOMPARE(eras, QStringList({"西暦", "平成", "昭和"}));
        // Both ends count: 1989 to 2060 are 72 years.
        QCOMPARE(years, 2060 - 1989 + 1);
        QVERIFY(first.startsWith(QStringLiteral("西暦：1989年")));
    }

    void postalDialogHandsBack()
    {
        if (!open(0))
            return;
        QList<Schema::Row> rows;
        // Codes rise by 37 from 1230000, so 芝1 has 1230037. They stay below 1240000 up to number
        // 270, which keeps 芝100 to 芝199 under 123.
        for (int i = 0; i < 300; ++i)
            rows << Schema::Row("郵便番号")("郵便番号", QStringLiteral("%1").arg(1230000 + i * 37))("都道府県名", "東京都")(
                "市区町村名", "港区")("町域名", QStringLiteral("芝%1").arg(i));
        QVERIFY(Schema::insertRows(*GobjCADO, rows));
        YuubinKensaku d;
        d.show();
        // Nothing has been searched yet, so there is no row to accept.
        QVERIFY(!d.cmdOK->isEnabled());
        // The grid's 地図表示 acts only while a search has found rows, as the button.
        QAction *map = d.MenuMap->findChild<QAction *>("地図表示");
        QVERIFY(map);
        // Sends the grid's signal directly in place of a right click; the menu is closed again
        // before the test goes on.
        emit d.fxgYuubinList->customContextMenuRequested(QPoint(5, 5));
        QVERIFY(!map->isEnabled());
        d.MenuMap->close();
        d.mskYuubin->setText("123");
        // The star stands for the 区 between 港 and 芝, and the text may go on after the 1, so 芝10
        // and 芝100 match as well.
        d.cmbTimei->setEditText("港*芝1");
        // Called by hand, because the test does not move the focus out of the field.
        d.cmbTimei_Validate();
        d.cmdSearch_Click();
        // 芝1, 芝10..芝19, 芝100..芝199 under 123-xxxx
        QCOMPARE(d.lblYuubinNum->text(), QStringLiteral("111"));
        QVERIFY(d.cmdOK->isEnabled());
        emit d.fxgYuubinList->customContextMenuRequested(QPoint(5, 5));
        QVERIFY(map->isEnabled());
        d.MenuMap->close();
        // Accepts the row the search has selected, the lowest code among the hits.
        d.cmdOK_Click();
        QVERIFY(d.result());
        QCOMPARE(d.result()->code, QStringLiteral("123-0037"));
        QCOMPARE(d.result()->address, QStringLiteral("東京都港区芝1"));
        // What the employee editor reads.
        QCOMPARE(d.MstrYuubin, QStringLiteral("123-0037"));
        QCOMPARE(d.MstrJusho, QStringLiteral("東京都港区芝1"));
        d.close();
        QCOMPARE(count("select count(*) from 検索文字列 where 種別 = '郵便番号住所' and 順番 = 1 and 文字列 = '港*芝1'"), 1);
        // Closing the dialog stores the history: the searched text at position 1 and empty texts
        // up to five rows.
        QCOMPARE(count("select count(*) from 検索文字列"), 5);
    }

    // The search with every field empty over a postal table of the national list's size: the
    // grid filled and its first row selected.
    void postalBench_data() { TestDb::addKinds(); }
    void postalBench()
    {
        // Does not use open, as this test needs the filled postal fixture; the session is set up
        // on the finished database afterwards.
        m_h = TestDb::createFrom(TestDb::currentKind(), QStringLiteral("postal"), PostalFixture::nationalSize);
        if (!TestDb::useAsMasterUser(m_h))
            return;
        m_msgs = std::make_unique<ScopedMessages>();
        YuubinKensaku d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QElapsedTimer timer;
        timer.start();
        d.cmdSearch_Click();
        // Handles the waiting events too, so that the measured time includes the work the grid has
        // put off.
        QCoreApplication::processEvents();
        const qint64 ms = timer.elapsed();
        // The label groups the thousands, while the model must really hold all 120000 rows.
        QCOMPARE(d.lblYuubinNum->text(), QStringLiteral("120,000"));
        QCOMPARE(d.fxgYuubinList->model()->rowCount(), 120000);
        QCOMPARE(d.fxgYuubinList->model()->index(0, 0).data().toString(), QStringLiteral("916-0006"));
        qInfo("postal search over 120000 rows, every field empty, grid filled: %lld ms", ms);
        d.close();
    }
};

// The widgets need a QApplication, which this macro creates.
QTEST_MAIN(TstGeneralScreens)
#include "tst_general_screens.moc"
