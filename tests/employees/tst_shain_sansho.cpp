/*
 * Checks what a click on the timesheet's name caption does: which record opens, with which rights,
 * and when nothing opens. clickName sets up the database and user, shows the sheet, lets a test
 * alter the data, and clicks. The caption takes its employee and month from global hand-over
 * values that target() sets, so they must be in place before the click. The sheet hides while the
 * editor is open and comes back when it closes, which is why the tests look at both screens.
 * cleanup closes the other screens first and the sheet after them.
 */
#include "core/gui/screens.h"
#include "employees/gui/employees_screens.h"
#include "employees/gui/shainjoho.h"
#include "timesheet/gui/kinmuhyo.h"
#include "timesheet/kinmuhyo_fixture.h"
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace KinmuFixture;

// The timesheet's name caption opens 社員情報 on the employee as he stood on the closing date of
// the month shown.
class TstShainSansho : public QObject
{
    Q_OBJECT
    QPointer<KinmuHyo> sheet;
    TestDb::Handle m_h;
    std::unique_ptr<ScopedMessages> m_msg;

    // The timesheet of 000001's month for the user, and a click on the name caption.
    ShainJoho *clickName(TestDb::Kind kind, const QString &user, const std::function<void(CADO &)> &before = {})
    {
        m_h = open(kind, user);
        if (!m_h.db)
            return nullptr;
        target(QStringLiteral("000001"));
        sheet = new KinmuHyo;
        sheet->show();
        QLabel *caption = sheet->findChild<QLabel *>(QStringLiteral("lblName"));
        // The helper returns a pointer, so it can't use QVERIFY, which returns without a value.
        // qFail records the failure and the null return lets the caller stop.
        if (!caption->property("pointer").toBool()) {
            QTest::qFail("the name caption is not clickable", __FILE__, __LINE__);
            return nullptr;
        }
        // The change runs after the sheet has loaded and before the click, so the sheet still
        // comes up on the fixture's data and the editor meets the altered row.
        if (before)
            before(*m_h.db);
        QTest::mouseClick(caption, Qt::LeftButton);
        return qobject_cast<ShainJoho *>(Screens::find(QStringLiteral("社員情報")));
    }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        Screens::setExitHandler([] {});
        Employees::registerScreens();
    }
    void init() { m_msg = std::make_unique<ScopedMessages>(); }
    void cleanup()
    {
        // The flag stays set while the screens close and goes back to false before the next test
        // row starts.
        GblnSystemEnd = true;
        for (Screen *s : Screens::loaded())
            if (s->screenName() != QStringLiteral("勤務表"))
                s->close();
        if (sheet)
            sheet->close();
        // sheet is a QPointer: if close() already destroyed the widget it reads null, and deleting
        // null does nothing.
        delete sheet;
        GblnSystemEnd = false;
        ShainJoho::setPhotoFolder(QString());
        // The qualifier is needed. Inside this slot a plain cleanup() would name the slot itself
        // and recurse.
        KinmuFixture::cleanup();
        m_msg.reset();
        m_h = {};
    }

    // Moves and the organisation list are off and 更新 starts off; a user with the right may
    // still save, and the timesheet then shows the employee as saved.
    void opensAsReference_data() { TestDb::addKinds(); }
    void opensAsReference()
    {
        // A record that passes the basic page's checks.
        ShainJoho *e = clickName(TestDb::currentKind(), QStringLiteral("000002"), [](CADO &db) {
            // QVERIFY inside the lambda leaves just the lambda. A failed update is recorded, but
            // clickName still goes on to the click.
            QVERIFY(db.GfncblnExecute("update 社員一覧 set 名字ｶﾅ = 'ﾔﾏﾀﾞ', 生年月日 = ?, 入社年月日 = ?, 退職年月日 = ?,"
                                      " 退職理由 = -1 where 社員番号 = '000001'",
                                      {CADO::dateParam(QStringLiteral("1980/01/01")),
                                       CADO::dateParam(QStringLiteral("2000/01/01")), CADO::dateParam(kOpen)},
                                      false));
        });
        QVERIFY(e);
        QVERIFY(!sheet->isVisible());
        QCOMPARE(e->txtShainBng->text(), QStringLiteral("000001"));
        QCOMPARE(e->txtMyoji->text(), QStringLiteral("山田"));
        QCOMPARE(GfncstrGetCode(e->cmbBuka->currentText()), QStringLiteral("K1"));
        for (const char *n : {"cmdDataMove_0", "cmdDataMove_1", "cmdDataMove_2", "cmdDataMove_3", "cmdShozoku", "cmdUpdate"})
            QVERIFY2(!e->findChild<QPushButton *>(QString::fromUtf8(n))->isEnabled(), n);
        // The buttons are off although the record is not read-only: 000002 may change it, and the
        // edit and save below rely on that.
        QVERIFY(!e->windowTitle().contains(QStringLiteral("読み取り専用")));
        e->txtMyoji->setText(QStringLiteral("山本"));
        QVERIFY(e->isChanged());
        const bool ok = e->saveRecord();
        QVERIFY2(ok, qPrintable(m_msg->rec.lastTitle()));
        ResultTable t;
        QCOMPARE(GobjCADO->GfnclngGetData("select 名字 from 社員一覧 where 会社コード = '01' and 社員番号 = '000001'", {}, t), 1);
        QCOMPARE(t.text(0, 0), QStringLiteral("山本"));
        // The sheet is still hidden here. Its name box must already carry the new name, so the
        // refresh comes with the save and not with the sheet's return.
        auto *name = sheet->findChild<QComboBox *>(QStringLiteral("cmbName"));
        QVERIFY(name->currentText().startsWith(QStringLiteral("000001")));
        QVERIFY(name->currentText().contains(QStringLiteral("山本")));
        // A save must not bring the moves back; the editor stays a reference view of this one
        // employee.
        QVERIFY(!e->findChild<QPushButton *>(QStringLiteral("cmdDataMove_2"))->isEnabled());
        e->close();
        // The sheet may come back through the event loop, so the check polls instead of looking
        // once.
        QTRY_VERIFY(sheet->isVisible());
    }

    // The pages follow the user's rights on the unit: his own record's contacts are his.
    void pagesFollowTheRights_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("kihon");
        QTest::addColumn<bool>("renraku");
        // kihon and renraku say whether the basic and the contacts page can be edited. 000001
        // looking at himself gets false and true: he reads his basic data and changes his
        // contacts.
        QTest::addRow("all data") << "000002" << true << true;
        QTest::addRow("own data, himself") << "000001" << false << true;
    }
    void pagesFollowTheRights()
    {
        QFETCH(QString, user);
        QFETCH(bool, kihon);
        QFETCH(bool, renraku);
        ShainJoho *e = clickName(TestDb::Embedded, user);
        QVERIFY(e);
        QCOMPARE(e->windowTitle().endsWith(QStringLiteral("社員情報＜基本情報＞　（読み取り専用）")), !kihon);
        QCOMPARE(!e->txtMyoji->isReadOnly(), kihon);
        // A page without the right to change it still opens; the right shows in the read-only
        // state of its boxes.
        QVERIFY(e->showPage(1));
        QCOMPARE(!e->txtJuusho->isReadOnly(), renraku);
    }

    // Without any affiliation row the employee opens nothing and the timesheet stays.
    void withoutAffiliationNothingOpens()
    {
        ShainJoho *e = clickName(TestDb::Embedded, QStringLiteral("000002"), [](CADO &db) {
            // The 社員一覧 row stays, so the refusal comes from the missing affiliation and not from
            // an unknown employee.
            QVERIFY(db.GfncblnExecute("delete from 所属履歴 where 社員番号 = '000001'", false));
        });
        QVERIFY(!e);
        QVERIFY(sheet->isVisible());
    }

    // The caption opens only a record the user's view scope covers on the month's closing date:
    // outside it he is told, and nothing opens. Section K3 is set up on 2010/04/01.
    void refusedOutsideTheScope_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QString>("month");
        QTest::addColumn<bool>("opens");
        for (int k : {int(TestDb::Embedded), int(TestDb::Server)}) {
            const char *kind = k == TestDb::Embedded ? "embedded" : "server";
            QTest::addRow("another section/%s", kind) << k << "000004" << "000002" << "2010 4" << false;
            // Month 3 closes before K3 is set up on 2010/04/01. A section that does not exist yet
            // must not pass for a match, so the answer stays a refusal.
            QTest::addRow("another section before his/%s", kind) << k << "000004" << "000002" << "2010 3" << false;
            QTest::addRow("his section/%s", kind) << k << "000004" << "000005" << "2010 4" << true;
            QTest::addRow("own data, another/%s", kind) << k << "000005" << "000004" << "2010 4" << false;
            QTest::addRow("own data, himself/%s", kind) << k << "000005" << "000005" << "2010 4" << true;
        }
    }
    void refusedOutsideTheScope()
    {
        QFETCH(QString, user);
        QFETCH(QString, employee);
        QFETCH(QString, month);
        QFETCH(bool, opens);
        m_h = open(TestDb::currentKind(), user, true);
        if (!m_h.db)
            return;
        // The sheet is loaded for the user himself, and the employee under test is set after
        // show(). A refusal therefore comes from the click and not from loading the sheet.
        target(user);
        GstrTargetBukaCd = QStringLiteral("K3");
        sheet = new KinmuHyo;
        sheet->show();
        // The hand-over the caption reads, as another screen may have left it.
        target(employee, month);
        QTest::mouseClick(sheet->findChild<QLabel *>(QStringLiteral("lblName")), Qt::LeftButton);
        const auto *e = qobject_cast<ShainJoho *>(Screens::find(QStringLiteral("社員情報")));
        QCOMPARE(bool(e), opens);
        if (opens) {
            QCOMPARE(e->txtShainBng->text(), employee);
            // An allowed click opens the editor without a message of any kind.
            QVERIFY(m_msg->rec.shown.empty());
        } else {
            QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("権限不足"));
            QCOMPARE(m_msg->rec.lastText(), QStringLiteral("参照権限がありません。"));
            QVERIFY(sheet->isVisible());
        }
    }

    // The photo is read only from inside the photo folder.
    void photo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shown");
        QTest::addRow("in the folder") << "taro.png" << true;
        QTest::addRow("in a subfolder") << "2010/taro.png" << true;
        QTest::addRow("above the folder") << "../taro.png" << false;
        // The temporary folder does not exist yet when the data rows are made, so a marker stands
        // here and photo() replaces it with the full path.
        QTest::addRow("absolute") << "ABSOLUTE" << false;
        QTest::addRow("missing") << "jiro.png" << false;
    }
    void photo()
    {
        QFETCH(QString, name);
        QFETCH(bool, shown);
        QTemporaryDir dir;
        const QString folder = dir.path() + "/社員写真";
        QVERIFY(QDir().mkpath(folder + "/2010"));
        QImage img(10, 10, QImage::Format_RGB32);
        img.fill(Qt::red);
        // The third copy lies beside the photo folder, so ../taro.png and the absolute path both
        // name a file that exists. Their refusal is then due to the place, while jiro.png is the
        // case of no file at all.
        for (const QString &f : QStringList{folder + "/taro.png", folder + "/2010/taro.png", dir.path() + "/taro.png"})
            QVERIFY(img.save(f));
        ShainJoho::setPhotoFolder(folder);
        if (name == "ABSOLUTE")
            name = dir.path() + "/taro.png";
        ShainJoho *e = clickName(TestDb::Embedded, QStringLiteral("000002"), [name](CADO &db) {
            QVERIFY(db.GfncblnExecute("update 社員一覧 set 写真 = ? where 社員番号 = '000001'", {name}, false));
        });
        QVERIFY(e);
        QCOMPARE(!e->picShainPhoto->pixmap().isNull(), shown);
        // Without a picture the label must keep its size of 100 by 106 and not shrink to an empty
        // pixmap.
        if (!shown)
            QCOMPARE(e->picShainPhoto->size(), QSize(100, 106));
    }
};

QTEST_MAIN(TstShainSansho)
#include "tst_shain_sansho.moc"
