#include "core/gui/filedialog.h"
#include "core/gui/screens.h"
#include "core/haita.h"
#include "core/password.h"
#include "core/session.h"
#include "employees/gui/employees_screens.h"
#include "employees/gui/shainjoho.h"
#include "employees/gui/shainlistscreen.h"
#include "shainfixture.h"
#include "support/testdb.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using ShainFixture::count;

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
        ShainFixture::exec(*m_h.db, "update 部課一覧 set 標準単価 = 1500 where 部課コード = '30'");
        GobjCADO = TestDb::openAgain(m_h);
        ShainFixture::session(*GobjCADO);
        GdatSysDate = QDate(2010, 4, 15);
        auto *l = new ShainListScreen;
        l->setProperty("MstrNenGetudo", "2010 4");
        l->setProperty("MstrShainBng", "000001");
        l->show();
        if (allOffices)
            l->findChild<QComboBox *>("cmbJigyosho")->setCurrentIndex(0);
        return QTest::currentTestFailed() ? nullptr : l;
    }
    static ShainJoho *editorOf()
    {
        return qobject_cast<ShainJoho *>(Screens::find(QStringLiteral("社員情報")));
    }
    ShainJoho *openRow(ShainListScreen *l, int row)
    {
        l->selectRow(row);
        l->openCurrent();
        ShainJoho *e = editorOf();
        if (!e)
            QTest::qFail("no editor", __FILE__, __LINE__);
        return e;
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
        GsubClearSession();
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
        m_msg->rec.setNextAnswer(MsgBox::AnsYes);
        e->moveNext();
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("更新確認"));
        QCOMPARE(e->txtShainBng->text(), QStringLiteral("000001"));
        QCOMPARE(count(*GobjCADO, "select count(*) from 社員一覧 where 社員番号 = '000005' and 名字 = '田中改'"), 1);
        QCoreApplication::processEvents();
        e->txtMyoji->setText("山田改");
        m_msg->rec.setNextAnswer(MsgBox::AnsNo);
        e->moveNext();
        QCOMPARE(e->txtShainBng->text(), QStringLiteral("000002"));
        QCOMPARE(e->txtMyoji->text(), QStringLiteral("鈴木"));
        QCOMPARE(count(*GobjCADO, "select count(*) from 社員一覧 where 社員番号 = '000001' and 名字 = '山田'"), 1);
        QVERIFY(!e->findChild<QPushButton *>("cmdDataMove_2")->isEnabled());
        e->close();
        QVERIFY(l->isVisible());
        QCOMPARE(l->currentKey(), QStringLiteral("000002"));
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
        QVERIFY(e->showPage(1));
        QVERIFY(e->windowTitle().endsWith(QStringLiteral("　（読み取り専用）")));
        // His own record: the contacts page is his to change.
        e->showPage(0);
        e->moveNext();
        QCOMPARE(e->txtShainBng->text(), QStringLiteral("000001"));
        QVERIFY(e->showPage(1));
        QVERIFY(!e->txtJuusho->isReadOnly());
        QVERIFY(!e->windowTitle().contains(QStringLiteral("読み取り専用")));
    }

    void heldElsewhere_data() { TestDb::addKinds(); }
    void heldElsewhere()
    {
        ShainListScreen *l = openList();
        if (!l)
            return;
        std::unique_ptr<CADO> other = TestDb::openAgain(m_h);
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
        QCOMPARE(e->txtTanka->text(), QStringLiteral("1,500")); // the section's standard price
        QCOMPARE(e->txtNyusha->text(), QStringLiteral("2010/04/15"));
        QCOMPARE(e->cmbSimeDay->currentText(), QStringLiteral("20"));
        QCOMPARE(e->cmbBuka->currentText(), QStringLiteral("30：一課"));
        QVERIFY(!e->optShainJoho[1]->isEnabled());
        e->txtShainBng->setText("000010");
        e->txtMyoji->setText("新人");
        e->txtMyojiKana->setText("ｼﾝｼﾞﾝ");
        e->txtSeinenGappi->setText("1974/04/01");
        QCOMPARE(e->lblNenrei->text(), QStringLiteral("36歳 0ヶ月"));
        QCOMPARE(e->lblKinzokuNen->text(), QStringLiteral("0年 0ヶ月"));
        // Enter walks on from the last school to the password of the new employee.
        e->txtGakureki->setFocus();
        QTest::keyClick(e->txtGakureki, Qt::Key_Return);
        QCOMPARE(e->focusWidget(), e->txtPassword);
        e->txtPassword->setText("pw");
        e->txtPasswordKakunin->setText("pw");
        QVERIFY(e->saveRecord());
        QCoreApplication::processEvents();
        QCOMPARE(count(*GobjCADO, "select count(*) from 社員一覧 where 社員番号 = '000010' and 時間単価 = 1500"), 1);
        QCOMPARE(count(*GobjCADO, "select count(*) from 所属履歴 where 社員番号 = '000010' and 部課コード = '30'"), 1);
        QVERIFY(e->optShainJoho[1]->isEnabled());
        QVERIFY(e->findChild<QPushButton *>("cmdDataMove_2")->isEnabled());
        QCOMPARE(l->currentKey(), QStringLiteral("000010"));
        // The contacts page of the stored newcomer.
        QVERIFY(e->showPage(1));
        e->txtJuusho->setText("東京都");
        QVERIFY(e->saveRecord());
        QCOMPARE(count(*GobjCADO, "select count(*) from 社員一覧 where 社員番号 = '000010' and 住所 = '東京都'"), 1);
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
        const ShainKihonReport k = e->excelKihon();
        QCOMPARE(k.sheetName, QStringLiteral("2010年 4月度"));
        QCOMPARE(k.shain1(0, 0).toString(), QStringLiteral("000001"));
        QCOMPARE(k.shain1(2, 0).toString(), QStringLiteral("山田改"));
        QCOMPARE(k.shain1(14, 2).toString(), QStringLiteral("年齢"));
        QCOMPARE(k.shain1(20, 0).toString(), QStringLiteral("男"));
        QCOMPARE(k.shain2(2, 0).toString(), QStringLiteral("20"));
        QCOMPARE(k.photoPath, ShainJoho::photoFolder() + "/"); // no photo: the folder alone
        m_msg->rec.setNextAnswer(MsgBox::AnsNo);
        QVERIFY(e->showPage(1));
        const ShainRenrakuReport r = e->excelRenraku();
        QCOMPARE(r.renraku(1, 0).toString(), QStringLiteral("山田　太郎")); // as stored
        QCOMPARE(r.renraku(3, 0).toString(), QStringLiteral("〒"));
        QCOMPARE(r.renraku(3, 1).toString(), QString()); // "___-____" gives an empty cell
        e->mskYuubin->setText("1234567");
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
        QVERIFY(img.save(dir.path() + "/taro.png"));
        ShainListScreen *l = openList();
        if (!l)
            return;
        ShainJoho *e = openRow(l, 1);
        if (!e)
            return;
        FileDialog::setNextFile(dir.path() + "/taro.png");
        e->cmdPhotoRead->click();
        QVERIFY(QFileInfo::exists(folder + "/taro_2.png"));
        QCOMPARE(QImage(folder + "/taro.png").pixelColor(0, 0), QColor(Qt::red));
        QVERIFY(e->isChanged());
        QCOMPARE(e->excelKihon().photoPath, folder + "/taro_2.png");
        ShainJoho::setPhotoFolder(QString());
    }

    void look()
    {
        ShainListScreen *l = openList();
        if (!l)
            return;
        ShainJoho *e = openRow(l, 1);
        if (!e)
            return;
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
