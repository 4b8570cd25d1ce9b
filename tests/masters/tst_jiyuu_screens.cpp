/*
 * Drives the list of 事由 and its two editors as a user would, with keys, clicks and focus, then
 * compares the grids, the recorded message texts and the database rows. Each test starts from
 * open(), which prepares the database, shows the list and picks kind, row and grid; a null result
 * ends the test early. Messages land in a recorder that lives from init() to cleanup(), so the
 * answer to a question has to be queued before the key that raises it. Where locks matter, a
 * second connection plays the other user. The application's global tables are shared between tests
 * and are emptied after each one.
 */
#include "jiyuu_fixture.h"
#include "core/gui/screens.h"
#include "core/settings.h"
#include "excel/calc/application.h"
#include "excel/calcprobe.h"
#include "excel/cexcel.h"
#include "excel/printdialog.h"
#include "rules/db/kinmu_loaders.h"
#include "rules/gui/jiyuu_editors.h"
#include "rules/gui/jiyuu_list.h"
#include "rules/kinmu_session.h"
#include "rules/kinmu_tables.h"
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace JiyuuFixture;

namespace {

// Reads one column as the user sees it: hidden rows are left out, while the closing "＜新規＞" row
// counts like any other.
QStringList cells(QTableView *g, int col = 0)
{
    QStringList out;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        if (!g->isRowHidden(r))
            out << g->model()->index(r, col).data().toString();
    return out;
}

// Who holds the lock on a record, by screen name and key; the tests expect "(none)" once it has
// been released.
QString holder(const QString &screen, const QString &key)
{
    return value(QStringLiteral("select 使用社員番号 from 排他制御 where 画面 = ? and キーコード = ?"), {screen, key});
}

// A stand-in for an open timesheet: counts its redraws.
class Timesheet : public Screen
{
public:
    Timesheet() : Screen(QStringLiteral("勤務表")) {}
    // Starts at zero for each new sheet, so a test can demand an exact number of redraws.
    int redraws = 0;
    void childClosed(Screen *) override { ++redraws; }
};

} // namespace

