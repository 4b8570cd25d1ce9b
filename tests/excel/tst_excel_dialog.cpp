// The output dialog: its initial state, each caller's preparation, and the dispatch of 実行 to
// the calling screen's output procedures (recorded by stand-in screens; no report is made).
#include "core/gui/screens.h"
#include "core/msgbox.h"
#include "excel/gui/excelshutsuryoku.h"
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

// A screen with every output procedure the dialog may call.
class Caller : public Screen
{
    Q_OBJECT
public:
    explicit Caller(const QString &name) : Screen(name) {}
    QRadioButton *addOption(const QString &base, int index, bool checked)
    {
        auto *o = new QRadioButton(this);
        o->setObjectName(GfncstrArrayName(base, index));
        o->setAutoExclusive(false);
        o->setChecked(checked);
        return o;
    }
    Q_INVOKABLE void MsubOutputExcelKinmu(bool show) { log(u"MsubOutputExcelKinmu", show); }
    Q_INVOKABLE void MsubOutputExcelKinmuShosai(bool show) { log(u"MsubOutputExcelKinmuShosai", show); }
    Q_INVOKABLE void MsubOutputExcelSagyo(bool show) { log(u"MsubOutputExcelSagyo", show); }
    Q_INVOKABLE void MsubOutputExcelYuukyuList(bool show) { log(u"MsubOutputExcelYuukyuList", show); }
    Q_INVOKABLE void MsubOutputExcelShainKihon(bool show) { log(u"MsubOutputExcelShainKihon", show); }
    Q_INVOKABLE void MsubOutputExcelShainRenraku(bool show) { log(u"MsubOutputExcelShainRenraku", show); }
    Q_INVOKABLE void MsubOutputExcelKaishaKihon(bool show) { log(u"MsubOutputExcelKaishaKihon", show); }
    Q_INVOKABLE void MsubOutputExcelKinmuKankyou(bool show) { log(u"MsubOutputExcelKinmuKankyou", show); }
    Q_INVOKABLE void MsubOutputExcel(bool show) { log(u"MsubOutputExcel", show); }

private:
    void log(QStringView procedure, bool show)
    {
        g_calls << QStringLiteral("%1.%2(%3)").arg(screenName(), procedure, show ? u"show" : u"print");
    }
};

// A screen that offers Excel output under no procedure the dialog knows.
class Lacking : public Screen
{
    Q_OBJECT
public:
    Lacking() : Screen(QStringLiteral("権限一覧")) {}
};

} // namespace

class TstExcelDialog : public QObject
{
    Q_OBJECT

