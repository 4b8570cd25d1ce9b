#include "../app/apptest.h"
#include "core/cado.h"
#include "core/gui/clicklabel.h"
#include "core/gui/fields.h"
#include "core/gui/screens.h"
#include "core/haita.h"
#include "core/session.h"
#include "sagyoichiran_fixture.h"
#include "worksheets/gui/sagyoichiran_screen.h"
#include "worksheets/gui/sagyojoho_screen.h"
#include "worksheets/gui/worksheets_screens.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "core/settings.h"
#include "excel/calc/application.h"
#include "excel/calcprobe.h"
#include "excel/cexcel.h"
#include "excel/printdialog.h"
#include <QFile>
#include <QtTest>

using OrgFixture::rows;

static QPushButton *btn(QWidget *w, const char *name)
{
    return w->findChild<QPushButton *>(QString::fromUtf8(name));
}

class TstSagyoJohoScreen : public QObject
{
    Q_OBJECT
    OrgFixture::Case m_case;

    bool open()
    {
        if (!m_case.open())
            return false;
        GintKojinSansho = GintKojinKoushin = 4;
        GintNinGetsuNissu = 20;
        GintJikanHyoji = 0;
        GintKingakuKeta = 1;
        SagyoFixture::threeEmployees();
        OrgFixture::rireki("000001", "10", "A", "a", "2000/01/01");
        OrgFixture::exec(QStringLiteral("insert into 勤務体系一覧 (会社コード, 勤務体系コード, 所定勤務時間) values ('01', '01', 480)"));
        return !QTest::currentTestFailed();
    }

    SagyoIchiranScreen *list()
    {
        auto *s = qobject_cast<SagyoIchiranScreen *>(Screens::open(QStringLiteral("作業一覧"), nullptr));
        if (s)
            static_cast<void>(QTest::qWaitForWindowExposed(s)); // offscreen windows show at once
        return s;
    }

    SagyoJohoScreen *editor()
    {
        auto *e = qobject_cast<SagyoJohoScreen *>(Screens::find(QStringLiteral("作業情報")));
        if (e)
            static_cast<void>(QTest::qWaitForWindowExposed(e)); // offscreen windows show at once
        return e;
    }

    // The editor as the list opens it: on a new job, or on the list's row.
    SagyoJohoScreen *editorFromList(int row = -1)
    {
        SagyoIchiranScreen *l = list();
        if (!l)
            return nullptr;
        if (row < 0) {
            l->cmdNew_Click();
        } else {
            l->selectRow(row);
            l->cmdModify->click();
        }
        return editor();
    }

    // J1 (of the first half of 2010) opened from the list, as 修正 does.
    SagyoJohoScreen *editJ1() { return editorFromList(1); }

    // J1's editor with its section priced 4,000 yen an hour and the half's effort entered as
    // 536,870 hours: budgets of ten digits. Null when the editor did not open.
    SagyoJohoScreen *editJ1AtTheLargestEffort()
    {
        SagyoJohoScreen *e = editJ1();
        if (!e || !QTest::qWaitForWindowActive(e))
            return nullptr;
        e->cmbBuka->setItemData(e->cmbBuka->currentIndex(), 4000.0);
        e->optKousuu[1]->click();
        QLineEdit *hoursField = e->txtToukiYoteiKousuu[1];
        hoursField->setText(QStringLiteral("536870"));
        Q_EMIT hoursField->editingFinished();
        return e;
    }

    // What another user's connection sees: the editor's exclusive-use rows.
    QStringList heldByOthers()
    {
        auto other = TestDb::openAgain(m_case.h);
        ResultTable t;
        const int n = other->GfnclngGetData(QStringLiteral("select キーコード, 使用社員番号 from 排他制御 where 画面 = '作業情報'"), t);
        QStringList out;
        for (int r = 0; r < n; ++r)
            out << t.text(0, r) + u'|' + t.text(1, r);
        return out;
    }