class TstJiyuuScreens : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;
    // Created anew by init(), so one test's messages and queued answers do not reach the next.
    std::unique_ptr<ScopedMessages> m_msg;
    // Valid only between init() and cleanup(), as it dereferences m_msg unchecked.
    MsgBox::Recorder &rec() { return m_msg->rec; }

    // The kind is the index in the combo box and the row an index in the reason grid; with details
    // set, the focus ends on the detail grid instead. Gives null when the database does not open
    // or the window does not become active.
    JiyuuList *open(int kind, int row = 0, bool details = false)
    {
        // Qualified because this member hides the fixture's function of the same name.
        if (!JiyuuFixture::open(TestDb::currentKind(), m_h))
            return nullptr;
        auto *l = new JiyuuList;
        l->show();
        // Keyboard focus takes effect only in an active window, and the list picks its marked grid
        // by focus.
        if (!QTest::qWaitForWindowActive(l))
            return nullptr;
        // The order matters: changing the kind refills the grid, so the row is selected after it,
        // and the focus comes last to settle which grid is marked.
        l->cmbJiyuuKbn->setCurrentIndex(kind);
        l->selectRow(row);
        (details ? l->fxgJiyuuShosai : l->grid())->setFocus();
        return l;
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        AppTest::init();
    }
    void init() { m_msg = std::make_unique<ScopedMessages>(); }
    void cleanup()
    {
        // The application's own cleanup runs first, while the recorder and the database handle
        // still exist; the globals would otherwise carry one test's month and reasons into the
        // next.
        AppTest::cleanup();
        kinmuHyoDocument().clear();
        GtypJiyuu.clear();
        m_msg.reset();
        m_h = {};
    }

    // Each kind lists its reasons; details show for the holiday reasons only.
    void kinds()
    {
        JiyuuList *l = open(0);
        if (!l)
            return;
        QCOMPARE(cells(l->grid()), QStringList({"001", "002", "＜新規＞"}));
        // The label counts stored reasons only: 2 here, although the grid has three rows with
        // "＜新規＞".
        QCOMPARE(l->lblJiyuu->text(), QStringLiteral("2"));
        // Outside the holiday kind the detail grid has no rows at all, not even the one for a new
        // entry.
        QCOMPARE(cells(l->fxgJiyuuShosai), QStringList());
        l->cmbJiyuuKbn->setCurrentIndex(1);
        // Column 3 tells whether a reason may be changed; the row for a new one leaves it blank.
        QCOMPARE(cells(l->grid(), 3), QStringList({"不可", "可能", ""}));
        l->cmbJiyuuKbn->setCurrentIndex(2);
        QCOMPARE(cells(l->grid()), QStringList({"200", "300", "400", "500", "＜新規＞"}));
        QCOMPARE(cells(l->fxgJiyuuShosai), QStringList({"201", "202", "＜新規＞"}));
        QCOMPARE(cells(l->fxgJiyuuShosai, 3), QStringList({"所定休日", "法定休日", ""}));
        // Moving to row 2, reason 400, refills the detail grid without any further call.
        l->selectRow(2);
        QCOMPARE(cells(l->fxgJiyuuShosai), QStringList({"401", "＜新規＞"}));
        QCOMPARE(l->lblJiyuuShosai->text(), QStringLiteral("1"));
    }

    // The grid that had the focus is the one the commands act on, shown by its colour.
    void marking()
    {
        JiyuuList *l = open(2);
        if (!l)
            return;
        // open() left the focus on the reason grid, so that one starts with the marked colour;
        // moving the focus swaps the two colours.
        QCOMPARE(l->selectionColour(l->grid()), 0xFFFFu);
        QCOMPARE(l->selectionColour(l->fxgJiyuuShosai), 0xC0FFFFu);
        l->fxgJiyuuShosai->setFocus();
        QCOMPARE(l->marked(), JiyuuList::Details);
        QCOMPARE(l->selectionColour(l->grid()), 0xC0FFFFu);
        QCOMPARE(l->selectionColour(l->fxgJiyuuShosai), 0xFFFFu);
    }

    // The Excel button prints the holiday reasons beside the details of the selected one: the
    // counts as numbers, the marked grid's row filled yellow (6), the other pale (36); a PDF,
    // and no spreadsheet process left once the kept instance ends.
    void excelPrints()
    {
        JiyuuList *l = open(2);
        if (!l)
            return;
        Settings::setProgramFolder(QStringLiteral(KORVANI_TEST_PROGRAM_DIR));
        CExcel::setHeadlessShow(true);
        const QString pdf = TestDb::tempDir().filePath(QStringLiteral("jiyuu.pdf"));
        QFile::remove(pdf);
        Calc::setPrintToFile(pdf);
        QVariant reasons, details;
        QString kind, first;
        int reasonFill = 0, detailFill = 0;
        // The cells are read inside the hook because the workbook is within reach there. The
        // lambda writes to locals of this test, so it must be taken out again before the test
        // returns.
        CExcel::setReleaseHook([&](Calc::Application &app, bool) {
            kind = app.range(QStringLiteral("G3")).text();
            reasons = app.range(QStringLiteral("B7")).value();
            details = app.range(QStringLiteral("I7")).value();
            first = app.range(QStringLiteral("A10")).text();
            reasonFill = app.range(QStringLiteral("F10")).interior().colorIndex();
            detailFill = app.range(QStringLiteral("N10")).interior().colorIndex();
        });
        // The result is kept and not checked yet: a failing QVERIFY returns at once and would
        // leave the hook and the print target set for later tests.
        const bool opened = printThroughDialog([&] { l->findChild<QPushButton *>(QStringLiteral("cmdExcel"))->click(); });
        CExcel::setReleaseHook({});
        Calc::setPrintToFile(QString());
        QVERIFY(opened);
        QVERIFY2(rec().shown.empty(), qPrintable(rec().lastText()));
        QVERIFY(CalcProbe::isPdf(pdf));
        QCOMPARE(kind, QStringLiteral("休日事由"));
        // Four holiday reasons are listed, 200 to 500, and the selected one, 200, has the two
        // details 201 and 202.
        QCOMPARE(reasons, QVariant(4.0));
        QCOMPARE(details, QVariant(2.0));
        QCOMPARE(first, QStringLiteral("200"));
        // Row 10 is the first printed line on both sides. The reasons had the focus, so their cell
        // has the strong fill and the detail's the pale one.
        QCOMPARE(reasonFill, 6);
        QCOMPARE(detailFill, 36);
        // The instance is kept alive between prints, so it has to be ended before the process list
        // can be empty.
        CExcel::endWarmInstance();
        QVERIFY(CalcProbe::ourProcesses().isEmpty());
    }

    // The deletion of a reason: each refusal in turn, the question, the row given up afterwards.
    void deletingAReason_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("gone");
        const QString ask = QStringLiteral("事由「110：慶弔休暇」を削除します。よろしいですか？");
        // Adds each case twice, under names ending in embedded and server; no column carries the
        // database kind.
        const auto rows = [](const char *n, int kind, int row, const char *setup, QStringList texts, bool gone) {
            QTest::addRow("%s/embedded", n) << kind << row << QString::fromUtf8(setup) << texts << gone;
            QTest::addRow("%s/server", n) << kind << row << QString::fromUtf8(setup) << texts << gone;
        };
        // The right is taken away here as well, yet the text is the one for a delivered reason:
        // that check comes before the one for the right.
        rows("delivered", 1, 0, "no right", {QStringLiteral("更新不可の事由です。")}, false);
        rows("no right", 1, 1, "no right", {QStringLiteral("権限が無いため削除できません。")}, false);
        rows("held", 1, 1, "held", {QStringLiteral("「000002：鈴木　花子」が使用中のため削除できません。")}, false);
        // Two texts: the use by a day is found only after the question has been answered with Yes.
        rows("in use", 1, 1, "in use", {ask, QStringLiteral("選択された事由は使用されているため削除できません。です。")}, false);
        rows("answered No", 1, 1, "no", {ask}, false);
        rows("used by another company only", 1, 1, "other company", {ask}, true);
    }
    void deletingAReason()
    {
        QFETCH(int, kind);
        QFETCH(int, row);
        QFETCH(QString, setup);
        QFETCH(QStringList, texts);
        QFETCH(bool, gone);
        JiyuuList *l = open(kind, row);
        if (!l)
            return;
        // A second connection to the same database, needed to take a lock as another user.
        std::unique_ptr<CADO> other = TestDb::openAgain(m_h);
        if (setup == "no right")
            GblnMasterKoushin = false;
        else if (setup == "held")
            QCOMPARE(Haita::take(*other, kOther, "事由情報", "110"), QString());
        else if (setup == "in use")
            day(*GobjCADO, "01", 3, "002", "", "110", "");
        else if (setup == "other company")
            day(*GobjCADO, "02", 3, "110", "");
        // An answer is queued only where the question is expected; the refusals before it show a
        // single message and ask nothing.
        if (texts.size() > 1 || setup == "no" || setup == "other company")
            rec().setNextAnswer(setup == "no" ? MsgBox::AnsNo : MsgBox::AnsYes);
        QTest::keyClick(l->grid(), Qt::Key_Delete);
        QStringList shown;
        for (const MsgBox::Request &r : rec().shown)
            shown << r.text;
        QCOMPARE(shown, texts);
        QCOMPARE(value("select count(*) from 事由一覧 where 会社コード = '01' and 事由コード = '110'"),
                 gone ? QStringLiteral("0") : QStringLiteral("1"));
        // Grid and table must agree: a refused deletion keeps the row in both.
        QCOMPARE(cells(l->grid()).contains("110"), !gone);
        // In the held case the lock belongs to the other user and stays. In the others the list
        // must have given up its own, also after a refusal or a No.
        if (setup != "held")
            QCOMPARE(holder("事由情報", "110"), QStringLiteral("(none)"));
    }

    // Deleting a holiday reason takes its details along; a detail used only by another company's
    // days is deleted.
    void deletingDetails_data() { TestDb::addKinds(); }
    void deletingDetails()
    {
        // Row 3 is reason 500, whose only detail is 501.
        JiyuuList *l = open(2, 3, true);
        if (!l)
            return;
        day(*GobjCADO, "02", 0, "500", "501");
        QCOMPARE(l->marked(), JiyuuList::Details);
        rec().setNextAnswer(MsgBox::AnsYes);
        QTest::keyClick(l->fxgJiyuuShosai, Qt::Key_Delete);
        QCOMPARE(rec().shown.at(0).text, QStringLiteral("事由詳細「501：特別所定」を削除します。よろしいですか？"));
        QCOMPARE(cells(l->fxgJiyuuShosai), QStringList({"＜新規＞"}));
        // The lock key of a detail is the reason's code followed by its own, 500 and 501 giving
        // 500501.
        QCOMPARE(holder("事由詳細情報", "500501"), QStringLiteral("(none)"));
        // Written straight to the table, so that reason 500 has a detail again when it is deleted.
        detail(*GobjCADO, "01", "500", "502", "特別法定", 2);
        l->grid()->setFocus();
        rec().setNextAnswer(MsgBox::AnsYes);
        QTest::keyClick(l->grid(), Qt::Key_Delete);
        QCOMPARE(value("select count(*) from 事由詳細一覧 where 会社コード = '01' and 事由コード = '500'"), QStringLiteral("0"));
        // The other company's detail must survive, so the deletion has to be limited by company.
        QCOMPARE(value("select count(*) from 事由詳細一覧 where 会社コード = '02'"), QStringLiteral("1"));
    }

    void newDetailOfANewReason()
    {
        JiyuuList *l = open(2, 4, true); // the reason grid on "＜新規＞"
        if (!l)
            return;
        QTest::keyClick(l->fxgJiyuuShosai, Qt::Key_Insert);
        QCOMPARE(rec().lastText(), QStringLiteral("事由に新規コードが選択されています。"));
        QCOMPARE(rec().lastTitle(), QStringLiteral("事由不正"));
        // The refusal comes before an editor is created, and the list stays in view instead of
        // being hidden behind one.
        QVERIFY(!Screens::find("事由詳細情報"));
        QVERIFY(l->isVisible());
    }

    // A new detail of 400 has no holiday kind, of any other reason 所定休日.
    void newDetailHolidayKind_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("enabled");
        // An index of -1 means nothing is selected, and the box is disabled with it.
        QTest::addRow("400") << 2 << -1 << false;
        QTest::addRow("500") << 3 << 0 << true;
    }
    void newDetailHolidayKind()
    {
        QFETCH(int, row);
        QFETCH(int, index);
        QFETCH(bool, enabled);
        JiyuuList *l = open(2, row, true);
        if (!l)
            return;
        QTest::keyClick(l->fxgJiyuuShosai, Qt::Key_Insert);
        auto *e = qobject_cast<JiyuuShosaiEditor *>(Screens::find("事由詳細情報"));
        QVERIFY(e);
        QCOMPARE(e->cmbHlyKbn->currentIndex(), index);
        QCOMPARE(e->cmbHlyKbn->isEnabled(), enabled);
    }

    // A saved reason: the engine's table, the open timesheet's month and its drawing follow, and
    // the editor holds the saved code against a second user.
    void savingAReason_data() { TestDb::addKinds(); }
    void savingAReason()
    {
        JiyuuList *l = open(2, 3);
        if (!l)
            return;
        // The table of reasons and the month are filled by hand, since no real timesheet is opened
        // to load them.
        GsubGetJiyu();
        GtypKinmuData[0].事由[0].事由コード = QStringLiteral("500");
        GtypKinmuData[0].事由[0].事由略称 = QStringLiteral("特別");
        auto *sheet = new Timesheet;
        sheet->show();
        QTest::keyClick(l->grid(), Qt::Key_Return);
        auto *e = qobject_cast<JiyuuEditor *>(Screens::find("事由情報"));
        QVERIFY(e);
        // The list hides while an editor is open and returns when it closes.
        QVERIFY(l->isHidden());
        QCOMPARE(e->txtJiyuuName->text(), QStringLiteral("特別休日"));
        e->txtJiyuuCd->setText(QStringLiteral("600"));
        e->txtJiyuuRyaku->setText(QStringLiteral("特休日"));
        QTest::keyClick(e, Qt::Key_F11);
        QVERIFY(rec().shown.empty());
        QCOMPARE(GtypKinmuData[0].事由[0].事由コード, QStringLiteral("600"));
        QCOMPARE(GtypKinmuData[0].事由[0].事由略称, QStringLiteral("特休日"));
        // The redraw comes with the save itself, as the editor is still open at this point.
        QCOMPARE(sheet->redraws, 1);
        std::unique_ptr<CADO> other = TestDb::openAgain(m_h);
        // The lock has moved to the new code with the save: the second user is refused and told
        // the holder's name.
        QCOMPARE(Haita::take(*other, kOther, "事由情報", "600"), QStringLiteral("000001：山田　太郎"));
        QTest::keyClick(e, Qt::Key_F12);
        QVERIFY(l->isVisible());
        QCOMPARE(l->currentKey(), QStringLiteral("600"));
        // Closing the editor released the lock, so the same request now succeeds.
        QCOMPARE(Haita::take(*other, kOther, "事由情報", "600"), QString());
    }

    // A new reason: inserted once, held at once under its code.
    void insertingAReason_data() { TestDb::addKinds(); }
    void insertingAReason()
    {
        // Row 2 of the first kind is "＜新規＞", after 001 and 002.
        JiyuuList *l = open(0, 2);
        if (!l)
            return;
        QTest::keyClick(l->grid(), Qt::Key_Return);
        auto *e = qobject_cast<JiyuuEditor *>(Screens::find("事由情報"));
        QVERIFY(e);
        QCOMPARE(e->mode(), RecordEditor::Mode::New);
        QTest::keyClicks(e->txtJiyuuCd, "003");
        e->txtJiyuuName->setText(QStringLiteral("私用外出"));
        e->txtJiyuuRyaku->setText(QStringLiteral("私用"));
        QTest::keyClick(e, Qt::Key_F11);
        e->txtJiyuuName->setText(QStringLiteral("私用外出２"));
        // The second save has to update the record of the first; a further insert would show as a
        // second line or as a duplicate message.
        QTest::keyClick(e, Qt::Key_F11);
        QCOMPARE(column("select 事由区分, 事由名称, 更新可否 from 事由一覧 where 会社コード = '01' and 事由コード = '003'"),
                 QStringList({"0|私用外出２|-1"}));
        std::unique_ptr<CADO> other = TestDb::openAgain(m_h);
        QCOMPARE(Haita::take(*other, kOther, "事由情報", "003"), QStringLiteral("000001：山田　太郎"));
    }

    // A delivered reason opens with its fields disabled.
    void deliveredReasonReadOnly()
    {
        JiyuuList *l = open(1, 0);
        if (!l)
            return;
        QTest::keyClick(l->grid(), Qt::Key_Return);
        auto *e = qobject_cast<JiyuuEditor *>(Screens::find("事由情報"));
        QVERIFY(e);
        // 101 is the row that the list shows as 不可.
        QCOMPARE(e->txtJiyuuCd->text(), QStringLiteral("101"));
        QVERIFY(!e->txtJiyuuName->isEnabled());
        QVERIFY(!e->findChild<QPushButton *>("cmdUpdate")->isEnabled());
    }

    // The detail editor saves a code change into the timesheet days of its reason.
    void savingADetail()
    {
        JiyuuList *l = open(2, 3, true);
        if (!l)
            return;
        day(*GobjCADO, "01", 0, "500", "501");
        QTest::keyClick(l->fxgJiyuuShosai, Qt::Key_Return);
        auto *e = qobject_cast<JiyuuShosaiEditor *>(Screens::find("事由詳細情報"));
        QVERIFY(e);
        QCOMPARE(e->lblJiyuu->text(), QStringLiteral("500：特別休日"));
        e->txtJiyuuShosaiCd->setText(QStringLiteral("503"));
        e->cmbHlyKbn->setCurrentIndex(1);
        QTest::keyClick(e, Qt::Key_F11);
        QCOMPARE(rec().lastText(), QString());
        QCOMPARE(value("select 事由詳細コード1 from 勤務表日別 where 会社コード = '01'"), QStringLiteral("503"));
        // The stored kind is the index plus one: index 1 was chosen and 2 is stored.
        QCOMPARE(value("select 休日区分 from 事由詳細一覧 where 会社コード = '01' and 事由詳細コード = '503'"), QStringLiteral("2"));
        QTest::keyClick(e, Qt::Key_F12);
        // The list reloads when the editor closes and finds the detail again under its new code.
        QCOMPARE(cells(l->fxgJiyuuShosai), QStringList({"503", "＜新規＞"}));
        QCOMPARE(l->currentShosaiRow(), 0);
    }
};

// The macro supplies main() with a QApplication, which the widgets need; the moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstJiyuuScreens)
#include "tst_jiyuu_screens.moc"
