// The plain lists' Excel button against the real spreadsheet program (headless): the output
// dialog's choice, shown or printed, reaches the workbook, which holds the list as the grid shows
// it under the list's title.
#include "calcprobe.h"
#include "core/gui/screens.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "core/settings.h"
#include "employees/gui/gengouscreens.h"
#include "employees/gui/kakushumasterlist.h"
#include "employees/gui/kengen_screens.h"
#include "employees/gui/yakushoku_screens.h"
#include "excel/calc/application.h"
#include "excel/calc/calcerror.h"
#include "excel/cexcel.h"
#include "excel/gui/excelshutsuryoku.h"
#include "support/testdb.h"
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace
{

// What the release hook saw of the workbook: whether it was left shown, the title cell and the
// list's first two rows (headings, first record) from the first column on.
struct Seen {
    // Stays false when no workbook was released at all, so a case can tell that from a workbook
    // that could not be read.
    bool called = false;
    bool shown = false;
    QString title;
    QStringList heads, first;
};
// The hook is installed once for the whole run and finds the running case's record through this
// pointer. It writes without a null check, so a case must set the pointer before it clicks the
// Excel button.
Seen *g_seen = nullptr;

// Row and column count from 1, so entry 0 of the result is column 1. A blank cell still takes its
// place in the list, which lets a case check that a column is empty.
QStringList rowAt(Calc::Application &app, int row, int columns)
{
    QStringList out;
    for (int c = 1; c <= columns; ++c)
        out << app.cell(row, c).text();
    return out;
}

// A failed statement is recorded as a test failure, but QVERIFY2 returns from this helper and not
// from the case that called it.
void exec(const QString &sql)
{
    QVERIFY2(GobjCADO->GfncblnExecute(sql, false), qPrintable(GobjCADO->lastErrorText()));
}

} // namespace

