/*
 * Drives the employee editor the way a user does: from the list screen, by buttons, keys and
 * dialogs, with the result checked in the database over GobjCADO. openList builds the fixture and
 * the list, openRow opens one of its employees, and the tests then edit, move, save or print.
 * Answers to message boxes and files for dialogs are set before the action that asks for them, and
 * zero timers act inside modal dialogs. A second connection plays another user. cleanup deletes
 * the screens before the connection they use.
 */
#include "core/gui/filedialog.h"
#include "core/gui/screens.h"
#include "core/haita.h"
#include "core/password.h"
#include "core/session.h"
#include "core/settings.h"
#include "excel/calc/application.h"
#include "excel/calcprobe.h"
#include "excel/cexcel.h"
#include "excel/printdialog.h"
#include "employees/gui/employees_screens.h"
#include "employees/gui/shainjoho.h"
#include "employees/gui/shainlistscreen.h"
#include "employees/shaindata.h"
#include "shainfixture.h"
#include "core/dbsetup.h"
#include "rules/db/kinmu_loaders.h"
#include "timesheet/kinmuhyo_fixture.h"
#include "support/testdb.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include "core/gui/combos.h"
#include "core/gui/masterlist.h"
#include <QTableView>
#include "core/gui/spinbar.h"
#include "employees/gui/yakushoku_screens.h"
#include "employees/gui/yuubinkensaku.h"

using ShainFixture::count;

