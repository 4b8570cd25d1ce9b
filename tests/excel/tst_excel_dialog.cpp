// The output dialog: its initial state, each caller's preparation, and the dispatch of 実行 to
// the caller's source (recorded by stand-in sources; no report is made), and the hand-on of a
// report to a sibling screen.
#include "core/gui/screens.h"
#include "core/msgbox.h"
#include "excel/cexcel.h"
#include "excel/dispatch.h"
#include "excel/gui/excelshutsuryoku.h"
#include "excel/gui/excelsources.h"
#include "support/testdb.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

QStringList g_calls; // "screen.procedure(show|print)", in call order

// A screen that offers every report the dialog may ask for, and records what it is asked. It
// makes a report object as a real source does (one that is never set up starts nothing).
class Caller : public Screen, public ExcelSource
{
    Q_OBJECT
public:
    explicit Caller(const QString &name) : Screen(name) {}
    QString excelSourceName() const override { return screenName(); }
    bool excelOptionSelected(ExcelDispatch::PageOption option) const override { return selected.contains(int(option)); }
    bool buildExcelReport(ExcelDispatch::Report report, bool show) override
    {
        g_calls << QStringLiteral("%1.%2(%3)").arg(screenName(), ExcelDispatch::procedureName(report),
                                                   show ? u"show" : u"print");
        CExcel produced;
        return true;
    }
    QList<int> selected; // the page options selected
};

// A source that says it built its report without making one.
class Silent : public Caller
{
    Q_OBJECT
public:
    Silent() : Caller(QStringLiteral("所属コード一覧")) {}
    bool buildExcelReport(ExcelDispatch::Report, bool) override { return true; }
};

// A screen that offers no Excel output.
class Lacking : public Screen
{
    Q_OBJECT
public:
    Lacking() : Screen(QStringLiteral("権限一覧")) {}
};

// A screen whose source has not the report asked for.
class Refusing : public Caller
{
    Q_OBJECT
public:
    Refusing() : Caller(QStringLiteral("事由一覧")) {}
    bool buildExcelReport(ExcelDispatch::Report, bool) override { return false; }
};

} // namespace

class TstExcelDialog : public QObject
{
    Q_OBJECT

    int m_created = 0;

private slots:
    void initTestCase()
    {
        // A sibling screen asked for a report is loaded for the call when it is not open.
        for (const QString &name : {QStringLiteral("勤務表詳細"), QStringLiteral("作業表")})
            Screens::add(name, [this, name] {
                ++m_created;
                return new Caller(name);
            });
    }
    void init()
    {
        g_calls.clear();
        m_created = 0;
    }

    void initialState()
    {
        ExcelShutsuryoku dlg;
        QVERIFY(dlg.windowTitle().endsWith(QStringLiteral("Excel 出力")));
        QCOMPARE(dlg.screenName(), QStringLiteral("Excel出力"));
        QCOMPARE(dlg.lblTitle->text(), QStringLiteral("Excel 出力"));
        QCOMPARE(dlg.fraOutputHouhou->title(), QStringLiteral("出力方法"));
        QCOMPARE(dlg.optOutputHouhou[0]->text(), QStringLiteral("Excelに出力し、最大表示する"));
        QCOMPARE(dlg.optOutputHouhou[1]->text(), QStringLiteral("Excelに出力し、印刷する"));
        QVERIFY(dlg.optOutputHouhou[0]->isChecked());
        QCOMPARE(dlg.fraOutputSbt->title(), QStringLiteral("出力種別"));
        const char *const kinds[] = {"勤務表", "勤務表詳細", "作業表"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(dlg.chkOutputSbt[i]->text(), QString::fromUtf8(kinds[i]));
            QVERIFY(!dlg.chkOutputSbt[i]->isChecked());
        }
        QCOMPARE(dlg.cmdExecute->text(), QStringLiteral("実行"));
        QCOMPARE(dlg.cmdClose->text(), QStringLiteral("閉じる"));
        QVERIFY(!dlg.cmdClose->icon().isNull());
        QVERIFY(dlg.findChild<QLabel *>(QStringLiteral("lblF11")));
        QVERIFY(dlg.findChild<QLabel *>(QStringLiteral("lblF12")));
        QVERIFY(dlg.menuClose());
    }