    int m_created = 0;

private slots:
    void initTestCase()
    {
        // The other timesheet kinds' screens are loaded for the call when they are not open.
        for (const QString name : {QStringLiteral("勤務表詳細"), QStringLiteral("作業表")})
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
        QVERIFY(dlg.cmdClose->text().isEmpty());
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
        dlg.MsubPrepareFor(caller);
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
        QTest::addColumn<QString>("option"); // a page option of the caller selected, or empty
        QTest::addColumn<bool>("show");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("created");
        QTest::newRow("timesheet, all kinds, print")
            << QStringLiteral("勤務表") << QList<bool>{true, true, true} << QString() << false
            << QStringList{QStringLiteral("勤務表.MsubOutputExcelKinmu(print)"),
                           QStringLiteral("勤務表詳細.MsubOutputExcelKinmuShosai(print)"),
                           QStringLiteral("作業表.MsubOutputExcelSagyo(print)")}
            << 2;
        QTest::newRow("timesheet, no kind") << QStringLiteral("勤務表") << QList<bool>{false, false, false} << QString()
                                            << true << QStringList{} << 0;
        QTest::newRow("detailed sheet itself")
            << QStringLiteral("勤務表詳細") << QList<bool>{false, true, false} << QString() << true
            << QStringList{QStringLiteral("勤務表詳細.MsubOutputExcelKinmuShosai(show)")} << 0;
        QTest::newRow("paid-leave list") << QStringLiteral("有休一覧") << QList<bool>{} << QString() << true
                                         << QStringList{QStringLiteral("有休一覧.MsubOutputExcelYuukyuList(show)")} << 0;
        QTest::newRow("employee, basic page")
            << QStringLiteral("社員情報") << QList<bool>{} << QStringLiteral("optShainJoho_0") << true
            << QStringList{QStringLiteral("社員情報.MsubOutputExcelShainKihon(show)")} << 0;
        QTest::newRow("employee, contact page")
            << QStringLiteral("社員情報") << QList<bool>{} << QStringLiteral("optShainJoho_1") << false
            << QStringList{QStringLiteral("社員情報.MsubOutputExcelShainRenraku(print)")} << 0;
        QTest::newRow("employee, no page") << QStringLiteral("社員情報") << QList<bool>{} << QString() << true
                                           << QStringList{} << 0;
        QTest::newRow("company, basic page")
            << QStringLiteral("会社情報設定") << QList<bool>{} << QStringLiteral("optKaishaJoho_0") << true
            << QStringList{QStringLiteral("会社情報設定.MsubOutputExcelKaishaKihon(show)")} << 0;
        QTest::newRow("company, other page")
            << QStringLiteral("会社情報設定") << QList<bool>{} << QString() << true
            << QStringList{QStringLiteral("会社情報設定.MsubOutputExcelKinmuKankyou(show)")} << 0;
        QTest::newRow("any other list") << QStringLiteral("権限一覧") << QList<bool>{} << QString() << false
                                        << QStringList{QStringLiteral("権限一覧.MsubOutputExcel(print)")} << 0;
    }
    void dispatch()
    {
        QFETCH(QString, caller);
        QFETCH(QList<bool>, kinds);
        QFETCH(QString, option);
        QFETCH(bool, show);
        QFETCH(QStringList, calls);
        QFETCH(int, created);
        ScopedMessages msgs;
        Caller screen(caller);
        if (!option.isEmpty()) {
            const int sep = int(option.lastIndexOf(u'_'));
            screen.addOption(option.left(sep), option.mid(sep + 1).toInt(), true);
            screen.addOption(option.left(sep), 1 - option.mid(sep + 1).toInt(), false);
        }
        ExcelShutsuryoku dlg;
        dlg.MfrmCallGamen = &screen;
        dlg.MsubPrepareFor(caller);
        for (int i = 0; i < int(kinds.size()); ++i)
            dlg.chkOutputSbt[i]->setChecked(kinds[i]);
        dlg.optOutputHouhou[show ? 0 : 1]->setChecked(true);
        dlg.show();
        QTest::keyClick(&dlg, Qt::Key_F11);
        QCOMPARE(g_calls, calls);
        QCOMPARE(m_created, created);
        QVERIFY(msgs.rec.shown.empty());
        QVERIFY(dlg.isVisible()); // stays open for a further output
        // Screens loaded only for the call do not stay loaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Screens::find(QStringLiteral("作業表")));
        // Running again calls the same procedures again.
        g_calls.clear();
        dlg.cmdExecute->click();
        QCOMPARE(g_calls, calls);
        dlg.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // An open sheet of another kind is used as it is, not loaded again.
    void openScreenIsUsed()
    {
        Caller timesheet(QStringLiteral("勤務表"));
        auto *detail = new Caller(QStringLiteral("勤務表詳細"));
        detail->show();
        ExcelShutsuryoku dlg;
        dlg.MfrmCallGamen = &timesheet;
        dlg.MsubPrepareFor(timesheet.screenName());
        dlg.chkOutputSbt[1]->setChecked(true);
        dlg.cmdExecute_Click();
        QCOMPARE(g_calls, (QStringList{QStringLiteral("勤務表.MsubOutputExcelKinmu(show)"),
                                       QStringLiteral("勤務表詳細.MsubOutputExcelKinmuShosai(show)")}));
        QCOMPARE(m_created, 0);
        QVERIFY(detail->isVisible());
        detail->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A screen without the procedure (or one no library offers) gets a notice, not a crash.
    void missingProcedure()
    {
        ScopedMessages msgs;
        Lacking screen;
        ExcelShutsuryoku dlg;
        dlg.MfrmCallGamen = &screen;
        dlg.MsubPrepareFor(screen.screenName());
        dlg.cmdExecute_Click();
        QCOMPARE(int(msgs.rec.shown.size()), 1);
        QCOMPARE(msgs.rec.lastTitle(), QStringLiteral("Excel出力不可"));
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
