#include "core/gui/combos.h"
#include "core/gui/fields.h"
#include "core/gui/listgrid.h"
#include "core/gui/screens.h"
#include "core/haita.h"
#include "organisation/gui/kaishajoho.h"
#include "organisation/gui/organisation_screens.h"
#include "organisation/gui/sakujokakunin.h"
#include "storage/failing.h"
#include "rules/gui/kinmutaikeijoho.h"
#include "rules/gui/rules_screens.h"
#include "rules/kinmu_session.h"
#include "timesheet/kinmuhyo_fixture.h"
#include "core/input.h"
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include "core/settings.h"
#include "excel/calc/application.h"
#include "excel/calcprobe.h"
#include "excel/cexcel.h"
#include "excel/printdialog.h"
#include <QFile>
#include <QtTest>

// The company settings screen: its lock, its store and what follows it, and its two lists.

using namespace KinmuFixture;

namespace {
const Haita::Holder kOther{QStringLiteral("01"), QStringLiteral("000002"), QStringLiteral("鈴木　花子")};

void exec(const QString &sql, const QVariantList &params = {})
{
    QVERIFY2(GobjCADO->GfncblnExecute(sql, params, false), qPrintable(GobjCADO->lastErrorText()));
}
QString cell(const ListGrid *g, int r, int c) { return g->model()->index(r, c).data().toString(); }
} // namespace