// Tests without a _data partner run once; the others repeat for the embedded and the server
// database.
class TstShainJoho : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;
    std::unique_ptr<ScopedMessages> m_msg;

    // The list on all offices (000005, 000001, 000002), or on section 30.
    ShainListScreen *openList(bool allOffices = true)
    {
        m_h = TestDb::create(TestDb::currentKind());
        if (!m_h.db)
            return nullptr;
        ShainFixture::company(*m_h.db);
        // This price shows up later as the suggestion for section 30, formatted as 1,500 in the
        // editor and stored as 1500.
        ShainFixture::exec(*m_h.db, "update 部課一覧 set 標準単価 = 1500 where 部課コード = '30'");
        GobjCADO = TestDb::openAgain(m_h);
        ShainFixture::session(*GobjCADO);
        // A fixed today makes the derived values predictable: the default hire date, the ages and
        // the date an empty box steps to.
        GdatSysDate = QDate(2010, 4, 15);
        auto *l = new ShainListScreen;
        l->MstrNenGetudo = QStringLiteral("2010 4");
        l->MstrShainBng = QStringLiteral("000001");
        l->show();
        if (allOffices)
            l->findChild<QComboBox *>("cmbJigyosho")->setCurrentIndex(0);
        // Failures inside the fixture only mark the test as failed, so they are turned into a null
        // that the callers test for.
        return QTest::currentTestFailed() ? nullptr : l;
    }
    static ShainJoho *editorOf()
    {
        // Null when no editor is open, or when the screen of that name has another type.
        return qobject_cast<ShainJoho *>(Screens::find(QStringLiteral("社員情報")));
    }
    ShainJoho *openRow(ShainListScreen *l, int row)
    {
        l->selectRow(row);
        l->openCurrent();
        ShainJoho *e = editorOf();
        // The failure is recorded here, so callers just return on null and need no message of
        // their own.
        if (!e)
            QTest::qFail("no editor", __FILE__, __LINE__);
        return e;
    }

    // The editor on a row of the list on all offices.
    ShainJoho *editorOnRow(int row)
    {
        ShainListScreen *l = openList();
        return l ? openRow(l, row) : nullptr;
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        PasswordCost::setMinimal(true);
        Employees::registerScreens();
    }
    void init() { m_msg = std::make_unique<ScopedMessages>(); }
    void cleanup()
    {
        for (Screen *s : Screens::loaded())
            delete s;
        GobjCADO.reset();
        clearSession();
        m_msg.reset();
        m_h = {};
    }

    void movesAskBeforeLeaving_data() { TestDb::addKinds(); }
    void movesAskBeforeLeaving()
    {
        ShainListScreen *l = openList();
        if (!l)
            return;
        ShainJoho *e = openRow(l, 0);
        if (!e)
            return;
        QVERIFY(l->isHidden());
        QCOMPARE(e->txtShainBng->text(), QStringLiteral("000005"));
        QCOMPARE(e->cmbJigyosho->currentIndex(), 0); // affiliated to the company without an office
        e->txtMyoji->setText("田中改");
        // The question comes up inside moveNext, so its answer must be waiting before the call.
        // Yes stores the edit and then moves; No further down drops it and moves too.
        m_msg->rec.setNextAnswer(MsgBox::AnsYes);
        e->moveNext();
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("更新確認"));
        QCOMPARE(e->txtShainBng->text(), QStringLiteral("000001"));
        QCOMPARE(count(*GobjCADO, "select count(*) from 社員一覧 where 社員番号 = '000005' and 名字 = '田中改'"), 1);
        // Lets work that the first move left in the event queue finish before the next edit
        // begins.
        QCoreApplication::processEvents();
        e->txtMyoji->setText("山田改");
        m_msg->rec.setNextAnswer(MsgBox::AnsNo);
        e->moveNext();
        QCOMPARE(e->txtShainBng->text(), QStringLiteral("000002"));
        QCOMPARE(e->txtMyoji->text(), QStringLiteral("鈴木"));
        QCOMPARE(count(*GobjCADO, "select count(*) from 社員一覧 where 社員番号 = '000001' and 名字 = '山田'"), 1);
        // 000002 is the last of the three rows, so the button for the next record is off.
        QVERIFY(!e->findChild<QPushButton *>("cmdDataMove_2")->isEnabled());
        e->close();
        QVERIFY(l->isVisible());
        // The list comes back on the record the editor showed last, not on 000005, from which it
        // was opened.
        QCOMPARE(l->currentKey(), QStringLiteral("000002"));
    }

    // The moves keep to the view right: with scope 0 they are all disabled, with scope 1 a move
    // to an employee outside the user's section is refused and the record stays; scope 4 goes.
    void movesFollowTheViewRight_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("afterFirst");
        QTest::addColumn<QString>("refusal");
        // The kind stands just in the row's name here and has no column. The first row of the list
        // is 000005, so scope 4 ends there, while scopes 0 and 1 stay on 000001 for different
        // reasons: buttons off, or a refusal.
        for (const char *kind : {"embedded", "server"}) {
            QTest::addRow("scope 0/%s", kind) << 0 << false << "000001" << "";
            QTest::addRow("scope 1/%s", kind) << 1 << true << "000001" << "参照権限がありません。";
            QTest::addRow("scope 4/%s", kind) << 4 << true << "000005" << "";
        }
    }
    void movesFollowTheViewRight()
    {
        QFETCH(int, scope);
        QFETCH(bool, enabled);
        QFETCH(QString, afterFirst);
        QFETCH(QString, refusal);
        ShainListScreen *l = openList();
        if (!l)
            return;
        // openList has already set the session's rights, so the scope is overwritten after it and
        // before the editor opens, which sets its buttons by it.
        GintKojinSansho = scope;
        ShainJoho *e = openRow(l, 1); // 000001, the user himself
        if (!e)
            return;
        QCOMPARE(e->txtShainBng->text(), QStringLiteral("000001"));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(e->findChild<QPushButton *>(arrayName("cmdDataMove", i))->isEnabled(), enabled);
        // F5 moves to the first record. The key must respect the same limits as the button, so
        // with scope 0 nothing happens and no message appears.
        QTest::keyClick(e->txtMyoji, Qt::Key_F5);
        QCOMPARE(e->txtShainBng->text(), afterFirst);
        QCOMPARE(m_msg->rec.lastText(), refusal);
        if (!refusal.isEmpty()) {
            QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("権限不足"));
            // The refused move must leave the editor usable: a move to somebody within the scope
            // still works from the same record.
            e->moveNext(); // 000002 shares his section
            QCOMPARE(e->txtShainBng->text(), QStringLiteral("000002"));
        }
    }

    // Emptying a name empties its reading; a postal code typed incomplete (or unknown) empties
    // the address it would fill.
    void kanaAndAddressFollow()
    {
        ShainJoho *e = editorOnRow(1); // 000001 山田 太郎
        if (!e)
            return;
        QCOMPARE(e->txtMyojiKana->text(), QStringLiteral("ﾔﾏﾀﾞ"));
        e->txtMyoji->selectAll();
        // A real key press takes the path of a user's edit. QLineEdit sends textEdited for typing
        // and not for setText, so setting the text could miss the link to the reading.
        QTest::keyClick(e->txtMyoji, Qt::Key_Delete);
        QCOMPARE(e->txtMyojiKana->text(), QString());
        QCOMPARE(e->txtNameKana->text(), QStringLiteral("ﾀﾛｳ"));
        e->txtJuusho->setText(QStringLiteral("東京都千代田区"));
        e->mskYuubin->setFocus();
        e->mskYuubin->setCursorPosition(0);
        // One digit leaves the masked code incomplete, which is enough to clear the address even
        // though no search has run.
        QTest::keyClicks(e->mskYuubin, QStringLiteral("1"));
        QCOMPARE(e->txtJuusho->text(), QString());
    }

    void pagesFollowTheRights_data() { TestDb::addKinds(); }
    void pagesFollowTheRights()
    {
        ShainListScreen *l = openList();
        if (!l)
            return;
        GintKojinKoushin = 1; // his own section only
        ShainJoho *e = openRow(l, 0); // 000005, without an office
        if (!e)
            return;
        QVERIFY(e->windowTitle().endsWith(QStringLiteral("　（読み取り専用）")));
        QVERIFY(e->txtMyoji->isReadOnly());
        // The spin bar would change the date without going through the box, so it has to be off
        // along with it.
        QVERIFY(!e->vsbSeinenGappi->isEnabled());
        QVERIFY(e->showPage(1));
        QVERIFY(e->windowTitle().endsWith(QStringLiteral("　（読み取り専用）")));
        // His own record: the contacts page is his to change.
        e->showPage(0);
        // The rights are worked out again for each record and page: 000005 is read-only on both
        // pages, while the next employee, the user himself, may change his contacts.
        e->moveNext();
        QCOMPARE(e->txtShainBng->text(), QStringLiteral("000001"));
        QVERIFY(e->showPage(1));
        QVERIFY(!e->txtJuusho->isReadOnly());
        QVERIFY(!e->windowTitle().contains(QStringLiteral("読み取り専用")));
    }

    // Another user stores the record after the list was read: the editor shows his save and
    // keeps it when it saves a field of its own; the list, shown again, shows what is stored,
    // also of records the editor never saved.
    void anotherUsersSaveIsKept_data() { TestDb::addKinds(); }
    void anotherUsersSaveIsKept()
    {
        ShainListScreen *l = openList();
        if (!l)
            return;
        std::unique_ptr<CADO> other = TestDb::openAgain(m_h);
        // The list was read before this update, so its row is out of date. The editor can show the
        // new name only if it reads the record again when it opens.
        ShainFixture::exec(*other, "update 社員一覧 set 名前 = '他者変更' where 社員番号 = '000001'");
        ShainJoho *e = openRow(l, 1);
        if (!e)
            return;
        QCOMPARE(e->txtShainBng->text(), QStringLiteral("000001"));
        QCOMPARE(e->txtName->text(), QStringLiteral("他者変更"));
        e->txtGakureki->setText("東京大学");
        QVERIFY(e->saveRecord());
        // Both values together show that the save did not write the older name from the list back
        // over the other user's.
        QCOMPARE(count(*GobjCADO, "select count(*) from 社員一覧 where 社員番号 = '000001' and 名前 = '他者変更'"
                                  " and 最終学歴 = '東京大学'"), 1);
        // This employee was never opened in the editor, so a refresh of the edited row alone would
        // miss the change.
        ShainFixture::exec(*other, "update 社員一覧 set 名字 = '鈴木改' where 社員番号 = '000002'");
        e->close();
        QVERIFY(l->isVisible());
        const int row = l->model()->rowOf("000002");
        QVERIFY(row >= 0);
        // The cells are joined so the check does not depend on the column that holds the name.
        QVERIFY(l->model()->rows().at(row).cells.join('|').contains(QStringLiteral("鈴木改")));
    }

    // Another user deleted the employee while the editor was open on him: the save is refused
    // with its message, the editor stays with the edits, and no affiliation row is left behind.
    void saveOntoADeletedEmployee_data() { TestDb::addKinds(); }
    void saveOntoADeletedEmployee()
    {
        ShainListScreen *l = openList();
        if (!l)
            return;
        ShainJoho *e = openRow(l, 2);
        if (!e)
            return;
        QCOMPARE(e->txtShainBng->text(), QStringLiteral("000002"));
        std::unique_ptr<CADO> other = TestDb::openAgain(m_h);
        // The deletion goes over the other connection while the editor still shows the employee,
        // so the editor learns of it only at the save.
        QVERIFY(ShainData::deleteAll(*other, "01", "000002"));
        e->txtGakureki->setText("京都大学");
        QVERIFY(!e->saveRecord());
        QCOMPARE(m_msg->rec.lastText(), QStringLiteral("他のユーザーによって削除されています。"));
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("更新不可"));
        QVERIFY(e->isVisible());
        QCOMPARE(e->txtGakureki->text(), QStringLiteral("京都大学"));
        QVERIFY(e->isChanged());
        // The save also writes 所属履歴. Had that write gone ahead without the master row, an
        // affiliation of nobody would remain.
        QCOMPARE(count(*GobjCADO, "select count(*) from 所属履歴 where 社員番号 = '000002'"), 0);
        QCOMPARE(count(*GobjCADO, "select count(*) from 社員一覧 where 社員番号 = '000002'"), 0);
        // The refused edits still count as a change, so closing asks about them; No lets the
        // editor go without another attempt to save.
        m_msg->rec.setNextAnswer(MsgBox::AnsNo);
        e->close();
    }

    // A date box holding no date, stored with F11 while the focus stays in it: refused with the
    // field's message, the focus left there, nothing stored.
    void datesThatAreNoDates_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("name");
        const char *fields[][2] = {{"txtSeinenGappi", "生年月日"}, {"txtNyusha", "入社年月日"}, {"txtTaishoku", "退職年月日"}};
        // Three fields, four values and two kinds give 24 rows. The values fail in different ways:
        // a day February does not have, the year 0, text that is no date, and month 13.
        for (const auto &f : fields)
            for (const char *v : {"2011/02/30", "0000/01/01", "abc", "2011/13/01"})
                for (const char *kind : {"embedded", "server"})
                    QTest::addRow("%s %s/%s", f[0], v, kind) << QString::fromUtf8(f[0]) << QString::fromUtf8(v)
                                                             << QString::fromUtf8(f[1]);
    }
    void datesThatAreNoDates()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, name);
        ShainListScreen *l = openList();
        if (!l)
            return;
        ShainJoho *e = openRow(l, 1);
        if (!e)
            return;
        // Qt reports a focus widget only for an active window, so without this the focus check
        // below would see null.
        QApplication::setActiveWindow(e);
        auto *box = e->findChild<QLineEdit *>(field);
        QVERIFY(box);
        box->setFocus();
        box->setText(value); // as pasted: typed, the key filter takes no letters
        // F11 leaves the focus where it is, so no check tied to leaving the box has run. The save
        // itself has to find the bad date.
        QTest::keyClick(box, Qt::Key_F11);
        QCOMPARE(m_msg->rec.lastText(), name + QStringLiteral("が不正です。"));
        QCOMPARE(m_msg->rec.lastTitle(), name + QStringLiteral("不正"));
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->text(), value);
        // All three stored dates are compared, so a save that refused one field but wrote the
        // others would show.
        QCOMPARE(TestDb::rows("select 生年月日, 入社年月日, 退職年月日 from 社員一覧 where 社員番号 = '000001'"),
                 QStringList({"1980/01/01|2000/04/01|4712/12/31"}));
        QCOMPARE(TestDb::rows("select 履歴開始日 from 所属履歴 where 社員番号 = '000001'"), QStringList({"2000/04/01"}));
        m_msg->rec.setNextAnswer(MsgBox::AnsNo);
        e->close();
    }

    void heldElsewhere_data() { TestDb::addKinds(); }
    void heldElsewhere()
    {
        ShainListScreen *l = openList();
        if (!l)
            return;
        std::unique_ptr<CADO> other = TestDb::openAgain(m_h);
        // The other user takes the row before the editor opens, so the editor finds it held and
        // opens for reading, with the holder named in its title.
        QVERIFY(Haita::take(*other, {"01", "000007", "木村　六郎"}, "社員情報", "000002").isEmpty());
        ShainJoho *e = openRow(l, 2);
        if (!e)
            return;
        QVERIFY(e->windowTitle().endsWith(QStringLiteral("　「000007：木村　六郎」使用中")));
        QVERIFY(e->txtMyoji->isReadOnly());
    }

    void newEmployee_data() { TestDb::addKinds(); }
    void newEmployee()
    {
        ShainListScreen *l = openList(false); // section 30
        if (!l)
            return;
        l->openNew();
        ShainJoho *e = editorOf();
        QVERIFY(e);
        // The newcomer starts in the unit the list is on, so section 30's price from openList is
        // suggested at once.
        QCOMPARE(e->txtTanka->text(), QStringLiteral("1,500")); // the section's standard price
        QCOMPARE(e->txtNyusha->text(), QStringLiteral("2010/04/15"));
        QCOMPARE(e->cmbSimeDay->currentText(), QStringLiteral("20"));
        QCOMPARE(e->cmbBuka->currentText(), QStringLiteral("30：一課"));
        // The contacts page needs a stored record to belong to. Its button stays off until the
        // save below has made one.
        QVERIFY(!e->optShainJoho[1]->isEnabled());
        e->txtShainBng->setText("000010");
        e->txtMyoji->setText("新人");
        e->txtMyojiKana->setText("ｼﾝｼﾞﾝ");
        e->txtSeinenGappi->setText("1974/04/01");
        // From 1974/04/01 to 2010/04/15 is 36 full years and 14 days, hence 0 months. The service
        // time next to it is zero because the hire date is today.
        QCOMPARE(e->lblNenrei->text(), QStringLiteral("36歳 0ヶ月"));
        QCOMPARE(e->lblKinzokuNen->text(), QStringLiteral("0年 0ヶ月"));
        // Enter walks on from the last school to the password of the new employee.
        e->txtGakureki->setFocus();
        // The focus must skip to the password box, which a new employee has to fill in along with
        // its confirmation.
        QTest::keyClick(e->txtGakureki, Qt::Key_Return);
        QCOMPARE(e->focusWidget(), e->txtPassword);
        e->txtPassword->setText("pw");
        e->txtPasswordKakunin->setText("pw");
        QVERIFY(e->saveRecord());
        QCoreApplication::processEvents();
        QVERIFY(e->lblNowMaking->isHidden()); // shown only while his rows are made
        QCOMPARE(count(*GobjCADO, "select count(*) from 社員一覧 where 社員番号 = '000010' and 時間単価 = 1500"), 1);
        QCOMPARE(count(*GobjCADO, "select count(*) from 所属履歴 where 社員番号 = '000010' and 部課コード = '30'"), 1);
        QVERIFY(e->optShainJoho[1]->isEnabled());
        QVERIFY(e->findChild<QPushButton *>("cmdDataMove_2")->isEnabled());
        // The list behind the editor already points at the newcomer, so closing would return to
        // him.
        QCOMPARE(l->currentKey(), QStringLiteral("000010"));
        // The contacts page of the stored newcomer.
        QVERIFY(e->showPage(1));
        e->txtJuusho->setText("東京都");
        QVERIFY(e->saveRecord());
        QCOMPARE(count(*GobjCADO, "select count(*) from 社員一覧 where 社員番号 = '000010' and 住所 = '東京都'"), 1);
    }

    // A new employee works holidays under the company's holiday pattern, not its weekday one.
    void newEmployeeHolidayPattern()
    {
        ShainListScreen *l = openList(false);
        if (!l)
            return;
        QVERIFY(DbSetup::insertTemplateCompany(*GobjCADO));
        QVERIFY(KinmuFixture::copyTemplate(*GobjCADO, QStringLiteral("勤務体系一覧")));
        // openList has set up the session before these patterns were in the table. They must be
        // read again before openNew, which fills the two boxes.
        GsubGetKinmuTaikei();
        l->openNew();
        ShainJoho *e = editorOf();
        QVERIFY(e);
        QCOMPARE(e->findChild<QComboBox *>("cmbNmlKinmuTaikei")->currentText(), QStringLiteral("01：通常勤務"));
        QCOMPARE(e->findChild<QComboBox *>("cmbHlyKinmuTaikei")->currentText(), QStringLiteral("02：休日出勤"));
    }

    void workbooks()
    {
        ShainListScreen *l = openList();
        if (!l)
            return;
        ShainJoho *e = openRow(l, 1); // 000001
        if (!e)
            return;
        e->txtMyoji->setText("山田改"); // not saved: the basic sheet shows it
        // excelKihon takes its values from the screen, so the unsaved name appears in the sheet
        // while the database still holds 山田.
        const ShainKihonReport k = e->excelKihon();
        QCOMPARE(k.sheetName, QStringLiteral("2010年 4月度"));
        QCOMPARE(k.shain1(0, 0).toString(), QStringLiteral("000001"));
        QCOMPARE(k.shain1(2, 0).toString(), QStringLiteral("山田改"));
        QCOMPARE(k.shain1(14, 2).toString(), QStringLiteral("年齢"));
        QCOMPARE(k.shain1(20, 0).toString(), QStringLiteral("男"));
        QCOMPARE(k.shain2(2, 0).toString(), QStringLiteral("20"));
        QCOMPARE(k.photoPath, ShainJoho::photoFolder() + "/"); // no photo: the folder alone
        // Changing the page with an unsaved edit asks first. No drops 山田改, which is why the
        // contacts sheet shows the stored name.
        m_msg->rec.setNextAnswer(MsgBox::AnsNo);
        QVERIFY(e->showPage(1));
        const ShainRenrakuReport r = e->excelRenraku();
        QCOMPARE(r.renraku(1, 0).toString(), QStringLiteral("山田　太郎")); // as stored
        QCOMPARE(r.renraku(3, 0).toString(), QStringLiteral("〒"));
        QCOMPARE(r.renraku(3, 1).toString(), QString()); // "___-____" gives an empty cell
        e->mskYuubin->setText("1234567");
        // The code box has a mask: the seven digits 1234567 come out as 123-4567, and the box left
        // empty gives an empty cell and not the bare mask.
        QCOMPARE(e->excelRenraku().renraku(3, 1).toString(), QStringLiteral("123-4567"));
    }

    // A photo from outside the folder takes a free name there; the one already there stays.
    void photoNameClash()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/社員写真";
        QVERIFY(QDir().mkpath(folder));
        ShainJoho::setPhotoFolder(folder);
        QImage img(10, 10, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(folder + "/taro.png"));
        img.fill(Qt::blue);
        // Both files are called taro.png but differ in colour, so the pixel check below can tell
        // whether the red one in the folder was overwritten by the blue one.
        QVERIFY(img.save(dir.path() + "/taro.png"));
        ShainListScreen *l = openList();
        if (!l)
            return;
        ShainJoho *e = openRow(l, 1);
        if (!e)
            return;
        // Stands in for the user's choice in the file dialog, which the button would otherwise
        // open and wait on.
        FileDialog::setNextFile(dir.path() + "/taro.png");
        e->cmdPhotoRead->click();
        // The name taro.png is taken, so the copy becomes taro_2.png, and the report's photo path
        // follows the new name.
        QVERIFY(QFileInfo::exists(folder + "/taro_2.png"));
        QCOMPARE(QImage(folder + "/taro.png").pixelColor(0, 0), QColor(Qt::red));
        QVERIFY(e->isChanged());
        QCOMPARE(e->excelKihon().photoPath, folder + "/taro_2.png");
        // The folder is static and would carry over into the next test, as the temporary directory
        // is gone by then.
        ShainJoho::setPhotoFolder(QString());
    }

    // The employee list's Excel button prints the list as shown: its count and first row.
    void listExcelPrints()
    {
        ShainListScreen *l = openList();
        if (!l)
            return;
        Settings::setProgramFolder(QStringLiteral(KORVANI_TEST_PROGRAM_DIR));
        CExcel::setHeadlessShow(true);
        const QString pdf = TestDb::tempDir().filePath(QStringLiteral("shainlist.pdf"));
        // The temporary folder is shared by the tests of this run. Removing the file first keeps a
        // leftover PDF from passing for this print.
        QFile::remove(pdf);
        Calc::setPrintToFile(pdf);
        // The local count hides ShainFixture::count for the rest of this test.
        QString count, first;
        // The cells are read in the hook, while the workbook is still open. Afterwards just the
        // PDF is left, from which the values cannot be compared as easily.
        CExcel::setReleaseHook([&](Calc::Application &app, bool) {
            count = app.range(QStringLiteral("G5")).text();
            first = app.range(QStringLiteral("A11")).text();
        });
        QVERIFY(l->findChild<QPushButton *>(QStringLiteral("cmdExcel"))->isEnabled());
        const bool opened = printThroughDialog([&] { l->findChild<QPushButton *>(QStringLiteral("cmdExcel"))->click(); });
        // The hook refers to the local variables count and first, so it must be cleared before
        // they go out of scope.
        CExcel::setReleaseHook({});
        Calc::setPrintToFile(QString());
        QVERIFY(opened);
        QVERIFY2(m_msg->rec.shown.empty(), qPrintable(m_msg->rec.lastText()));
        QVERIFY(CalcProbe::isPdf(pdf));
        // G5 must repeat the number shown on the list's label, and A11 the first cell of the first
        // employee row.
        QCOMPARE(count, l->lblShainNum->text());
        QCOMPARE(first, l->excelReport().shain.value(0).value(0));
        // The spreadsheet instance is kept running between prints, so it has to be ended before
        // the check that no process remains.
        CExcel::endWarmInstance();
        QVERIFY(CalcProbe::ourProcesses().isEmpty());
        Settings::setProgramFolder(QString());
    }

    // The Excel button prints the page shown: the basic sheet with the employee's photo at B11,
    // then the contacts sheet; each a PDF, and no spreadsheet process left at the end.
    void excelPrintsThePage()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/社員写真";
        QVERIFY(QDir().mkpath(folder));
        // The program folder is a temporary one for this test, so the templates are linked into
        // it; without them the printing would have nothing to fill.
        QVERIFY(QFile::link(QStringLiteral(KORVANI_TEST_PROGRAM_DIR) + "/テンプレート", dir.path() + "/テンプレート"));
        Settings::setProgramFolder(dir.path());
        ShainJoho::setPhotoFolder(folder);
        CExcel::setHeadlessShow(true);
        QImage img(40, 50, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(folder + "/taro.png"));
        ShainListScreen *l = openList();
        if (!l)
            return;
        // Without a where clause all employees get the photo. The list was read before, so it is
        // reloaded before a row is opened.
        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("update 社員一覧 set 写真 = 'taro.png'"), false));
        l->MsubReloadShainList();
        ShainJoho *e = openRow(l, 1);
        if (!e)
            return;
        for (int page : {0, 1}) {
            if (page == 1)
                QVERIFY(e->showPage(1));
            const QString pdf = dir.filePath(QStringLiteral("page%1.pdf").arg(page));
            Calc::setPrintToFile(pdf);
            QStringList anchors;
            QString b5;
            // Collects the anchors of the pictures on the active sheet before the workbook goes.
            // Both variables belong to this pass of the loop, so the hook is cleared within it.
            CExcel::setReleaseHook([&](Calc::Application &app, bool) {
                for (const Calc::Sheet::Picture &p : app.activeSheet().pictures())
                    anchors << p.anchor;
                b5 = app.range(QStringLiteral("B5")).text();
            });
            const bool opened = printThroughDialog([&] { e->cmdExcel->click(); });
            CExcel::setReleaseHook({});
            Calc::setPrintToFile(QString());
            QVERIFY(opened);
            QVERIFY2(m_msg->rec.shown.empty(), qPrintable(m_msg->rec.lastText()));
            QVERIFY(CalcProbe::isPdf(pdf));
            // The photo belongs to the basic sheet alone, so the contacts sheet must come out with
            // no picture.
            QCOMPARE(anchors, page == 0 ? QStringList{QStringLiteral("B11")} : QStringList());
            // B5 holds the employee's number on both sheets, but each page shows it in a control
            // of its own: a text box on the first, a label on the second.
            QCOMPARE(b5, page == 0 ? e->txtShainBng->text() : e->lblShainBng->text());
        }
        CExcel::endWarmInstance();
        QVERIFY(CalcProbe::ourProcesses().isEmpty());
        ShainJoho::setPhotoFolder(QString());
        Settings::setProgramFolder(QString());
    }

    // The caption names the page, F9 makes the hard copy and F10 opens the page's workbook, and
    // each page names its help topic.
    void captionKeysAndHelp()
    {
        // Writers that do nothing take the place of the real ones, so F10 can be tested without
        // starting a spreadsheet.
        ShainJoho::setReportWriters([](const ShainKihonReport &, bool) {}, [](const ShainRenrakuReport &, bool) {});
        ShainJoho *e = editorOnRow(1);
        if (!e)
            return;
        QVERIFY(e->windowTitle().endsWith(QStringLiteral("社員情報＜基本情報＞")));
        QCOMPARE(e->property("HelpContextID").toInt(), 10037);
        QStringList opened;
        for (const auto &[key, dialog] : {std::pair{Qt::Key_F9, "ハードコピー印刷"}, std::pair{Qt::Key_F10, "Excel出力"}}) {
            const QString name = QString::fromUtf8(dialog);
            // The timer is set before the key press because the press does not return while a
            // modal dialog is open. It fires in the dialog's own event loop, notes the name and
            // closes it. name is copied, since it changes with each pass.
            QTimer::singleShot(0, e, [&opened, name] {
                if (Screen *d = Screens::find(name)) {
                    opened << name;
                    d->close();
                }
            });
            QTest::keyClick(e, key);
        }
        QCOMPARE(opened, QStringList({"ハードコピー印刷", "Excel出力"}));
        QCOMPARE(e->findChild<QLabel *>("lblF9")->text(), QStringLiteral("F9"));
        QVERIFY(e->findChild<QLabel *>("lblF10"));
        QVERIFY(e->showPage(1));
        QVERIFY(e->windowTitle().endsWith(QStringLiteral("社員情報＜連絡先＞")));
        QCOMPARE(e->property("HelpContextID").toInt(), 10038);
        // The writers are static; empty ones take the place of this test's so they do not reach
        // the next.
        ShainJoho::setReportWriters({}, {});
    }

    // The spin bars step the dates by days (a box without a date gets today) and the unit price
    // by 100, never below 0.
    void spinBars()
    {
        ShainJoho *e = editorOnRow(2); // 000002
        if (!e)
            return;
        e->txtNyusha->setText("2005/04/30");
        // 2005/04/30 plus one day crosses into May, and two steps back from 05/01 cross the
        // month's end again to 04/29.
        e->vsbNyusha->stepUp();
        QCOMPARE(e->txtNyusha->text(), QStringLiteral("2005/05/01"));
        e->vsbNyusha->stepDown();
        e->vsbNyusha->stepDown();
        QCOMPARE(e->txtNyusha->text(), QStringLiteral("2005/04/29"));
        e->txtTaishoku->clear();
        e->vsbTaishoku->stepUp();
        // An empty box takes today as it is. The step is not added on top, or this would be 04/16.
        QCOMPARE(e->txtTaishoku->text(), QStringLiteral("2010/04/15"));
        e->txtTanka->setText("50");
        e->vsbTanka->stepDown();
        // 50 minus 100 would be below 0, so the step is not taken at all: the price stays 50 and
        // is not cut to 0.
        QCOMPARE(e->txtTanka->text(), QStringLiteral("50"));
        e->txtTanka->setText("1,234");
        e->vsbTanka->stepUp();
        // The separator must be understood on reading: 1,234 plus 100 is 1334, and the result is
        // written without one.
        QCOMPARE(e->txtTanka->text(), QStringLiteral("1334"));
        // An empty retirement date must not stop the save, unlike the invalid texts tested above.
        e->txtTaishoku->clear();
        QVERIFY(e->saveRecord());
        QCOMPARE(count(*GobjCADO, "select count(*) from 社員一覧 where 社員番号 = '000002' and 時間単価 = 1334"), 1);
    }

    // A new employee is entered by one user at a time (the row of the empty key), and once saved
    // his row is held under his number.
    void newEmployeesOneAtATime_data() { TestDb::addKinds(); }
    void newEmployeesOneAtATime()
    {
        ShainListScreen *l = openList(false);
        if (!l)
            return;
        std::unique_ptr<CADO> other = TestDb::openAgain(m_h);
        const Haita::Holder kimura{"01", "000007", "木村　六郎"};
        // The new record has no number yet, so it is held under an empty key. While the other user
        // has it, a second newcomer can be looked at but not entered.
        QVERIFY(Haita::take(*other, kimura, "社員情報", "").isEmpty());
        l->openNew();
        ShainJoho *e = editorOf();
        QVERIFY(e);
        QVERIFY(e->windowTitle().endsWith(QStringLiteral("　「000007：木村　六郎」使用中")));
        QVERIFY(e->txtShainBng->isReadOnly());
        e->close();
        Haita::release(*other, kimura, "社員情報");
        l->openNew();
        // The editor is looked up again, because the one closed above may be gone and e would
        // point to nothing.
        e = editorOf();
        QVERIFY(e);
        QVERIFY(!e->txtShainBng->isReadOnly());
        // A failed take returns the name of the present holder, which proves that opening the
        // editor took the empty key.
        QCOMPARE(Haita::take(*other, kimura, "社員情報", ""), QStringLiteral("000001：山田　太郎"));
        e->txtShainBng->setText("000010");
        e->txtMyoji->setText("新人");
        e->txtMyojiKana->setText("ｼﾝｼﾞﾝ");
        e->txtSeinenGappi->setText("1990/01/01");
        e->txtPassword->setText("pw");
        e->txtPasswordKakunin->setText("pw");
        QVERIFY(e->saveRecord());
        QCOMPARE(Haita::take(*other, kimura, "社員情報", "000010"), QStringLiteral("000001：山田　太郎"));
        // Saving moves the hold from the empty key to 000010, so the other user can now start a
        // new employee of his own.
        QVERIFY(Haita::take(*other, kimura, "社員情報", "").isEmpty());
    }

    // Choosing a section shows its standard price in place of a typed one; choosing another office
    // puts the employee on its placeholder department and section.
    void organisationChoices()
    {
        ShainJoho *e = editorOnRow(2); // 000002 in 10/20/30
        if (!e)
            return;
        e->txtTanka->setText("900");
        // QComboBox reports a change only when the index differs. The box is moved to 0 first,
        // since choosing 30 while 30 is shown would trigger nothing.
        e->cmbBuka->setCurrentIndex(0);
        e->cmbBuka->setCurrentIndex(GfncintGetComboIndex(e->cmbBuka, "30"));
        QCOMPARE(e->txtTanka->text(), QStringLiteral("1,500"));
        QVERIFY(e->saveRecord());
        QCOMPARE(count(*GobjCADO, "select count(*) from 社員一覧 where 社員番号 = '000002' and 時間単価 = 1500"), 1);
        e->cmbJigyosho->setCurrentIndex(0); // the company without an office
        e->cmbJigyosho->setCurrentIndex(GfncintGetComboIndex(e->cmbJigyosho, "10"));
        // The office alone is chosen: no department is selected and the section box is empty. The
        // save stores this as empty codes in 所属履歴.
        QCOMPARE(e->cmbBumon->currentIndex(), -1);
        QCOMPARE(e->cmbBuka->count(), 0);
        QVERIFY(e->saveRecord());
        QCOMPARE(count(*GobjCADO, "select count(*) from 所属履歴 where 社員番号 = '000002' and 事業所コード = '10'"
                                  " and 部門コード = '' and 部課コード = ''"),
                 1);
    }

    // The post list opened from the editor: closed without a save it changes nothing; a post
    // created there becomes the employee's, with its right suggested.
    void postCreatedInTheList_data() { TestDb::addKinds(); }
    void postCreatedInTheList()
    {
        ShainListScreen *l = openList();
        if (!l)
            return;
        ShainFixture::exec(*GobjCADO, "insert into 権限一覧 values ('01', 'R1', '全権', 4, 4, -1, -1),"
                                      " ('01', 'R2', '管理職', 3, 2, -1, -1)");
        ShainFixture::exec(*GobjCADO, "insert into 役職一覧 values ('01', 'P1', '課長', 'R1')");
        ShainFixture::exec(*GobjCADO, "update 社員一覧 set 役職コード = 'P1', 権限コード = 'R1' where 社員番号 = '000002'");
        // The employee's post was changed directly in the database, so the list is read again
        // before the editor is opened from it.
        l->MsubReloadShainList(QString());
        ShainJoho *e = openRow(l, 2); // 000002
        if (!e)
            return;
        QCOMPARE(e->cmbYakushoku->currentText(), QStringLiteral("P1：課長"));
        // Stays false when the list never opened, so the check after the click covers both cases.
        bool modal = false;
        QTimer::singleShot(0, e, [&modal] {
            auto *list = qobject_cast<MasterList *>(Screens::find("役職一覧"));
            if (!list)
                return;
            modal = list->isModal();
            QTest::keyClick(list, Qt::Key_F12);
        });
        e->cmdYakushoku->click();
        QVERIFY(modal);
        QVERIFY(!e->isChanged());
        QCOMPARE(e->cmbYakushoku->currentText(), QStringLiteral("P1：課長"));

        QTimer::singleShot(0, e, [] {
            auto *list = qobject_cast<MasterList *>(Screens::find("役職一覧"));
            if (!list)
                return;
            // Two timers are nested because two modal loops follow each other. This one is set
            // before Insert opens the post editor and fires inside it, where it enters P9, saves
            // with F11 and leaves with F12. After that the Insert call returns and F12 closes the
            // list.
            QTimer::singleShot(0, list, [] {
                auto *p = qobject_cast<YakushokuEditor *>(Screens::find("役職情報"));
                if (!p)
                    return;
                p->txtYakushokuCd->setText("P9");
                p->txtYakushokuName->setText("係長");
                p->cmbKengen->setCurrentIndex(p->cmbKengen->findData("R2"));
                QTest::keyClick(p, Qt::Key_F11);
                QTest::keyClick(p, Qt::Key_F12);
            });
            QTest::keyClick(static_cast<QWidget *>(list->grid()), Qt::Key_Insert);
            QTest::keyClick(list, Qt::Key_F12);
        });
        e->cmdYakushoku->click();
        QVERIFY(e->isVisible());
        QCOMPARE(e->cmbYakushoku->currentText(), QStringLiteral("P9：係長"));
        // The right follows the new post: P9 was created with R2, and this replaces the R1 the
        // employee had with P1.
        QCOMPARE(e->cmbKengen->currentText(), QStringLiteral("R2：管理職"));
        QVERIFY(e->isChanged());
        QVERIFY(e->saveRecord());
        QCOMPARE(count(*GobjCADO, "select count(*) from 社員一覧 where 社員番号 = '000002' and 役職コード = 'P9'"
                                  " and 権限コード = 'R2'"),
                 1);
    }

    // A user who may change only his own contacts: what he puts into the read-only basic page is
    // no change, and his contacts save keeps his number.
    void contactsOnlyKeepTheNumber()
    {
        ShainListScreen *l = openList();
        if (!l)
            return;
        GintKojinKoushin = 0;
        ShainJoho *e = openRow(l, 1); // 000001, himself
        if (!e)
            return;
        QVERIFY(e->txtShainBng->isReadOnly());
        // setText works on a read-only QLineEdit too, so this puts a foreign number into the box
        // despite the missing right.
        e->txtShainBng->setText("000099");
        QVERIFY(!e->isChanged());
        QVERIFY(e->showPage(1));
        e->txtJuusho->setText("大阪府");
        QVERIFY(e->saveRecord());
        // The contacts save must not take the number from the basic page. The new address is on
        // 000001, and 000099 exists nowhere.
        QCOMPARE(count(*GobjCADO, "select count(*) from 社員一覧 where 社員番号 = '000001' and 住所 = '大阪府'"), 1);
        QCOMPARE(count(*GobjCADO, "select count(*) from 社員一覧 where 社員番号 = '000099'"), 0);
    }

    // A new company's representative holds post and right "00", which no list of that company
    // holds yet: he still saves his own record, and both codes stay.
    void unlistedCodesStay_data() { TestDb::addKinds(); }
    void unlistedCodesStay()
    {
        ShainListScreen *l = openList();
        if (!l)
            return;
        ShainFixture::exec(*GobjCADO, "update 社員一覧 set 役職コード = '00', 権限コード = '00' where 社員番号 = '000001'");
        l->MsubReloadShainList(QStringLiteral("000001"));
        ShainJoho *e = openRow(l, 1); // 000001, himself
        if (!e)
            return;
        // No entry matches 00, so nothing is selected. A save that took the codes from the boxes
        // would store them as empty; the count at the end shows they are kept.
        QCOMPARE(e->findChild<QComboBox *>("cmbKengen")->currentIndex(), -1);
        e->txtMyoji->setText(QStringLiteral("山川"));
        QVERIFY(e->saveRecord());
        QVERIFY(m_msg->rec.shown.empty());
        QCOMPARE(count(*GobjCADO, "select count(*) from 社員一覧 where 社員番号 = '000001' and 名字 = '山川'"
                                  " and 役職コード = '00' and 権限コード = '00'"),
                 1);
    }

    // The address chosen in the postal search is a change to be saved.
    void postalSearchChoiceIsAChange()
    {
        ShainListScreen *l = openList();
        if (!l)
            return;
        ShainFixture::exec(*GobjCADO, "insert into 郵便番号 (郵便番号, 都道府県名, 市区町村名, 町域名)"
                                      " values ('1230037', '東京都', '港区', '芝1')");
        ShainJoho *e = openRow(l, 2);
        if (!e)
            return;
        QVERIFY(e->showPage(1));
        // Set before the click because the search is modal: the timer acts within it, types the
        // code, searches and confirms. If the dialog is still visible after that it is closed, so
        // that the click can return.
        QTimer::singleShot(0, e, [] {
            auto *d = qobject_cast<YuubinKensaku *>(Screens::find("郵便番号検索"));
            if (!d)
                return;
            d->mskYuubin->setText("1230037");
            d->cmdSearch_Click();
            d->cmdOK_Click();
            if (d->isVisible())
                d->close();
        });
        e->cmdYuubin[0]->click();
        QCOMPARE(e->mskYuubin->text(), QStringLiteral("123-0037"));
        QCOMPARE(e->txtJuusho->text(), QStringLiteral("東京都港区芝1"));
        // The address was filled in by the program and not typed, yet it has to mark the record as
        // changed or the choice would be lost on closing.
        QVERIFY(e->isChanged());
    }

    void look()
    {
        ShainListScreen *l = openList();
        if (!l)
            return;
        ShainJoho *e = openRow(l, 1);
        if (!e)
            return;
        // Pictures of both pages are made only when the environment variable is set. Its value is
        // the beginning of the file names: /tmp/a gives /tmp/a-kihon.png and /tmp/a-renraku.png.
        // Without it the test just checks that the editor is visible.
        if (!qEnvironmentVariableIsEmpty("KORVANI_GRAB")) {
            e->grab().save(qEnvironmentVariable("KORVANI_GRAB") + "-kihon.png");
            e->showPage(1);
            e->grab().save(qEnvironmentVariable("KORVANI_GRAB") + "-renraku.png");
        }
        QVERIFY(e->isVisible());
    }
};

QTEST_MAIN(TstShainJoho)
#include "tst_shainjoho.moc"
