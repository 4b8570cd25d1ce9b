/*
 * Triggers three menu items of the timesheet, password change, version information and help, and
 * follows each to its result: a stored password hash, a label's text, a file URL handed to the
 * desktop. A test opens a database, shows a sheet for one employee, finds the action by its object
 * name and triggers it. The two dialogs are modal and block the trigger, so onModal queues the
 * code that works on them beforehand. URLs go to a recording object instead of a real viewer, and
 * cleanup resets the sheet, the help path and the recorded URLs.
 */
#include "core/gui/help.h"
#include "core/gui/passworddialog.h"
#include "core/gui/screens.h"
#include "core/password.h"
#include "kinmuhyo_fixture.h"
#include "timesheet/gui/kinmuhyo.h"
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace KinmuFixture;

namespace {

// Stands in for the desktop: records the files the program asks it to open.
class Desktop : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by its name, so it has to stay a slot named open that takes one
    // QUrl.
    void open(const QUrl &url) { opened << url; }
};

// Runs body on the modal dialog the action opens, then closes it.
QString onModal(QAction *action, const std::function<void(QWidget *)> &body)
{
    // Stays empty when no modal dialog came up, so the caller's comparison of the name fails even
    // though body never ran.
    QString name;
    // Queued before trigger(), which returns only after the dialog is closed: the dialog's own
    // event loop is what fires this timer.
    QTimer::singleShot(0, [&] {
        QWidget *d = QApplication::activeModalWidget();
        if (!d)
            return;
        name = d->objectName();
        body(d);
        // The body may have closed the dialog already; one left open would keep trigger() from
        // returning.
        if (d->isVisible())
            d->close();
    });
    action->trigger();
    return name;
}

} // namespace

// The timesheet's menu items that open the core's dialogs and the help.
class TstKinmuHyoMenus : public QObject
{
    Q_OBJECT
    QPointer<KinmuHyo> sheet;
    Desktop desktop;