    void preparation_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<bool>("kindsShown");
        QTest::addColumn<int>("ticked");
        QTest::newRow("勤務表") << QStringLiteral("勤務表") << true << 0;
        QTest::newRow("勤務表詳細") << QStringLiteral("勤務表詳細") << false << 1;
        QTest::newRow("作業表") << QStringLiteral("作業表") << false << 2;
        QTest::newRow("元号一覧") << QStringLiteral("元号一覧") << false << -1;
    }
    void preparation()
    {
        QFETCH(QString, caller);
        QFETCH(bool, kindsShown);
        QFETCH(int, ticked);
        ExcelShutsuryoku dlg;
        Caller screen(caller);
        dlg.prepareFor(screen);
        dlg.show();
        QCOMPARE(dlg.fraOutputSbt->isVisible(), kindsShown);
        QCOMPARE(dlg.lblTitle->isVisible(), !kindsShown);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(dlg.chkOutputSbt[i]->isChecked(), i == ticked);
        dlg.close();
    }

    void dispatch_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QList<bool>>("kinds");
        QTest::addColumn<int>("option"); // the caller's page option selected (PageOption), or -1
        QTest::addColumn<bool>("show");
        QTest::addColumn<QStringList>("calls");
        // Every report is asked of the caller; the timesheet's source hands the other kinds on.
        QTest::newRow("timesheet, all kinds, print")
            << QStringLiteral("勤務表") << QList<bool>{true, true, true} << -1 << false
            << QStringList{QStringLiteral("勤務表.MsubOutputExcelKinmu(print)"),
                           QStringLiteral("勤務表.MsubOutputExcelKinmuShosai(print)"),
                           QStringLiteral("勤務表.MsubOutputExcelSagyo(print)")};
        QTest::newRow("timesheet, no kind") << QStringLiteral("勤務表") << QList<bool>{false, false, false} << -1
                                            << true << QStringList{};
        QTest::newRow("detailed sheet itself")
            << QStringLiteral("勤務表詳細") << QList<bool>{false, true, false} << -1 << true
            << QStringList{QStringLiteral("勤務表詳細.MsubOutputExcelKinmuShosai(show)")};
        QTest::newRow("paid-leave list") << QStringLiteral("有休一覧") << QList<bool>{} << -1 << true
                                         << QStringList{QStringLiteral("有休一覧.MsubOutputExcelYuukyuList(show)")};
        QTest::newRow("employee, basic page")
            << QStringLiteral("社員情報") << QList<bool>{} << int(ExcelDispatch::PageOption::ShainKihon) << true
            << QStringList{QStringLiteral("社員情報.MsubOutputExcelShainKihon(show)")};
        QTest::newRow("employee, contact page")
            << QStringLiteral("社員情報") << QList<bool>{} << int(ExcelDispatch::PageOption::ShainRenraku) << false
            << QStringList{QStringLiteral("社員情報.MsubOutputExcelShainRenraku(print)")};
        QTest::newRow("employee, no page") << QStringLiteral("社員情報") << QList<bool>{} << -1 << true
                                           << QStringList{};
        QTest::newRow("company, basic page")
            << QStringLiteral("会社情報設定") << QList<bool>{} << int(ExcelDispatch::PageOption::KaishaKihon) << true
            << QStringList{QStringLiteral("会社情報設定.MsubOutputExcelKaishaKihon(show)")};
        QTest::newRow("company, other page")
            << QStringLiteral("会社情報設定") << QList<bool>{} << -1 << true
            << QStringList{QStringLiteral("会社情報設定.MsubOutputExcelKinmuKankyou(show)")};
        QTest::newRow("any other list") << QStringLiteral("権限一覧") << QList<bool>{} << -1 << false
                                        << QStringList{QStringLiteral("権限一覧.MsubOutputExcel(print)")};
    }
    void dispatch()
    {
        QFETCH(QString, caller);
        QFETCH(QList<bool>, kinds);
        QFETCH(int, option);
        QFETCH(bool, show);
        QFETCH(QStringList, calls);
        ScopedMessages msgs;
        Caller screen(caller);
        if (option >= 0)
            screen.selected << option;
        ExcelShutsuryoku dlg;
        dlg.MfrmCallGamen = &screen;
        dlg.prepareFor(screen);
        for (int i = 0; i < int(kinds.size()); ++i)
            dlg.chkOutputSbt[i]->setChecked(kinds[i]);
        dlg.optOutputHouhou[show ? 0 : 1]->setChecked(true);
        dlg.show();
        QTest::keyClick(&dlg, Qt::Key_F11);
        QCOMPARE(g_calls, calls);
        QCOMPARE(m_created, 0); // the dialog loads no screen of its own
        QVERIFY(msgs.rec.shown.empty());
        QVERIFY(dlg.isVisible()); // stays open for a further output
        // Running again calls the same procedures again.
        g_calls.clear();
        dlg.cmdExecute->click();
        QCOMPARE(g_calls, calls);
        dlg.close();
    }

    // A sibling screen that is not open is loaded for the call and does not stay loaded.
    void siblingLoadedForTheCall()
    {
        QVERIFY(buildExcelReportOn(QStringLiteral("作業表"), ExcelDispatch::Report::Sagyo, false));
        QCOMPARE(g_calls, QStringList{QStringLiteral("作業表.MsubOutputExcelSagyo(print)")});
        QCOMPARE(m_created, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Screens::find(QStringLiteral("作業表")));
        // No such screen: refused, not a crash.
        QVERIFY(!buildExcelReportOn(QStringLiteral("存在しない画面"), ExcelDispatch::Report::Sagyo, false));
    }

    // An open sheet of another kind is used as it is, not loaded again.
    void openScreenIsUsed()
    {
        auto *detail = new Caller(QStringLiteral("勤務表詳細"));
        detail->show();
        QVERIFY(buildExcelReportOn(QStringLiteral("勤務表詳細"), ExcelDispatch::Report::KinmuShosai, true));
        QCOMPARE(g_calls, QStringList{QStringLiteral("勤務表詳細.MsubOutputExcelKinmuShosai(show)")});
        QCOMPARE(m_created, 0);
        QVERIFY(detail->isVisible());
        detail->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A screen that offers no output, or not the report asked for, gets a notice, not a crash.
    void missingReport()
    {
        ScopedMessages msgs;
        Lacking lacking;
        ExcelShutsuryoku dlg;
        dlg.MfrmCallGamen = &lacking;
        dlg.cmdExecute_Click();
        QCOMPARE(int(msgs.rec.shown.size()), 1);
        QCOMPARE(msgs.rec.lastTitle(), QStringLiteral("Excel出力不可"));
        QCOMPARE(msgs.rec.lastText(), QStringLiteral("「権限一覧」のExcel出力はできません。"));

        Refusing refusing;
        ExcelShutsuryoku dlg2;
        dlg2.MfrmCallGamen = &refusing;
        dlg2.prepareFor(refusing);
        dlg2.cmdExecute_Click();
        QCOMPARE(int(msgs.rec.shown.size()), 2);
        QCOMPARE(msgs.rec.lastText(), QStringLiteral("「事由一覧」のExcel出力はできません。"));
    }

    // A source that says done but made no report is not taken for a printed report.
    void nothingProducedIsReported()
    {
        ScopedMessages msgs;
        Silent silent;
        ExcelShutsuryoku dlg;
        dlg.MfrmCallGamen = &silent;
        dlg.prepareFor(silent);
        dlg.optOutputHouhou[1]->setChecked(true);
        dlg.cmdExecute_Click();
        QCOMPARE(int(msgs.rec.shown.size()), 1);
        QCOMPARE(msgs.rec.lastTitle(), QStringLiteral("Excel出力不可"));
        QCOMPARE(msgs.rec.lastText(), QStringLiteral("「所属コード一覧」のExcel出力はできません。"));
    }

    void closeKeys()
    {
        ExcelShutsuryoku dlg;
        dlg.show();
        QTest::keyClick(&dlg, Qt::Key_F12);
        QVERIFY(!dlg.isVisible());
        dlg.show();
        dlg.menuClose()->findChild<QAction *>(QStringLiteral("閉じる"))->trigger();
        QVERIFY(!dlg.isVisible());
    }
};

QTEST_MAIN(TstExcelDialog)
#include "tst_excel_dialog.moc"