    // Columns of J1 of the first half of 2010 as stored, as numbers.
    QVariantList storedJ1(const QString &columns)
    {
        ResultTable t;
        if (GobjCADO->GfnclngGetData(QStringLiteral("select ") + columns
                                         + QStringLiteral(" from 作業一覧 where 会社コード = '01' and 年度期 = '20100' and 作業番号 = 'J1'"),
                                     t)
            != 1)
            return {};
        QVariantList out;
        for (int f = 0; f <= t.fieldUBound(); ++f)
            out << t(f, 0).toDouble();
        return out;
    }

private slots:
    void initTestCase() { Worksheets::registerScreens(); }
    void init()
    {
        AppTest::init();
        m_case.init();
    }
    void cleanup()
    {
        SagyoJohoScreen::setSagyoListOpener({});
        AppTest::cleanup();
        m_case.cleanup();
    }

    // Opened from the list on J1: its fields, its row held under "20100J1"; moved to the first
    // job, the no-job row, whose number and half cannot change.
    void openAndMove_data() { TestDb::addKinds(); }
    void openAndMove()
    {
        if (!open())
            return;
        SagyoIchiranScreen *l = list();
        QVERIFY(l);
        QVERIFY(l->cmdNew->isEnabled());
        l->selectRow(1);
        QVERIFY(l->cmdModify->isEnabled());
        l->cmdModify->click();
        SagyoJohoScreen *e = editor();
        QVERIFY(e);
        QVERIFY(!l->isVisible());
        QCOMPARE(e->txtSagyoBng->text(), QStringLiteral("J1"));
        QCOMPARE(e->cmbNendo->currentText(), QStringLiteral("2010"));
        QCOMPARE(e->cmbKi->currentText(), QStringLiteral("上"));
        QCOMPARE(e->cmbBuka->currentText(), QStringLiteral("a：a"));
        QCOMPARE(e->lblGetudo[0]->text(), QStringLiteral("4月度"));
        QCOMPARE(e->txtYoteiTime[0]->text(), QStringLiteral("10.0"));
        QCOMPARE(e->lblJsskTime[0]->text(), QStringLiteral("2.0"));
        QCOMPARE(e->lblSumJsskTime->text(), QStringLiteral("2.8"));
        QCOMPARE(heldByOthers(), QStringList({"20100J1|000001"}));
        QVERIFY(!btn(e, "cmdUpdate")->isEnabled());
        e->grab().save(TestDb::tempDir().filePath(QStringLiteral("sagyojoho.png")));

        btn(e, "cmdDataMove_0")->click();
        QCOMPARE(e->txtSagyoBng->text(), QString());
        QCOMPARE(e->txtSagyoName->text(), QStringLiteral("作業番号無し／有休・半有休"));
        QVERIFY(!e->txtSagyoBng->isEnabled());
        QVERIFY(!e->cmbNendo->isEnabled());
        QVERIFY(e->cmbName->isEnabled());
        QCOMPARE(heldByOthers(), QStringList({"20100|000001"}));
        e->close();
        AppTest::flush();
        QVERIFY(l->isVisible());
        QCOMPARE(l->currentRow(), 0);
        QVERIFY(heldByOthers().isEmpty());
    }

    // A job another user has open: every field of the editor is read-only and shows it.
    void heldElsewhereShowsReadOnly_data() { TestDb::addKinds(); }
    void heldElsewhereShowsReadOnly()
    {
        if (!open())
            return;
        const Haita::Holder other{QStringLiteral("01"), QStringLiteral("000002"), QStringLiteral("鈴木　花子")};
        QCOMPARE(Haita::take(*m_case.h.db, other, QStringLiteral("作業情報"), QStringLiteral("20100J1")), QString());
        SagyoJohoScreen *e = editJ1();
        QVERIFY(e);
        QVERIFY(e->windowTitle().endsWith(QStringLiteral("「000002：鈴木　花子」使用中")));
        const QList<QWidget *> boxes = e->findChildren<QWidget *>();
        int fields = 0;
        for (QWidget *w : boxes) {
            if (auto *edit = qobject_cast<QLineEdit *>(w); edit && !qobject_cast<QComboBox *>(edit->parentWidget())) {
                ++fields;
                QVERIFY2(!edit->isEnabled() || (edit->isReadOnly()
                                                && edit->palette().color(QPalette::Base) == edit->palette().color(QPalette::Window)),
                         qPrintable(edit->objectName()));
            } else if (qobject_cast<QComboBox *>(w) || qobject_cast<QRadioButton *>(w)) {
                QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
            }
        }
        QVERIFY(fields >= 19); // number, names, amount, two efforts, three dates, six plans, six budgets
    }