class TstExcelLists : public QObject
{
    Q_OBJECT
    QTemporaryDir m_tmp;
    // Kept as a member so that the handle lasts beyond the test body; cleanup clears it after
    // GobjCADO, which has taken over its db.
    TestDb::Handle m_h;

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        TestDb::tempDir();
        Settings::setConfigFolder(m_tmp.filePath(QStringLiteral("config")));
        CExcel::setHeadlessShow(true); // no window system here: a shown list quits at the release
        // Runs inside the program's release of the workbook, while its cells can still be read. A
        // read error is caught here so that it does not pass into that code; the texts then stay
        // empty and the comparison of the first record fails.
        CExcel::setReleaseHook([](Calc::Application &app, bool shown) {
            Seen &s = *g_seen;
            s.called = true;
            s.shown = shown;
            try {
                s.title = app.cell(1, 1).text();
                // No condition block: the count on row 3, the headings on row 5.
                s.heads = rowAt(app, 5, 4);
                s.first = rowAt(app, 6, 4);
            } catch (const Calc::Error &e) {
                qWarning("reading the list failed: %s", e.what());
            }
        });
    }
    void cleanupTestCase()
    {
        // The hook goes first: g_seen is null after the last cleanup, and a release from here on
        // would write through it.
        CExcel::setReleaseHook({});
        CExcel::endWarmInstance(); // as the program's end does: the printed lists' instance goes
        QVERIFY2(CalcProbe::ourProcesses().isEmpty(), "a spreadsheet process outlived the tests");
    }
    void cleanup()
    {
        // Screens are deleted before the connection and the session are reset, so no loaded screen
        // outlives what it was opened with.
        for (Screen *s : Screens::loaded())
            delete s;
        Calc::setPrintToFile(QString());
        GobjCADO.reset();
        clearSession();
        m_h = {};
        g_seen = nullptr;
    }

    // Empty heads mean that the headings are not compared. A first row shorter than four cells is
    // compared as far as it goes, while the "" entries of the two-column lists assert that columns
    // 3 and 4 are blank.
    void choiceReachesTheWorkbook_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("show");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("heads");
        QTest::addColumn<QStringList>("first");
        const QStringList eraHeads{"元号ｺｰﾄﾞ", "元号", "元号開始日", "元号終了日"};
        // The dates are stored as 1989-01-08 and expected with slashes, as text read back from the
        // cell.
        const QStringList era{"H", "平成", "1989/01/08", "2019/04/30"};
        QTest::newRow("元号一覧 shown") << "元号一覧" << true << "元号一覧" << eraHeads << era;
        QTest::newRow("元号一覧 printed") << "元号一覧" << false << "元号一覧" << eraHeads << era;
        QTest::newRow("工程 printed") << "工程" << false << "工程一覧" << QStringList{"工程コード", "工程名称", "", ""}
                                      << QStringList{"K1", "設計", "", ""};
        QTest::newRow("顧客 shown") << "顧客" << true << "顧客一覧" << QStringList{"顧客コード", "顧客名称", "", ""}
                                    << QStringList{"C1", "山田商事", "", ""};
        QTest::newRow("権限一覧 printed")
            << "権限一覧" << false << "権限一覧" << QStringList{} << QStringList{"01", "一般"};
        QTest::newRow("役職一覧 printed")
            << "役職一覧" << false << "役職一覧" << QStringList{} << QStringList{"10", "部長"};
    }
    void choiceReachesTheWorkbook()
    {
        QFETCH(QString, list);
        QFETCH(bool, show);
        m_h = TestDb::create(TestDb::Embedded);
        QVERIFY(m_h.db);
        GobjCADO = std::move(m_h.db);
        GstrKaishaCd = QStringLiteral("01");
        GstrShainBng = QStringLiteral("000001");
        GblnMasterKoushin = true;
        exec("insert into 元号一覧 values ('H', '平成', '1989-01-08', '2019-04-30'), ('R', '令和', '2019-05-01', "
             "'4712-12-31')");
        exec("insert into 工程一覧 values ('01', 'K1', '設計'), ('01', 'K2', '製造')");
        exec("insert into 顧客一覧 values ('01', 'C1', '山田商事')");
        exec("insert into 権限一覧 values ('01', '01', '一般', 0, 0, 0, -1)");
        exec("insert into 役職一覧 values ('01', '10', '部長', '01')");

        Screen menu(QStringLiteral("各種マスタ"));
        MasterList *l = nullptr;
        if (list == u"元号一覧")
            l = new GengouList;
        else if (list == u"権限一覧")
            l = new KengenList;
        else if (list == u"役職一覧")
            l = new YakushokuList;
        else {
            // 工程 and 顧客 share one class, which learns its list from MstrMasterKind; that is set
            // before openChild opens the screen.
            auto *generic = new KakushuMasterList;
            generic->MstrMasterKind = list;
            l = generic;
        }
        menu.openChild(l);

        // Named after the data row, so a PDF found later cannot come from an earlier case.
        const QString pdf = m_tmp.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
        Calc::setPrintToFile(pdf);
        Seen seen;
        g_seen = &seen;
        ScopedMessages msgs;
        bool dialogSeen = false;
        // Queued before the click, because the click does not return while the modal dialog is
        // open; the timer fires in the dialog's own event loop. A failed QVERIFY in here leaves
        // just the lambda, which is why dialogSeen is checked again after the click.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<ExcelShutsuryoku *>(QApplication::activeModalWidget());
            QVERIFY(d);
            dialogSeen = true;
            d->optOutputHouhou[show ? 0 : 1]->setChecked(true);
            d->cmdExecute->click();
            // Executing leaves the dialog open; closing it lets the click on the list's button
            // return.
            d->cmdClose->click();
        });
        l->findChild<QPushButton *>(QStringLiteral("cmdExcel"))->click();
        QVERIFY(dialogSeen);
        QVERIFY2(msgs.rec.shown.empty(), qPrintable(msgs.rec.lastText()));
        QVERIFY(seen.called);
        QCOMPARE(seen.shown, show);
        // Printing must leave the file and showing must not, so a choice that took the wrong way
        // fails in both directions.
        QCOMPARE(QFile::exists(pdf), !show);
        if (!show)
            QVERIFY(CalcProbe::isPdf(pdf));
        QTEST(seen.title, "title");
        QFETCH(QStringList, heads);
        QFETCH(QStringList, first);
        if (!heads.isEmpty())
            QCOMPARE(seen.heads, heads);
        // For 権限一覧 the expected row has two entries, so the first two of the four cells read are
        // compared.
        QCOMPARE(seen.first.mid(0, first.size()), first);
    }
};

QTEST_MAIN(TstExcelLists)
#include "tst_excel_lists.moc"