class TstKaishaScreen : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;
    std::unique_ptr<ScopedMessages> m_msg;
    QPointer<KaishaJoho> m_s;

    MsgBox::Recorder &rec() { return m_msg->rec; }
    KaishaJoho *openScreen()
    {
        m_s = new KaishaJoho;
        m_s->show();
        return m_s;
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        Rules::registerScreens();
    }
    void init()
    {
        // A row skipped in init() ran no cleanup: its seam goes before the next one is put up.
        m_msg.reset();
        m_msg = std::make_unique<ScopedMessages>();
        m_h = open(TestDb::currentKind());
        if (m_h.db) {
            exec(QStringLiteral("update 会社一覧 set 会社名称ｶﾅ = 'ﾔﾏﾀﾞｼｮｳｼﾞ' where 会社コード = '01'"));
            QVERIFY(GsubGetKaisha());
            GblnMasterKoushin = true;
        }
    }
    void cleanup()
    {
        if (m_s) {
            if (m_s->cmdUpdate->isEnabled())
                rec().setNextAnswer(MsgBox::AnsNo);
            m_s->close();
        }
        delete m_s;
        for (Screen *s : Screens::loaded())
            delete s;
        GblnKaishaShinki = false;
        KinmuFixture::cleanup();
        m_h = {};
        m_msg.reset();
    }

    // Opened: page 0, the settings shown, the code fixed, nothing to store; the row is held and
    // given back, with the new-company mode, when the screen closes.
    void opensAndCloses()
    {
        if (!m_h.db)
            return;
        GblnKaishaShinki = true;
        KaishaJoho *s = openScreen();
        QCOMPARE(s->page(), 0);
        QVERIFY(s->findChild<QWidget *>(QStringLiteral("fraKihon"))->isVisible());
        QVERIFY(!s->findChild<QWidget *>(QStringLiteral("fraKinmu"))->isVisible());
        QCOMPARE(s->txtKaishaCd->text(), QStringLiteral("01"));
        QVERIFY(s->txtKaishaCd->isReadOnly());
        QCOMPARE(s->txtKaishaName->text(), QStringLiteral("山田商事"));
        QCOMPARE(s->cmbSimeDay->currentText(), QStringLiteral("20"));
        QCOMPARE(s->cmbSagyo->currentText(), QStringLiteral("30"));
        QCOMPARE(s->cmbKngKeta->currentText(), QStringLiteral("小数点以下"));
        QVERIFY(s->optTime[0]->isChecked());
        QVERIFY(!s->cmdUpdate->isEnabled());
        QCOMPARE(s->lblHonshaSitenNum->text(), QStringLiteral("1"));
        QCOMPARE(cell(s->fxgHonshaSiten, 0, 0), QStringLiteral("01"));
        QCOMPARE(cell(s->fxgHonshaSiten, 1, 0), QStringLiteral("＜新規＞"));
        QCOMPARE(count(*GobjCADO, QStringLiteral("select count(*) from 排他制御 where 画面 = '会社情報設定'")), 1);
        s->close();
        QTRY_VERIFY(!m_s);
        QCOMPARE(count(*GobjCADO, QStringLiteral("select count(*) from 排他制御 where 画面 = '会社情報設定'")), 0);
        QVERIFY(!GblnKaishaShinki);
    }

    // Another holder: the caption says so, nothing can be stored, deletions are refused.
    void heldByAnother()
    {
        if (!m_h.db)
            return;
        QVERIFY(Haita::take(*m_h.db, kOther, QStringLiteral("会社情報設定"), QStringLiteral("01")).isEmpty());
        KaishaJoho *s = openScreen();
        QVERIFY(s->windowTitle().endsWith(QStringLiteral("会社情報設定　「000002：鈴木　花子」使用中")));
        QVERIFY(!s->MblnUpdKaisha);
        s->optTime[1]->click();
        QVERIFY(!s->cmdUpdate->isEnabled());
        s->showPage(1);
        s->fxgKinmuTaikei->selectRow(0);
        s->cmdKinmuTaikeiDelete->click();
        QCOMPARE(rec().lastText(), QStringLiteral("「000002：鈴木　花子」が使用中のため削除できません。"));
    }

    // The hour display chosen is stored, the session shows hours with it and an open timesheet
    // is told to redraw.
    void storeHourDisplay_data() { TestDb::addKinds(); }
    void storeHourDisplay()
    {
        if (!m_h.db)
            return;
        QObject sheet;
        int redraws = 0;
        connect(&KinmuSessionNotice::instance(), &KinmuSessionNotice::monthRecomputed, &sheet, [&] { ++redraws; });
        KaishaJoho *s = openScreen();
        s->showPage(1);
        s->optTime[1]->click();
        QVERIFY(s->cmdUpdate->isEnabled());
        QTest::keyClick(s, Qt::Key_F11);
        QVERIFY(!s->cmdUpdate->isEnabled());
        QCOMPARE(GfncstrMinToHour(510, false), QStringLiteral("8.50"));
        QCOMPARE(redraws, 1);
    }

    // Another user stored the settings after this login: the screen shows what he stored, and a
    // save of another setting keeps it.
    void anotherUsersSaveIsKept_data() { TestDb::addKinds(); }
    void anotherUsersSaveIsKept()
    {
        if (!m_h.db)
            return;
        std::unique_ptr<CADO> other = TestDb::openAgain(m_h);
        QVERIFY(other->GfncblnExecute(QStringLiteral("update 会社一覧 set 会社名称 = '他者変更' where 会社コード = '01'"), {}, false));
        KaishaJoho *s = openScreen();
        QCOMPARE(s->txtKaishaName->text(), QStringLiteral("他者変更"));
        s->showPage(1);
        s->optTime[1]->click();
        QVERIFY(s->saveRecord());
        QCOMPARE(count(*GobjCADO, QStringLiteral("select count(*) from 会社一覧 where 会社コード = '01'"
                                                 " and 会社名称 = '他者変更' and 時間表示 = 1")),
                 1);
    }

    // A paste into 会社名称 is stored as the field shows it, or refused with its message: a tab,
    // U+0001 or a second line are refused, 41 full-width characters keep the 40 bytes that fit.
    void pastedNameStoredAsShown_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        const QString bad = QStringLiteral("会社名称に使用できない文字が含まれています。");
        for (const char *kind : {"embedded", "server"}) {
            QTest::addRow("%s/a tab", kind) << "山田\t商事" << "山田商事" << bad;
            QTest::addRow("%s/U+0001", kind) << QStringLiteral("山田\u0001商事") << "山田商事" << bad;
            QTest::addRow("%s/two lines", kind) << "山田\n商事" << "山田商事" << "会社名称に複数行の文字列は貼り付けられません。";
            QTest::addRow("%s/41 full-width characters", kind)
                << QString(41, QChar(u'商')) << QString(20, QChar(u'商')) << "会社名称が40バイトを超えています。";
            QTest::addRow("%s/a name that fits", kind) << "山田商会" << "山田商会" << "";
        }
    }
    void pastedNameStoredAsShown()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        if (!m_h.db)
            return;
        KaishaJoho *s = openScreen();
        QVERIFY(QTest::qWaitForWindowActive(s));
        s->txtKaishaName->setFocus();
        s->txtKaishaName->selectAll();
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keySequence(s->txtKaishaName, QKeySequence::Paste);
        QCOMPARE(rec().lastText(), message);
        if (!message.isEmpty())
            QCOMPARE(rec().lastTitle(), QStringLiteral("会社名称不正"));
        QCOMPARE(s->txtKaishaName->text(), stored);
        s->showPage(1);
        s->optTime[1]->click(); // a change to store, whatever the paste did
        QVERIFY(s->saveRecord());
        QCOMPARE(count(*GobjCADO, QStringLiteral("select count(*) from 会社一覧 where 会社コード = '01' and 会社名称 = ?"), {stored}),
                 1);
    }

    // 代表者 takes only its items: typed text that is no item's code is not stored, the item
    // shown again when the combo is left; a typed code selects its item.
    void representativeTakesOnlyItems_data() { TestDb::addKinds(); }
    void representativeTakesOnlyItems()
    {
        if (!m_h.db)
            return;
        const QString before = GstrDaihyosha;
        KaishaJoho *s = openScreen();
        QVERIFY(QTest::qWaitForWindowActive(s));
        QVERIFY(s->cmbDaihyo->count() > 1);
        const int other = GfncintGetComboIndex(s->cmbDaihyo, before) == 0 ? 1 : 0;
        const QString otherItem = s->cmbDaihyo->itemText(other);
        s->cmbDaihyo->setFocus();
        s->cmbDaihyo->lineEdit()->selectAll();
        for (QChar c : QStringLiteral("ｻｯﾎﾟﾛ")) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(s->cmbDaihyo, &press);
        }
        QCOMPARE(s->cmbDaihyo->currentText(), QStringLiteral("ｻｯﾎﾟﾛ"));
        QTest::keyClick(s, Qt::Key_F11);
        QCOMPARE(count(*GobjCADO, QStringLiteral("select count(*) from 会社一覧 where 会社コード = '01' and 代表者 = 'ｻｯﾎﾟﾛ'")), 0);
        QVERIFY(s->cmbDaihyo->currentText() != QStringLiteral("ｻｯﾎﾟﾛ"));
        s->cmbDaihyo->lineEdit()->selectAll();
        QTest::keyClicks(s->cmbDaihyo, GfncstrGetCode(otherItem));
        QCOMPARE(s->cmbDaihyo->currentText(), otherItem);
        QTest::keyClick(s, Qt::Key_F11);
        QCOMPARE(count(*GobjCADO, QStringLiteral("select count(*) from 会社一覧 where 会社コード = '01' and 代表者 = ?"),
                       {GfncstrGetCode(otherItem)}),
                 1);
    }

    // A failed check shows its page and focuses its field; nothing is stored.
    void checkShowsThePage_data() { TestDb::addKinds(); }
    void checkShowsThePage()
    {
        if (!m_h.db)
            return;
        KaishaJoho *s = openScreen();
        QApplication::setActiveWindow(s);
        s->cmb1Mth->setEditText(QStringLiteral("32"));
        QVERIFY(s->cmdUpdate->isEnabled());
        QCOMPARE(s->page(), 0);
        s->cmdUpdate->click();
        QCOMPARE(rec().lastText(), QStringLiteral("１人月計算日数が不正です。"));
        QCOMPARE(s->page(), 1);
        QCOMPARE(s->focusWidget(), s->cmb1Mth);
        QCOMPARE(count(*GobjCADO, QStringLiteral("select 一人月計算日数 from 会社一覧 where 会社コード = '01'")), 22);
        QVERIFY(s->cmdUpdate->isEnabled());
    }

    // Closing day 31 → 20: the branch list is taken at the 20th.
    void closingDayRefilters_data() { TestDb::addKinds(); }
    void closingDayRefilters()
    {
        if (!m_h.db)
            return;
        exec(QStringLiteral("update 会社一覧 set 締日 = 31 where 会社コード = '01'"));
        QVERIFY(GsubGetKaisha());
        exec(QStringLiteral("insert into 本社支店一覧 values ('01', '05', '大阪支店', '', '大阪', '', '___-____', '', '', ?, ?, ?)"),
             {CADO::dateParam(QStringLiteral("2010/04/25")), CADO::dateParam(kOpen), CADO::dateParam(kOpen)});
        KaishaJoho *s = openScreen();
        QCOMPARE(Input::parseDate(s->MstrSimeDate), QDate(2010, 4, 30));
        QCOMPARE(s->lblHonshaSitenNum->text(), QStringLiteral("2"));
        s->cmbSimeDay->setCurrentIndex(s->cmbSimeDay->findText(QStringLiteral("20")));
        s->cmdUpdate->click();
        QCOMPARE(Input::parseDate(s->MstrSimeDate), QDate(2010, 4, 20));
        QCOMPARE(s->lblHonshaSitenNum->text(), QStringLiteral("1"));
        QCOMPARE(cell(s->fxgHonshaSiten, 0, 0), QStringLiteral("01"));
    }

    // A branch version deleted through 削除確認 leaves the list; one the database refuses to
    // delete stays stored and listed.
    void deleteBranch_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("listed");
        for (const char *kind : {"embedded", "server"}) {
            QTest::addRow("deleted/%s", kind) << false << "1";
            QTest::addRow("refused/%s", kind) << true << "2";
        }
    }
    void deleteBranch()
    {
        QFETCH(bool, fails);
        QFETCH(QString, listed);
        if (!m_h.db)
            return;
        exec(QStringLiteral("insert into 本社支店一覧 values ('01', '05', '大阪支店', '', '大阪', '', '___-____', '', '', ?, ?, ?)"),
             {CADO::dateParam(QStringLiteral("2000/01/01")), CADO::dateParam(kOpen), CADO::dateParam(kOpen)});
        if (fails)
            QVERIFY(Failing::refuse(*GobjCADO, QStringLiteral("本社支店一覧"), QStringLiteral("delete")));
        KaishaJoho *s = openScreen();
        QCOMPARE(cell(s->fxgHonshaSiten, 1, 0), QStringLiteral("05"));
        s->fxgHonshaSiten->selectRow(1);
        QTimer::singleShot(0, [] {
            auto *d = qobject_cast<Organisation::SakujoKakunin *>(QApplication::activeModalWidget());
            QVERIFY(d);
            d->cmdOK->click();
        });
        s->cmdHonshaSitenDelete->click();
        QCOMPARE(rec().shown.empty(), !fails);
        QCOMPARE(s->lblHonshaSitenNum->text(), listed);
        QCOMPARE(count(*GobjCADO, QStringLiteral("select count(*) from 本社支店一覧 where 会社コード = '01'")), listed.toInt());
    }

    // The pattern list: the loaded patterns and "＜新規＞"; the last pattern and a pattern in use
    // cannot be deleted; a new pattern opens the editor with the new-pattern values.
    void patternList_data() { TestDb::addKinds(); }
    void patternList()
    {
        if (!m_h.db)
            return;
        KaishaJoho *s = openScreen();
        QCOMPARE(s->lblKinmuTaikeiNum->text(), QStringLiteral("登録件数：2"));
        QCOMPARE(cell(s->fxgKinmuTaikei, 0, 0), QStringLiteral("01"));
        QCOMPARE(cell(s->fxgKinmuTaikei, 1, 3), QStringLiteral("休日"));
        QCOMPARE(cell(s->fxgKinmuTaikei, 2, 0), QStringLiteral("＜新規＞"));
        // One click on a pattern row enables 修正 for it; one on ＜新規＞ disables it again.
        s->showPage(1);
        const auto clickRow = [s](int row) {
            QTest::mouseClick(s->fxgKinmuTaikei->viewport(), Qt::LeftButton, {},
                              s->fxgKinmuTaikei->visualRect(s->fxgKinmuTaikei->model()->index(row, 1)).center());
        };
        clickRow(2);
        QCOMPARE(s->fxgKinmuTaikei->currentRow(), 2);
        QVERIFY(!s->cmdKinmuTaikeiModify->isEnabled());
        clickRow(1);
        QCOMPARE(s->fxgKinmuTaikei->currentRow(), 1);
        QVERIFY(s->cmdKinmuTaikeiModify->isEnabled());
        s->fxgKinmuTaikei->selectRow(0);
        rec().setNextAnswer(MsgBox::AnsYes);
        s->cmdKinmuTaikeiDelete->click();
        QCOMPARE(rec().lastTitle(), QStringLiteral("削除不可"));
        QCOMPARE(rec().lastText(), QStringLiteral("勤務体系「01：通常勤務」は使用されているため、削除できません。"));

        s->cmdKinmuTaikeiNew->click();
        auto *e = qobject_cast<KinmuTaikeiJoho *>(Screens::find(KinmuTaikeiJoho::kGamen));
        QVERIFY(e);
        QVERIFY(!s->isVisible()); // the list hides behind its editor
        QCOMPARE(e->mode(), RecordEditor::Mode::New);
        QCOMPARE(e->mskShukkin->time(), QStringLiteral("09:00"));
        QCOMPARE(e->mskTaikin->time(), QStringLiteral("18:00"));
        QCOMPARE(e->txtZangyoStart->text(), QStringLiteral("8.0"));
        QCOMPARE(e->cmbSoutaiLimit->currentText(), QStringLiteral("60"));
        e->txtKinmuTaikeiCd->setText(QStringLiteral("05"));
        e->txtKinmuTaikeiNm->setText(QStringLiteral("早番"));
        QTest::keyClick(e, Qt::Key_F11);
        QCOMPARE(s->lblKinmuTaikeiNum->text(), QStringLiteral("登録件数：3"));
        QCOMPARE(s->fxgKinmuTaikei->currentRow(), 2);
        e->close();
        QTRY_VERIFY(s->isVisible());
        QCOMPARE(cell(s->fxgKinmuTaikei, s->fxgKinmuTaikei->currentRow(), 0), QStringLiteral("05"));

        rec().setNextAnswer(MsgBox::AnsYes);
        s->cmdKinmuTaikeiDelete->click();
        QCOMPARE(rec().lastTitle(), QStringLiteral("削除確認"));
        QCOMPARE(s->lblKinmuTaikeiNum->text(), QStringLiteral("登録件数：2"));
    }

    void lastPattern()
    {
        if (!m_h.db)
            return;
        exec(QStringLiteral("delete from 勤務体系一覧 where 会社コード = '01' and 勤務体系コード = '02'"));
        GsubGetKinmuTaikei();
        KaishaJoho *s = openScreen();
        s->fxgKinmuTaikei->selectRow(0);
        s->cmdKinmuTaikeiDelete->click(); // no question is answered: none may be asked
        QCOMPARE(rec().shown.size(), size_t(1));
        QCOMPARE(rec().lastText(), QStringLiteral("勤務体系が０件になるため、削除できません。"));
    }

    // The workbooks take the page's values as shown, unsaved ones too, and every branch version.
    void workbookValues()
    {
        if (!m_h.db)
            return;
        exec(QStringLiteral("update 本社支店一覧 set 設置終了日 = ? where 本社支店コード = '01'"), {CADO::dateParam(QStringLiteral("2009/12/31"))});
        exec(QStringLiteral("insert into 本社支店一覧 values ('01', '01', '本店', 'ﾎﾝﾃﾝ', '本店', '', '___-____', '', '', ?, ?, ?)"),
             {CADO::dateParam(QStringLiteral("2010/01/01")), CADO::dateParam(kOpen), CADO::dateParam(kOpen)});
        KaishaJoho *s = openScreen();
        s->txtKaishaName->setText(QStringLiteral("山田商会"));
        const Organisation::KaishaKihonReport k = s->kaishaKihonReport();
        QCOMPARE(k.LstrKaishaName, QStringLiteral("山田商会"));
        QCOMPARE(k.LstrHyoji, QStringLiteral("コード順"));
        QCOMPARE(k.LstrSortUpDown, QStringLiteral("昇順"));
        QCOMPARE(k.LvntHonshaSiten.size(), 2); // both versions, the ended one too
        QCOMPARE(k.LvntHonshaSiten.at(1)[5], QStringLiteral("ﾎﾝﾃﾝ"));
        QVERIFY(k.LvntHonshaSiten.at(1)[1].isEmpty());
        s->showPage(1);
        s->optTime[2]->click();
        const Organisation::KinmuKankyouReport w = s->kinmuKankyouReport();
        QCOMPARE(w.LstrTime, QStringLiteral("60進"));
        QCOMPARE(w.LstrSimeDay, QStringLiteral("20"));
        QCOMPARE(w.LvntKinmuTaikei.size(), 2);
        QCOMPARE(w.LvntKinmuTaikei.at(1)[1], QStringLiteral("休日勤務"));
        QCOMPARE(w.LvntKinmuTaikei.at(0)[2], QStringLiteral("時間帯"));
    }

    // The page chosen tells the output dialog which workbook the Excel button prints: the basic
    // page's (the company code in B3) or the work environment's (the pattern count in J3, a
    // number); each a PDF, and no spreadsheet process left once the kept instance ends.
    void excelPrintsThePage_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("基本情報設定") << 0;
        QTest::newRow("勤務環境設定") << 1;
    }
    void excelPrintsThePage()
    {
        QFETCH(int, page);
        if (!m_h.db)
            return;
        Settings::setProgramFolder(QStringLiteral(KORVANI_TEST_PROGRAM_DIR));
        CExcel::setHeadlessShow(true);
        const QString pdf = TestDb::tempDir().filePath(QStringLiteral("kaisha-%1.pdf").arg(page));
        QFile::remove(pdf);
        Calc::setPrintToFile(pdf);
        KaishaJoho *s = openScreen();
        s->showPage(page);
        QCOMPARE(s->excelOptionSelected(ExcelDispatch::PageOption::KaishaKihon), page == 0);
        QVariant cell;
        CExcel::setReleaseHook([&cell, page](Calc::Application &app, bool) {
            cell = app.range(page == 0 ? QStringLiteral("B3") : QStringLiteral("J3")).value();
        });
        ScopedMessages msgs;
        const bool opened = printThroughDialog([&] { s->cmdExcel->click(); });
        CExcel::setReleaseHook({});
        Calc::setPrintToFile(QString());
        QVERIFY(opened);
        QVERIFY2(msgs.rec.shown.empty(), qPrintable(msgs.rec.lastText()));
        QVERIFY(CalcProbe::isPdf(pdf));
        QCOMPARE(cell, page == 0 ? QVariant(QStringLiteral("01")) : QVariant(double(s->kinmuKankyouReport().LvntKinmuTaikei.size())));
        CExcel::endWarmInstance();
        QVERIFY(CalcProbe::ourProcesses().isEmpty());
    }

    // Shown, each page's workbook names its sheet after today, not after the company code.
    void excelSheetIsToday()
    {
        if (!m_h.db)
            return;
        Settings::setProgramFolder(QStringLiteral(KORVANI_TEST_PROGRAM_DIR));
        CExcel::setHeadlessShow(true);
        const QDate saved = GdatSysDate;
        GdatSysDate = QDate(2026, 3, 5);
        KaishaJoho *s = openScreen();
        QStringList sheets;
        CExcel::setReleaseHook([&sheets](Calc::Application &app, bool) { sheets << app.activeSheet().name(); });
        ScopedMessages msgs;
        for (int page : {0, 1}) {
            s->showPage(page);
            QVERIFY(outputThroughDialog([&] { s->cmdExcel->click(); }, true));
        }
        CExcel::setReleaseHook({});
        GdatSysDate = saved;
        QVERIFY2(msgs.rec.shown.empty(), qPrintable(msgs.rec.lastText()));
        QCOMPARE(sheets, QStringList({QStringLiteral("2026年03月05日"), QStringLiteral("2026年03月05日")}));
        QVERIFY(CalcProbe::ourProcesses().isEmpty());
    }

    // Run modally by the employee editor, the settings open their branch editor modally over
    // themselves and stay on screen (hiding would end their run and leave them floating); once
    // both are closed no exclusive-use row of either is left.
    void modalFromTheEmployeeEditor_data() { TestDb::addKinds(); }
    void modalFromTheEmployeeEditor()
    {
        if (!m_h.db)
            return;
        Organisation::registerScreens();
        auto *shain = new Screen(QStringLiteral("社員情報"));
        shain->show();
        m_s = new KaishaJoho;
        bool modal = false, settingsShown = false, rowsHeld = false;
        QTimer::singleShot(0, m_s, [&] {
            m_s->fxgHonshaSiten->selectRow(0);
            m_s->fxgHonshaSiten_DblClick();
            Screen *branch = Screens::find(QStringLiteral("本社支店情報"));
            modal = branch && QApplication::activeModalWidget() == branch;
            settingsShown = m_s->isVisible();
            rowsHeld = count(*GobjCADO, QStringLiteral("select count(*) from 排他制御 where 画面 = '会社情報設定'")) == 1;
            if (branch)
                branch->close();
            m_s->close();
        });
        shain->openModal(m_s);
        QVERIFY(modal);
        QVERIFY(settingsShown);
        QVERIFY(rowsHeld);
        QCOMPARE(count(*GobjCADO, QStringLiteral("select count(*) from 排他制御")), 0);
    }

    // The right-click menu offers the commands of the list clicked, only 新規 on "＜新規＞".
    void menuUpdate()
    {
        if (!m_h.db)
            return;
        KaishaJoho *s = openScreen();
        s->showPage(1);
        const auto shown = [s] {
            QStringList names;
            for (QAction *a : s->MenuUpdate->actions())
                if (a->isVisible())
                    names << a->objectName();
            return names;
        };
        s->fxgKinmuTaikei->selectRow(0);
        emit s->fxgKinmuTaikei->customContextMenuRequested(QPoint(5, 5));
        // The one menu of both lists acts on the list it was shown for.
        QCOMPARE(shown(), (QStringList{"新規", "修正", "削除"}));
        s->MenuUpdate->hide();
        rec().setNextAnswer(MsgBox::AnsNo);
        s->MenuUpdate->findChild<QAction *>(QStringLiteral("削除"))->trigger();
        QVERIFY(rec().lastText().startsWith(QStringLiteral("勤務体系「01：")));
        s->fxgKinmuTaikei->selectRow(2);
        emit s->fxgKinmuTaikei->customContextMenuRequested(QPoint(5, 5));
        QCOMPARE(shown(), QStringList{"新規"});
        s->MenuUpdate->hide();
    }
};

QTEST_MAIN(TstKaishaScreen)
#include "tst_kaisha_screen.moc"