    // A value typed into a field and stored with F11 while the focus stays there is the one
    // stored, as when the field is left first.
    void focusedFieldIsStored_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("column");
        QTest::addColumn<double>("stored");
        for (const char *kind : {"embedded", "server"}) {
            QTest::addRow("%s/当期予定人月", kind) << "txtToukiYoteiKousuu_0" << "1.5" << "当期予定人月" << 1.5;
            QTest::addRow("%s/予定時間", kind) << "txtYoteiTime_0" << "10" << "予定時間1" << 600.0;
            QTest::addRow("%s/予算金額", kind) << "txtYosanKng_0" << "5000" << "予算金額1" << 5000.0;
        }
    }
    void focusedFieldIsStored()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, column);
        QFETCH(double, stored);
        if (!open())
            return;
        SagyoJohoScreen *e = editJ1();
        QVERIFY(e);
        QVERIFY(QTest::qWaitForWindowActive(e));
        auto *f = e->findChild<QLineEdit *>(field);
        QVERIFY(f);
        if (field.startsWith(QStringLiteral("txtToukiYoteiKousuu")))
            e->findChild<QRadioButton *>(QStringLiteral("optKousuu_0"))->click(); // 人月で入力
        QVERIFY(f->isEnabled());
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, typed);
        QTest::keyClick(f, Qt::Key_F11);
        QVERIFY(!btn(e, "cmdUpdate")->isEnabled());
        ResultTable t;
        QCOMPARE(GobjCADO->GfnclngGetData(QStringLiteral("select ") + column
                                              + QStringLiteral(" from 作業一覧 where 会社コード = '01' and 年度期 = '20100' and 作業番号 = 'J1'"),
                                          t),
                 1);
        QCOMPARE(t(0, 0).toDouble(), stored);
    }

    // Another user stores J1 after the list was read: the editor, once it holds the row, shows
    // and keeps what is stored, the actuals still the list's; a save writes no old copy back. A
    // job deleted meanwhile opens read-only, its row not held.
    void storedMeanwhile_data() { TestDb::addKinds(); }
    void storedMeanwhile()
    {
        if (!open())
            return;
        SagyoIchiranScreen *l = list();
        QVERIFY(l);
        {
            auto other = TestDb::openAgain(m_case.h);
            QVERIFY(other->GfncblnExecute(QStringLiteral("update 作業一覧 set 作業名称 = '他者変更', 予定時間1 = 900"
                                                         " where 作業番号 = 'J1' and 年度期 = '20100'"),
                                          true));
        }
        l->selectRow(1);
        l->cmdModify->click();
        SagyoJohoScreen *e = editor();
        QVERIFY(e);
        QCOMPARE(e->txtSagyoName->text(), QStringLiteral("他者変更"));
        QCOMPARE(e->txtYoteiTime[0]->text(), QStringLiteral("15.0"));
        QCOMPARE(e->lblJsskTime[0]->text(), QStringLiteral("2.0"));
        QCOMPARE(e->lblKousuuSa[0]->text(), QStringLiteral("13.0"));
        QVERIFY(!btn(e, "cmdUpdate")->isEnabled());
        e->txtSagyoKana->setText(QStringLiteral("ｾｯｹｲ"));
        btn(e, "cmdUpdate")->click();
        QCOMPARE(rows("select 作業名称, 作業名称ｶﾅ, 予定時間1 from 作業一覧 where 作業番号 = 'J1' and 年度期 = '20100'"),
                 QStringList({"他者変更|ｾｯｹｲ|900"}));
        e->close();
        AppTest::flush();

        l->selectRow(1);
        const QString shown = l->model()->rows().at(1).cells.value(5);
        QCOMPARE(shown, QStringLiteral("J1"));
        {
            auto other = TestDb::openAgain(m_case.h);
            QVERIFY(other->GfncblnExecute(QStringLiteral("delete from 作業一覧 where 作業番号 = 'J1' and 年度期 = '20100'"), true));
        }
        l->cmdModify->click();
        e = editor();
        QVERIFY(e);
        QVERIFY(e->txtSagyoName->isReadOnly());
        QVERIFY(!btn(e, "cmdUpdate")->isEnabled());
        QVERIFY(heldByOthers().isEmpty());
    }

    // The Excel buttons of the list and of the editor print their workbooks: the list's count,
    // the job's number and its half-year table's first month; each a PDF, and no spreadsheet
    // process left once the kept instance ends.
    void excelPrints_data() { TestDb::addKinds(); }
    void excelPrints()
    {
        if (!open())
            return;
        Settings::setProgramFolder(QStringLiteral(KORVANI_TEST_PROGRAM_DIR));
        CExcel::setHeadlessShow(true);
        SagyoIchiranScreen *l = list();
        QVERIFY(l);
        QStringList seen;
        CExcel::setReleaseHook([&seen](Calc::Application &app, bool) {
            for (const char *c : {"F3", "B13", "B22"})
                seen << app.range(QString::fromLatin1(c)).text();
        });
        const QString listPdf = TestDb::tempDir().filePath(QStringLiteral("sagyolist.pdf"));
        QFile::remove(listPdf);
        Calc::setPrintToFile(listPdf);
        QVERIFY(printThroughDialog([&] { btn(l, "cmdExcel")->click(); }));
        QVERIFY(CalcProbe::isPdf(listPdf));
        QCOMPARE(seen.value(0), l->lblSagyoNum->text());
        l->selectRow(1);
        l->cmdModify->click();
        SagyoJohoScreen *e = editor();
        QVERIFY(e);
        seen.clear();
        const QString jobPdf = TestDb::tempDir().filePath(QStringLiteral("sagyojoho.pdf"));
        QFile::remove(jobPdf);
        Calc::setPrintToFile(jobPdf);
        QVERIFY(printThroughDialog([&] { e->cmdExcel->click(); }));
        CExcel::setReleaseHook({});
        Calc::setPrintToFile(QString());
        QVERIFY(CalcProbe::isPdf(jobPdf));
        QCOMPARE(seen.value(1), QStringLiteral("J1"));
        QCOMPARE(seen.value(2), QStringLiteral("4月度"));
        e->close();
        AppTest::flush();
        CExcel::endWarmInstance();
        QVERIFY(CalcProbe::ourProcesses().isEmpty());
    }

    // At 4,000 yen an hour the field's largest effort would price a budget past what an amount
    // holds: refused with a message, the plan as it was; an effort whose budget fits is taken.
    void effortBeyondTheBudgetRefused()
    {
        if (!open())
            return;
        SagyoJohoScreen *e = editorFromList();
        QVERIFY(e);
        e->cmbBuka->setItemData(e->cmbBuka->currentIndex(), 4000.0);
        e->optKousuu[1]->setChecked(true);
        QLineEdit *hoursField = e->txtToukiYoteiKousuu[1];
        m_case.msg->rec.clear();
        hoursField->setText(QStringLiteral("999999.9"));
        Q_EMIT hoursField->editingFinished();
        QCOMPARE(m_case.msg->rec.lastTitle(), QStringLiteral("予算金額超過"));
        QCOMPARE(hoursField->text(), QStringLiteral("0.0"));
        QCOMPARE(e->txtYoteiTime[5]->text(), QStringLiteral("0.0"));
        m_case.msg->rec.clear();
        hoursField->setText(QStringLiteral("536000"));
        Q_EMIT hoursField->editingFinished();
        QVERIFY2(m_case.msg->rec.shown.empty(), qPrintable(m_case.msg->rec.lastText()));
        QCOMPARE(e->txtYoteiTime[5]->text(), QStringLiteral("536,000.0"));
        QCOMPARE(e->lblSumYosanKng->text(), QStringLiteral("2,144,000,000"));
        m_case.msg->rec.setNextAnswer(MsgBox::AnsNo); // not kept
        e->close();
        AppTest::flush();
    }

    // A budget typed to the field's nine digits, or priced past them from the effort (536,870 h
    // at 4,000 yen, in single precision 2,147,480,064), is shown and stored whole, the field left
    // by Tab, Return or a click into another field.
    void budgetsShownAndStoredWhole_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("typed"); // empty: the effort's budget, the field only visited
        QTest::addColumn<int>("leave");     // 0 Tab, 1 Return, 2 a click
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("stored");
        const char *const leaves[] = {"Tab", "Return", "click"};
        for (const char *kind : {"embedded", "server"})
            for (int l = 0; l < 3; ++l) {
                QTest::addRow("%s/8 digits/%s", kind, leaves[l]) << 0 << "12345678" << l << "12,345,678" << 12345678.0;
                QTest::addRow("%s/9 digits/%s", kind, leaves[l]) << 1 << "123456789" << l << "123,456,789" << 123456789.0;
                QTest::addRow("%s/a tenth typed is refused/%s", kind, leaves[l])
                    << 2 << "1234567890" << l << "123,456,789" << 123456789.0;
                QTest::addRow("%s/10 digits priced/%s", kind, leaves[l]) << 5 << "" << l << "2,147,480,064" << 2147480064.0;
            }
    }
    void budgetsShownAndStoredWhole()
    {
        QFETCH(int, month);
        QFETCH(QString, typed);
        QFETCH(int, leave);
        QFETCH(QString, shown);
        QFETCH(double, stored);
        if (!open())
            return;
        SagyoJohoScreen *e = editJ1AtTheLargestEffort();
        QVERIFY(e);
        QCOMPARE(e->txtYosanKng[5]->text(), QStringLiteral("2,147,480,064"));
        QLineEdit *f = e->txtYosanKng[size_t(month)];
        QLineEdit *next = e->txtYosanKng[size_t(month == 5 ? 4 : month + 1)];
        QTest::mouseClick(f, Qt::LeftButton);
        QVERIFY(f->hasFocus());
        if (!typed.isEmpty()) {
            f->selectAll();
            QTest::keyClicks(f, typed);
        }
        if (leave == 0)
            QTest::keyClick(f, Qt::Key_Tab);
        else if (leave == 1)
            QTest::keyClick(f, Qt::Key_Return);
        else
            QTest::mouseClick(next, Qt::LeftButton);
        QVERIFY(!f->hasFocus());
        QCOMPARE(f->text(), shown);
        QTest::mouseClick(f, Qt::LeftButton);
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(f->text(), shown);
        btn(e, "cmdUpdate")->click();
        QVERIFY2(m_case.msg->rec.shown.empty(), qPrintable(m_case.msg->rec.lastText()));
        QCOMPARE(storedJ1(QStringLiteral("予算金額%1").arg(month + 1)), QVariantList({stored}));
    }

    // The effort's budget fits at 4,000 yen an hour; the section then priced at 99,999 yen, moving
    // 100 hours into the first month would price the last month past what an amount holds:
    // refused with the cap's message, the plan and its budgets as they were.
    void budgetBeyondTheCapAfterAChangeOfUnit_data() { TestDb::addKinds(); }
    void budgetBeyondTheCapAfterAChangeOfUnit()
    {
        if (!open())
            return;
        SagyoJohoScreen *e = editJ1AtTheLargestEffort();
        QVERIFY(e);
        btn(e, "cmdUpdate")->click();
        e->cmbBuka->setItemData(e->cmbBuka->currentIndex(), 99999.0);
        m_case.msg->rec.clear();
        QLineEdit *first = e->txtYoteiTime[0];
        QTest::mouseClick(first, Qt::LeftButton);
        first->selectAll();
        QTest::keyClicks(first, QStringLiteral("100"));
        QTest::keyClick(first, Qt::Key_Tab);
        QCOMPARE(m_case.msg->rec.lastText(),
                 QStringLiteral("予定工数から計算した予算金額が大きすぎます。当期予定工数を小さくして下さい。"));
        QCOMPARE(m_case.msg->rec.lastTitle(), QStringLiteral("予算金額超過"));
        QCOMPARE(first->text(), QStringLiteral("0.0"));
        QCOMPARE(e->txtYoteiTime[5]->text(), QStringLiteral("536,870.0"));
        QCOMPARE(e->txtYosanKng[5]->text(), QStringLiteral("2,147,480,064"));
        QCOMPARE(e->lblSumYosanKng->text(), QStringLiteral("2,147,480,064"));
        QCOMPARE(storedJ1(QStringLiteral("予定時間1, 予定時間6, 予算金額6")), QVariantList({0.0, 32212200.0, 2147480064.0}));
        m_case.msg->rec.setNextAnswer(MsgBox::AnsNo); // the typing is not kept
        e->close();
        AppTest::flush();
    }

    // Shown, the job's workbook names its sheet after today, not after the job number.
    void excelSheetIsToday()
    {
        if (!open())
            return;
        Settings::setProgramFolder(QStringLiteral(KORVANI_TEST_PROGRAM_DIR));
        CExcel::setHeadlessShow(true);
        const QDate saved = GdatSysDate;
        GdatSysDate = QDate(2026, 11, 30);
        SagyoJohoScreen *e = editorFromList(1);
        QVERIFY(e);
        QString sheet;
        CExcel::setReleaseHook([&sheet](Calc::Application &app, bool) { sheet = app.activeSheet().name(); });
        QVERIFY(outputThroughDialog([&] { e->cmdExcel->click(); }, true));
        CExcel::setReleaseHook({});
        GdatSysDate = saved;
        QCOMPARE(sheet, QStringLiteral("2026年11月30日"));
        e->close();
        AppTest::flush();
        QVERIFY(CalcProbe::ourProcesses().isEmpty());
    }

    // A new job in the list's half and unit with today's start; its first save holds it under
    // "20100J8"; "next" starts another new job; a renumbering save holds the new key.
    void newJobNextAndRenumber_data() { TestDb::addKinds(); }
    void newJobNextAndRenumber()
    {
        if (!open())
            return;
        SagyoIchiranScreen *l = list();
        QVERIFY(l);
        l->cmdNew_Click();
        SagyoJohoScreen *e = editor();
        QVERIFY(e);
        QCOMPARE(e->cmbNendo->currentText(), QStringLiteral("2010"));
        QCOMPARE(e->cmbKi->currentText(), QStringLiteral("上"));
        QCOMPARE(e->cmbJigyosho->currentText(), QStringLiteral("10：本社"));
        QCOMPARE(e->cmbBuka->currentText(), QStringLiteral("a：a"));
        QCOMPARE(e->txtDate[0]->text(), QStringLiteral("2010/04/15"));
        QVERIFY(e->optKousuu[0]->isChecked());
        QVERIFY(!btn(e, "cmdDataMove_2")->isEnabled());
        e->txtSagyoBng->setText(QStringLiteral("J8"));
        e->txtSagyoName->setText(QStringLiteral("新規作業"));
        e->txtToukiYoteiKousuu[0]->setText(QStringLiteral("1.5"));
        Q_EMIT e->txtToukiYoteiKousuu[0]->editingFinished();
        QCOMPARE(e->txtYoteiTime[5]->text(), QStringLiteral("240.0"));
        QCOMPARE(e->txtYoteiTime[0]->text(), QStringLiteral("0.0"));
        QCOMPARE(e->txtToukiYoteiKousuu[1]->text(), QStringLiteral("240.0"));
        btn(e, "cmdUpdate")->click();
        QCOMPARE(rows("select 作業番号, 予定時間6, 当期予定時間 from 作業一覧 where 作業番号 = 'J8'"),
                 QStringList({"J8|14400|14400"}));
        QCOMPARE(heldByOthers(), QStringList({"20100J8|000001"}));
        QVERIFY(btn(e, "cmdDataMove_2")->isEnabled());

        btn(e, "cmdDataMove_2")->click(); // next: another new job
        QCOMPARE(e->txtSagyoBng->text(), QString());
        QCOMPARE(e->txtYoteiTime[5]->text(), QStringLiteral("0.0"));
        QCOMPARE(e->txtDate[0]->text(), QStringLiteral("2010/04/15"));
        e->close();
        AppTest::flush();

        const int j8 = [&] {
            for (int i = 0; i < GtypSagyo.size(); ++i)
                if (GtypSagyo.at(i).作業番号 == QStringLiteral("J8"))
                    return i;
            return -1;
        }();
        QVERIFY(j8 >= 0);
        QVERIFY(l->isVisible());
        l->selectRow(j8);
        QCOMPARE(l->MlngSagyoSelIdx, j8);
        QVERIFY(l->cmdModify->isEnabled());
        l->cmdModify->click();
        e = editor();
        QVERIFY(e);
        e->txtSagyoBng->setText(QStringLiteral("J8X"));
        btn(e, "cmdUpdate")->click();
        QCOMPARE(rows("select count(*) from 作業一覧 where 作業番号 = 'J8X'"), QStringList({"1"}));
        QCOMPARE(heldByOthers(), QStringList({"20100J8X|000001"}));
    }

    // A section-scope user finds the unit locked; the save refuses a unit he may not update.
    void sectionScopeKeepsTheSection_data() { TestDb::addKinds(); }
    void sectionScopeKeepsTheSection()
    {
        if (!open())
            return;
        GintKojinKoushin = 1;
        GstrJigyoshoCd = QStringLiteral("10"), GstrBumonCd = QStringLiteral("A"), GstrBukaCd = QStringLiteral("a");
        SagyoJohoScreen *e = editJ1();
        QVERIFY(e);
        QVERIFY(!e->cmbBuka->isEnabled());
        QVERIFY(!e->cmbBumon->isEnabled());
        QVERIFY(e->txtSagyoName->isEnabled());
    }

    // The person in charge stays after a section change when the new section's list holds him;
    // otherwise he is cleared, so that the record holds what the screen shows.
    void responsibleAfterASectionChange_data() { TestDb::addKinds(); }
    void responsibleAfterASectionChange()
    {
        if (!open())
            return;
        OrgFixture::exec(QStringLiteral("insert into 社員一覧 (会社コード, 社員番号, 名字, 名前) values ('01', 'E1', '佐藤', '一'),"
                                        " ('01', 'E2', '鈴木', '二')"));
        SagyoIchiranScreen *l = list();
        QVERIFY(l);
        l->cmdNew_Click();
        SagyoJohoScreen *e = editor();
        QVERIFY(e);
        const auto choose = [](QComboBox *c, const QString &code) {
            for (int i = 0; i < c->count(); ++i)
                if (c->itemText(i).startsWith(code + QStringLiteral("：")))
                    c->setCurrentIndex(i);
        };
        choose(e->cmbName, QStringLiteral("E2")); // E2 was in 10/A/a until 2010/06/30, then 10/B/b
        choose(e->cmbBumon, QStringLiteral("B"));
        choose(e->cmbBuka, QStringLiteral("b"));
        QCOMPARE(e->cmbName->currentText(), QStringLiteral("E2：鈴木　二"));
        choose(e->cmbName, QStringLiteral("E2"));
        choose(e->cmbBumon, QStringLiteral("A"));
        choose(e->cmbBuka, QStringLiteral("a"));
        choose(e->cmbName, QStringLiteral("E1"));
        choose(e->cmbBumon, QStringLiteral("B"));
        choose(e->cmbBuka, QStringLiteral("b"));
        QCOMPARE(e->cmbName->currentText(), QString());
        e->txtSagyoBng->setText(QStringLiteral("J9"));
        e->txtSagyoName->setText(QStringLiteral("移管"));
        QVERIFY(btn(e, "cmdUpdate")->isEnabled());
        btn(e, "cmdUpdate")->click();
        QCOMPARE(rows("select 部課コード, 作業責任者 from 作業一覧 where 作業番号 = 'J9'"), QStringList({"b|"}));
    }

    // An office set up in the second half of 2010 is chosen there; moved to the first half, which
    // does not offer it, the office combo is left without a selection and the record keeps the
    // code (the second half shows the office again); a save there reports the empty combo.
    void halfWithoutTheOfficeLeavesItUnchosen_data() { TestDb::addKinds(); }
    void halfWithoutTheOfficeLeavesItUnchosen()
    {
        if (!open())
            return;
        OrgFixture::office("20", "支社", "ｼｼｬ", "2010/10/01");
        SagyoJohoScreen *e = editorFromList();
        QVERIFY(e);
        QCOMPARE(e->cmbKi->currentText(), QStringLiteral("上"));
        e->cmbKi->setCurrentIndex(1); // 下
        const int office = e->cmbJigyosho->findText(QStringLiteral("20：支社"));
        QVERIFY(office >= 0);
        e->cmbJigyosho->setCurrentIndex(office);
        e->cmbKi->setCurrentIndex(0); // 上
        QCOMPARE(e->cmbJigyosho->currentIndex(), -1);
        QCOMPARE(e->cmbJigyosho->findText(QStringLiteral("20：支社")), -1);
        e->cmbKi->setCurrentIndex(1); // 下
        QCOMPARE(e->cmbJigyosho->currentText(), QStringLiteral("20：支社"));
        e->cmbKi->setCurrentIndex(0); // 上
        QCOMPARE(e->cmbJigyosho->currentIndex(), -1);
        e->txtSagyoBng->setText(QStringLiteral("J9"));
        e->txtSagyoName->setText(QStringLiteral("支社作業"));
        m_case.msg->rec.clear();
        btn(e, "cmdUpdate")->click();
        QCOMPARE(m_case.msg->rec.lastText(), QStringLiteral("事業所が未入力です。"));
        QCOMPARE(m_case.msg->rec.lastTitle(), QStringLiteral("事業所未入力"));
        QCOMPARE(rows("select count(*) from 作業一覧 where 作業番号 = 'J9'"), QStringList({"0"}));
        m_case.msg->rec.setNextAnswer(MsgBox::AnsNo); // not kept
        e->close();
        AppTest::flush();
    }

    // A refresh of the shown job (the work sheet or the unit prices changed the list) asks before
    // it drops unsaved edits.
    void refreshAsksFirst_data() { TestDb::addKinds(); }
    void refreshAsksFirst()
    {
        if (!open())
            return;
        SagyoIchiranScreen *l = list();
        QVERIFY(l);
        l->selectRow(1);
        l->cmdModify->click();
        SagyoJohoScreen *e = editor();
        QVERIFY(e);
        e->txtSagyoName->setText(QStringLiteral("未保存"));
        m_case.msg->rec.setNextAnswer(MsgBox::AnsNo);
        l->cmbBuka_Click();
        e->MsubSetCurSagyoJoho();
        QCOMPARE(m_case.msg->rec.lastTitle(), QStringLiteral("更新確認"));
        QCOMPARE(e->txtSagyoName->text(), QStringLiteral("設計"));
        QVERIFY(!btn(e, "cmdUpdate")->isEnabled());
    }

    // A month head asks to store a changed job, then asks for the work-sheet list of that month:
    // all units and the job ticked; for the no-job row its own unit and both of its items.
    void monthHead_data() { TestDb::addKinds(); }
    void monthHead()
    {
        if (!open())
            return;
        QList<SagyoListRequest> asked;
        SagyoJohoScreen::setSagyoListOpener([&asked](Screen *, const SagyoListRequest &r) { asked << r; });
        SagyoJohoScreen *e = editJ1();
        QVERIFY(e);
        e->txtSagyoName->setText(QStringLiteral("設計変更"));
        QVERIFY(btn(e, "cmdUpdate")->isEnabled());
        m_case.msg->rec.setNextAnswer(MsgBox::AnsNo);
        e->lblGetudo_Click(1);
        QVERIFY(asked.isEmpty());
        m_case.msg->rec.setNextAnswer(MsgBox::AnsYes);
        e->lblGetudo_Click(1);
        QCOMPARE(m_case.msg->rec.lastTitle(), QStringLiteral("更新確認"));
        QCOMPARE(rows("select 作業名称 from 作業一覧 where 作業番号 = 'J1' and 年度期 = '20100'"), QStringList({"設計変更"}));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).nengetsudo, QStringLiteral("2010 5"));
        QCOMPARE(asked.at(0).jigyoshoCd + asked.at(0).bumonCd + asked.at(0).bukaCd, QString());
        QCOMPARE(asked.at(0).items, QStringList({"J1：設計変更"}));

        btn(e, "cmdDataMove_0")->click();
        e->lblGetudo_Click(0);
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(1).nengetsudo, QStringLiteral("2010 4"));
        QCOMPARE(asked.at(1).jigyoshoCd + asked.at(1).bumonCd + asked.at(1).bukaCd, QStringLiteral("10Aa"));
        QCOMPARE(asked.at(1).items, QStringList({"作業番号無し", "有休・半有休"}));
    }
};

QTEST_MAIN(TstSagyoJohoScreen)
#include "tst_sagyojoho_screen.moc"