    // The target employee is chosen before the sheet is built. The name hides KinmuFixture::open,
    // which is why the tests write the database call in full.
    KinmuHyo *open(const QString &shown)
    {
        target(shown);
        sheet = new KinmuHyo;
        sheet->show();
        QApplication::setActiveWindow(sheet);
        return sheet;
    }
    // Gives null for an unknown name, and the callers use the result unchecked.
    QAction *item(const char *name) { return sheet->findChild<QAction *>(QString::fromUtf8(name)); }

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        Screens::setExitHandler([] {});
        // Takes over file URLs for the whole run; cleanupTestCase hands them back before the
        // recording object goes.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
    }
    void cleanup()
    {
        // The pointer is null when a test ended before it showed a sheet, and deleting null does
        // nothing.
        delete sheet;
        KinmuFixture::cleanup();
        Help::setHelpFile({});
        desktop.opened.clear();
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    // The password of the employee shown changes: the user's own with the old password, another
    // one's by an administrator, who is not asked for it.
    void passwordChange_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("old");
        QTest::addColumn<bool>("changes");
        QTest::addRow("own password") << "000001" << "000001" << "000001：山田　太郎" << "alt" << true;
        QTest::addRow("own password, the old one not typed") << "000001" << "000001" << "000001：山田　太郎" << ""
                                                             << false;
        QTest::addRow("an administrator for another employee") << "000002" << "000001" << "000001：山田　太郎" << ""
                                                                << true;
    }
    void passwordChange()
    {
        QFETCH(QString, user);
        QFETCH(QString, shown);
        QFETCH(QString, name);
        QFETCH(QString, old);
        QFETCH(bool, changes);
        auto h = KinmuFixture::open(TestDb::Embedded, user);
        if (!h.db)
            return;
        const QString stored = "select パスワード from 社員一覧 where 会社コード = '01' and 社員番号 = ?";
        // There is no where clause: each employee gets the hash of "alt", so a change made to the
        // wrong row can be told from one made to the right row.
        QVERIFY(h.db->GfncblnExecute("update 社員一覧 set パスワード = ?", {hashPassword("alt")}, false));
        open(shown);
        QVERIFY(item("MenuPassword")->isEnabled());
        ScopedMessages m;
        QString label;
        bool oldBoxEmpty = false, oldBoxAsked = false;
        const QString opened = onModal(item("MenuPassword"), [&](QWidget *d) {
            label = d->findChild<QLabel *>(QStringLiteral("lblName"))->text();
            // No stored credential ever sits in a field; only a user who may not reset is asked.
            QLineEdit *oldBox = d->findChild<QLineEdit *>(QStringLiteral("txtPassword_0"));
            oldBoxEmpty = oldBox->text().isEmpty();
            oldBoxAsked = oldBox->isEnabled();
            // setText also works on a disabled box, so the administrator's row runs through the
            // same lines with an empty old password.
            d->findChild<QLineEdit *>(QStringLiteral("txtPassword_0"))->setText(old);
            d->findChild<QLineEdit *>(QStringLiteral("txtPassword_1"))->setText(QStringLiteral("neu"));
            d->findChild<QLineEdit *>(QStringLiteral("txtPassword_2"))->setText(QStringLiteral("neu"));
            static_cast<PasswordDialog *>(d)->cmdOK_Click();
            if (!changes)
                d->close(); // refused: the user gives up
        });
        QCOMPARE(opened, QStringLiteral("パスワード変更"));
        QCOMPARE(label, name);
        QVERIFY(oldBoxEmpty);
        QCOMPARE(oldBoxAsked, user != QStringLiteral("000002"));
        ResultTable t;
        QCOMPARE(h.db->GfnclngGetData(stored, {shown}, t), 1);
        if (!changes) {
            QVERIFY(!m.rec.shown.empty()); // the old password is asked for
            // The column holds a hash, so the plain text is checked against it and not compared
            // with it.
            QVERIFY(checkPassword(t.text(0, 0), QStringLiteral("alt")));
            return;
        }
        QVERIFY2(m.rec.shown.empty(), qPrintable(m.rec.lastText()));
        QVERIFY(checkPassword(t.text(0, 0), QStringLiteral("neu")));
        // The administrator's own row must still match "alt"; this catches an update that hits the
        // user instead of the employee shown.
        if (user != shown) {
            QCOMPARE(h.db->GfnclngGetData(stored, {user}, t), 1);
            QVERIFY(checkPassword(t.text(0, 0), QStringLiteral("alt")));
        }
    }

    void versionInformation()
    {
        auto h = KinmuFixture::open(TestDb::Embedded);
        if (!h.db)
            return;
        open(QStringLiteral("000001"));
        QVERIFY(item("MenuVersion")->isEnabled());
        QString product;
        const QString opened = onModal(item("MenuVersion"), [&](QWidget *d) {
            // The text is copied while the dialog is open, since the label may be gone once
            // cmdClose has been clicked.
            product = d->findChild<QLabel *>(QStringLiteral("lblProductName"))->text();
            d->findChild<QPushButton *>(QStringLiteral("cmdClose"))->click();
        });
        QCOMPARE(opened, QStringLiteral("バージョン情報"));
        QCOMPARE(product, QStringLiteral("Korvani Ver1.0"));
        QVERIFY(sheet->isVisible());
    }

    // The help opens with the desktop's handler; a missing help file is said.
    void help_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addRow("help file present") << true;
        QTest::addRow("help file missing") << false;
    }
    void help()
    {
        QFETCH(bool, present);
        auto h = KinmuFixture::open(TestDb::Embedded);
        if (!h.db)
            return;
        const QString file = TestDb::tempDir().filePath(QStringLiteral("help/index.html"));
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        // Opening for writing creates an empty file, which is enough because the URL is merely
        // recorded. The other row removes what the row before it left; remove() on a file that is
        // not there just returns false.
        if (present)
            QVERIFY(f.open(QIODevice::WriteOnly));
        else
            f.remove();
        f.close();
        Help::setHelpFile(file);
        open(QStringLiteral("000001"));
        // Enabled in both rows: that the file is missing is found when the item is triggered, not
        // when the menu is built.
        QVERIFY(item("MenuKorvaniHelp")->isEnabled());
        ScopedMessages m;
        item("MenuKorvaniHelp")->trigger();
        if (present) {
            // The whole list is compared, so a URL opened twice fails too.
            QCOMPARE(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(file)});
            QVERIFY(m.rec.shown.empty());
        } else {
            QVERIFY(desktop.opened.isEmpty());
            QCOMPARE(m.rec.lastText(), QStringLiteral("ヘルプを表示できません。\r") + file);
            QCOMPARE(m.rec.lastTitle(), QStringLiteral("ヘルプ表示不可"));
        }
    }
};

// The sheet is a widget and needs the QApplication this macro creates. The moc file is included
// because both Q_OBJECT classes are declared in this source file.
QTEST_MAIN(TstKinmuHyoMenus)
#include "tst_kinmuhyo_menus.moc"
