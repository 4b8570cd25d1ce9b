/*
 * Drives the backup, restore and deletion screens by clicks, keys and combo choices, then compares
 * the message boxes, the fields and the tables. A test opens a fresh database with the fixture's
 * open(), usually puts up a screen with opened<T>(), and queues its answers in the recorder before
 * the click that asks for them. Screens made by opened<T>() are noted in g_opened, which cleanup()
 * empties before the database goes. Where a key or call blocks in a modal screen, a timer set
 * beforehand reads that screen and closes it.
 */
#include "datasets_fixture.h"
#include "core/gui/filedialog.h"
#include "core/gui/screens.h"
#include "maintenance/fullbackup.h"
#include "maintenance/gui/backupscreen.h"
#include "maintenance/gui/dataopen.h"
#include "maintenance/gui/datadeletionscreen.h"
#include "maintenance/gui/maintenance_screens.h"
#include "maintenance/gui/restorescreen.h"
#include "core/gui/listgrid.h"
#include "rules/kinmu_session.h"
#include "storage/failing.h"
#include "support/dblocks.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace DataSetsFixture;

namespace {

// The timesheet as an opener: it notes the months it is asked to show again, as the timesheet
// follows the session's notice while it is loaded.
class FakeSheet : public Screen
{
    Q_OBJECT
public:
    FakeSheet() : Screen(QStringLiteral("勤務表"))
    {
        // With this object as the context, the connection ends when a test's local sheet is
        // destroyed. One entry is added for each notice, so comparing with a list of one month
        // also shows that the notice came once.
        connect(&KinmuSessionNotice::instance(), &KinmuSessionNotice::monthStoredElsewhere, this,
                [this](const QString &nengetsudo) { reloaded << nengetsudo; });
    }
    QStringList reloaded;
};

// Gives null when there is no such child. choose() reports that; the other callers use the result
// at once and need the name to exist.
QComboBox *combo(QWidget *w, const char *name) { return w->findChild<QComboBox *>(QString::fromUtf8(name)); }

// The text must match exactly, blanks included: September is " 9", and "9" would not be found. A
// failed check returns from this helper alone, so the calling test runs on. Setting the index lets
// the screen react through the combo's signals, as it does to a user's choice.
void choose(QWidget *w, const char *name, const QString &text)
{
    QComboBox *c = combo(w, name);
    QVERIFY2(c, name);
    const int i = c->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    c->setCurrentIndex(i);
}

// Year and month of the start, then year and month of the end, as the combos show them.
QStringList range(QWidget *w)
{
    return {combo(w, "cmbYear_0")->currentText(), combo(w, "cmbMonth_0")->currentText(), combo(w, "cmbYear_1")->currentText(),
            combo(w, "cmbMonth_1")->currentText()};
}

// A pointer here turns null when its screen is deleted in some other way, for instance on closing,
// and cleanup() then deletes nothing for it.
QList<QPointer<Screen>> g_opened;

// Sets the fields an opener hands over, all before show(), so the screen finds them when it
// appears. The month is four digits of year and two places of month, as in "2010 3" or "201012";
// it is given as the end of the range, and the start follows from it. The unit is fixed at
// J1/B1/K1, so an employee passed here should belong to it.
template <class T> T *opened(const QString &month, const QString &shain, QWidget *opener = nullptr)
{
    auto *s = new T;
    g_opened << s;
    if (auto *o = qobject_cast<Screen *>(opener))
        s->MfrmCallGamen = o;
    s->MstrNenGetudoTo = month;
    s->MintSimeDay = 20;
    s->MstrJigyoshoCd = "J1";
    s->MstrBumonCd = "B1";
    s->MstrBukaCd = "K1";
    s->MstrShainBng = shain;
    s->show();
    return s;
}

} // namespace

class TstDataScreens : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScopedMessages> m_msg;
    // Some tests drop its connection to leave the session alone on the file, and go on using its
    // path.
    TestDb::Handle m_h;

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        Maintenance::registerScreens();
    }
    void init() { m_msg = std::make_unique<ScopedMessages>(); }
    // The screens go first, while the recorder, the session and the database they work with still
    // exist.
    void cleanup()
    {
        for (const QPointer<Screen> &s : g_opened)
            delete s.data();
        g_opened.clear();
        m_msg.reset();
        KinmuFixture::cleanup();
        m_h = {};
    }

    // Opened for March 2010 of an employee: both pairs on that month, the combos on him; a user
    // who may update only his own data has all four locked.
    void opensOnTheMonth()
    {
        m_h = open(TestDb::Embedded, "000001");
        QVERIFY(m_h.db);
        auto *s = opened<DataDeletionScreen>("2010 3", "000001");
        QCOMPARE(range(s), (QStringList{"2010", " 3", "2010", " 3"}));
        QCOMPARE(combo(s, "cmbName")->currentText(), QStringLiteral("000001：山田　太郎"));
        QCOMPARE(combo(s, "cmbBuka")->currentText(), QStringLiteral("K1：一課"));
        for (const char *c : {"cmbJigyosho", "cmbBumon", "cmbBuka", "cmbName"})
            QVERIFY2(!combo(s, c)->isEnabled(), c);
        // The closing date follows the end month: "2010 3" with closing day 20 gives 2010/ 3/20,
        // the month padded with a blank.
        QCOMPARE(s->MstrSimeDateTo, QStringLiteral("2010/ 3/20"));
        QVERIFY(s->chkTarget[0]->isChecked() && s->chkTarget[1]->isChecked());
        QCOMPARE(s->findChild<QGroupBox *>("fraSiteiTuki")->title(), QStringLiteral("指定月度削除"));
    }

    // A reversed range is refused before anything is asked; " 9" before "10" is a range.
    void rangeChecked()
    {
        m_h = open(TestDb::Embedded);
        QVERIFY(m_h.db);
        auto *s = opened<DataDeletionScreen>("2010 9", "000002");
        choose(s, "cmbMonth_0", "10");
        s->cmdDelete[0]->click();
        QCOMPARE(int(m_msg->rec.shown.size()), 1);
        QCOMPARE(m_msg->rec.lastText(), QStringLiteral("指定月度の範囲が不正です。"));
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("年月度範囲不正"));
        s->cmdDelete[1]->click(); // all months too
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("年月度範囲不正"));
        // The blank sorts before "1", so "2010 9" comes before "201010" even when the two are
        // compared as text.
        choose(s, "cmbMonth_0", " 9");
        choose(s, "cmbMonth_1", "10");
        m_msg->rec.clear();
        // A No is enough here, as the wording of the question is what is looked at; the data stays
        // for the steps that follow.
        m_msg->rec.setNextAnswer(MsgBox::AnsNo);
        s->cmdDelete[0]->click();
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("データ削除確認"));
        QCOMPARE(m_msg->rec.lastText(), QStringLiteral("2010年 9月度 ～ 2010年10月度のデータを削除します。\rよろしいですか？"));
        // With neither target ticked the click must end in a message and put the focus on the
        // first check box, where the user can mend the choice.
        s->chkTarget[0]->setChecked(false);
        s->chkTarget[1]->setChecked(false);
        s->cmdDelete[0]->click();
        QCOMPARE(m_msg->rec.lastText(), QStringLiteral("削除対象のデータが選択されていません。"));
        QCOMPARE(s->focusWidget(), s->chkTarget[0]);
    }

    // A step past December turns the year and sets the range once.
    void stepTurnsTheYear()
    {
        m_h = open(TestDb::Embedded);
        QVERIFY(m_h.db);
        auto *s = opened<BackupScreen>("201012", "000002");
        // Steps the end of the range: "201012" becomes "2011 1" and the closing date moves to
        // 2011/ 1/20, while the start stays at December 2010.
        s->findChild<QPushButton *>("cmdNxtMth_1")->click();
        QCOMPARE(range(s), (QStringList{"2010", "12", "2011", " 1"}));
        QCOMPARE(s->MstrNenGetudoFrom, QStringLiteral("201012"));
        QCOMPARE(s->MstrNenGetudoTo, QStringLiteral("2011 1"));
        QCOMPARE(s->MstrSimeDateTo, QStringLiteral("2011/ 1/20"));
    }

    // The backup asks with the range and the targets, and keeps the combo texts with the set.
    void backupKeepsTheTexts()
    {
        m_h = open(TestDb::Embedded);
        QVERIFY(m_h.db);
        auto *s = opened<BackupScreen>("2010 6", "000002");
        choose(s, "cmbMonth_0", " 4");
        QVERIFY(s->cmdTotalBackUp->isEnabled());
        m_msg->rec.setNextAnswer(MsgBox::AnsYes);
        s->cmdBackUp->click();
        QCOMPARE(m_msg->rec.shown.front().text,
                 QStringLiteral("2010年 4月度 ～ 2010年 6月度の勤務・作業・スケジュールデータをバックアップします。\rよろしいですか？"));
        QCOMPARE(m_msg->rec.shown.front().title, QStringLiteral("バックアップ確認"));
        QCOMPARE(int(m_msg->rec.shown.size()), 1);
        // The fields in order: company, user, time of the backup, the four combo texts, the
        // targets, and the first and last month.
        QCOMPARE(TestDb::rows("select * from バックアップ一覧"),
                 QStringList{"01|000002|2010/04/15  09:30:00|J1：東京|B1：営業|K1：一課|000002：鈴木　花子|"
                             "勤務・作業・スケジュール|2010 4|2010 6"});
        // One row for each of the months 4, 5 and 6: the fixture stores a single row per employee
        // and month in this table.
        QCOMPARE(count("bkup勤務表日別", "1 = 1"), 3);
    }

    // Without all rights the full backup is out of reach, by button and by key.
    void fullBackupNeedsAllRights()
    {
        m_h = open(TestDb::Embedded, "000003");
        QVERIFY(m_h.db);
        auto *s = opened<BackupScreen>("2010 6", "000003");
        QVERIFY(!s->cmdTotalBackUp->isEnabled());
        QVERIFY(!s->findChild<QLabel *>("lblF11")->isEnabled());
        // A disabled button does not by itself stop a shortcut the screen handles, so the key is
        // tried as well. Not even a question may come up.
        QTest::keyClick(s, Qt::Key_F11);
        QCOMPARE(int(m_msg->rec.shown.size()), 0);
    }

    // F11 on the backup screen makes a full backup to the file chosen; F11 on the restore screen
    // puts it back over the changed database.
    void f11BacksUpAndRestoresEverything()
    {
        m_h = open(TestDb::Embedded);
        QVERIFY(m_h.db);
        m_h.db.reset(); // the session alone on the file, as a restore needs
        const QStringList before = dump("勤務表日別");
        const QString target = TestDb::tempDir().filePath(QStringLiteral("全データ.BAK"));
        // Removed beforehand, so the file examined further down can only be the one this backup
        // writes.
        QFile::remove(target);
        auto *b = opened<BackupScreen>("2010 6", "000002");
        QVERIFY(b->cmdTotalBackUp->isEnabled());
        m_msg->rec.answers = {MsgBox::AnsYes};
        // The chosen name has to be in place before the key is pressed, because the key handler
        // asks for it before it returns. It is cleared afterwards so that no later dialog takes
        // it.
        FileDialog::setNextFile(target);
        QTest::keyClick(b, Qt::Key_F11);
        FileDialog::clearNext();
        QVERIFY(FileDialog::lastRequest().save);
        QCOMPARE(m_msg->rec.shown.size(), size_t(2));
        QCOMPARE(m_msg->rec.shown[0].title, QStringLiteral("全データバックアップ確認"));
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("全データバックアップ終了"));
        QCOMPARE(FullBackup::examine(target), FullBackup::Kind::Ours);
        b->close();

        // Empties the table so that the restore has something to put back; comparing with the
        // earlier dump would prove nothing on unchanged data.
        QVERIFY(GobjCADO->GfncblnExecute("delete from 勤務表日別", false));
        // Kept for the comparison below alone. The full restore replaces the session's connection,
        // so this pointer must not be used to reach the database afterwards.
        CADO *old = GobjCADO.get();
        auto *r = opened<RestoreScreen>("2010 6", "000002");
        QVERIFY(r->cmdTotalRestore->isEnabled());
        m_msg->rec.clear();
        m_msg->rec.answers = {MsgBox::AnsYes};
        FileDialog::setNextFile(target);
        QTest::keyClick(r, Qt::Key_F11);
        FileDialog::clearNext();
        QVERIFY(!FileDialog::lastRequest().save);
        // One box, the question: a full restore that succeeds adds no closing notice, unlike the
        // full backup, which shows two.
        QCOMPARE(m_msg->rec.shown.size(), size_t(1));
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("全データリストア確認"));
        QVERIFY(GobjCADO.get() != old);
        QCOMPARE(dump("勤務表日別"), before);
    }

    // A set made, a full backup through its dialog on the database's folder, the month deleted,
    // the set restored, in one session while another program has the file: the restore says
    // nothing after its question, and its rows are back for the session and for the other program,
    // the session's locks on the file as they were.
    void restoreAfterAFullBackup()
    {
        m_h = open(TestDb::Embedded);
        QVERIFY(m_h.db);
        m_h.db.reset();
        DbLocks::OtherProgram other(m_h.path);
        // One condition serves the dump, the delete and the counts asked of the other program, so
        // they all speak of the same rows.
        const QString month = QStringLiteral("社員番号 = '000002' and 年月度 = '2010 6'");
        const QString counted = QStringLiteral("select count(*) from 勤務表日別 where ") + month;
        const QStringList before = dump("勤務表日別", month);
        QVERIFY(!before.isEmpty());
        QCOMPARE(other.ask(counted), QString::number(before.size()));
        // On POSIX systems, closing any descriptor of a file drops the record locks the process
        // holds on it. Code that merely opens and closes the database file could thus lose the
        // session's locks unnoticed, so their number is taken now and compared at the end.
        const int locks = DbLocks::held(m_h.path);
        QVERIFY(locks > 0);

        auto *b = opened<BackupScreen>("2010 6", "000002");
        m_msg->rec.answers = {MsgBox::AnsYes};
        b->cmdBackUp->click();
        QCOMPARE(m_msg->rec.shown.size(), size_t(1));
        // The name the dialog proposes: the login date's, beside the database.
        const QString target = QFileInfo(m_h.path).absolutePath() + QStringLiteral("/2010年04月15日.BAK");
        QFile::remove(target);
        m_msg->rec.clear();
        m_msg->rec.answers = {MsgBox::AnsYes};
        // Has to exist before F11 is pressed, since the key click does not return until the dialog
        // is closed. QFileDialog keeps accept() protected, so it is invoked by name.
        DbLocks::OnDialog save(QFileInfo(m_h.path).fileName(),
                               [&](QFileDialog *dialog) { QMetaObject::invokeMethod(dialog, "accept"); });
        QTest::keyClick(b, Qt::Key_F11);
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("全データバックアップ終了"));
        QVERIFY2(QFileInfo::exists(target), qPrintable(m_msg->rec.lastText()));
        b->close();

        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("delete from 勤務表日別 where ") + month, false));
        // The other program must see the deletion first; otherwise its count after the restore
        // could come from rows it had never seen go.
        QCOMPARE(other.ask(counted), QStringLiteral("0"));
        auto *r = opened<RestoreScreen>("2010 6", "000002");
        m_msg->rec.clear();
        m_msg->rec.answers = {MsgBox::AnsYes};
        r->cmdRestore->click();
        QCOMPARE(m_msg->rec.shown.size(), size_t(1));
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("リストア確認"));
        QCOMPARE(dump("勤務表日別", month), before);
        QCOMPARE(other.ask(counted), QString::number(before.size()));
        QCOMPARE(DbLocks::held(m_h.path), locks);
    }

    // F11 of the deletion opens the backup on the same range, unit, employee and closing day.
    void deletionHandsOnToBackup()
    {
        m_h = open(TestDb::Embedded);
        QVERIFY(m_h.db);
        auto *s = opened<DataDeletionScreen>("2010 6", "000003");
        choose(s, "cmbMonth_0", " 5");
        GintShimebi = 31; // the login user's closing day is not the chosen employee's
        QStringList seen;
        int shimebi = 0;
        // Fires inside the event loop of the modal backup screen, while the key click below is
        // still waiting. Closing that screen is what lets the click return. Were another window
        // active, seen would stay empty and the comparison would fail.
        QTimer::singleShot(0, this, [&] {
            auto *b = qobject_cast<BackupScreen *>(QApplication::activeModalWidget());
            if (b) {
                seen = range(b);
                seen << combo(b, "cmbName")->currentText();
                shimebi = b->MintSimeDay;
                b->close();
            }
        });
        QTest::keyClick(s, Qt::Key_F11);
        QCOMPARE(seen, (QStringList{"2010", " 5", "2010", " 6", "000003：佐藤　一郎"}));
        QCOMPARE(shimebi, 20);
    }

    void handOver_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("deletion from the timesheet") << "勤務表" << "データ削除"
                                                     << QStringList{"2010", " 6", "000003：佐藤　一郎"};
        QTest::newRow("backup from the timesheet") << "勤務表" << "バックアップ" << QStringList{"2010", " 6", "000003：佐藤　一郎"};
        QTest::newRow("deletion from the maintenance menu") << "保守" << "データ削除"
                                                            << QStringList{"2010", " 4", "000002：鈴木　花子"};
    }
    // The timesheet hands over the month and employee it shows, the maintenance menu the login
    // user's own.
    void handOver()
    {
        QFETCH(QString, opener);
        QFETCH(QString, screen);
        QFETCH(QStringList, shown);
        m_h = open(TestDb::Embedded);
        QVERIFY(m_h.db);
        // The timesheet's target is set apart from the login user, 000002 in "2010 4", so the rows
        // show which of the two was handed over.
        KinmuFixture::target("000003", "2010 6");
        FakeSheet sheet;
        Screen menu(QStringLiteral("保守"));
        QStringList seen;
        // Set before openDataMaintenance, which stays in the modal screen until this closes it.
        // The cast to the common base class lets one handler serve the deletion and the backup.
        QTimer::singleShot(0, this, [&] {
            if (auto *d = qobject_cast<DataSelectionScreen *>(QApplication::activeModalWidget())) {
                seen << combo(d, "cmbYear_1")->currentText() << combo(d, "cmbMonth_1")->currentText()
                     << combo(d, "cmbName")->currentText();
                d->close();
            }
        });
        // The cast gives both branches of the conditional the type Screen *.
        openDataMaintenance(screen, opener == "勤務表" ? static_cast<Screen *>(&sheet) : &menu);
        QCOMPARE(seen, shown);
    }

    // A deletion from the timesheet deletes and has the sheet show its month again.
    void deletionReloadsTheSheet()
    {
        m_h = open(TestDb::Embedded);
        QVERIFY(m_h.db);
        KinmuFixture::target("000001", "2010 5");
        FakeSheet sheet;
        auto *s = opened<DataDeletionScreen>("2010 5", "000001", &sheet);
        m_msg->rec.setNextAnswer(MsgBox::AnsYes);
        s->cmdDelete[0]->click();
        // The fixture stores four months for the employee; with "2010 5" deleted, three remain.
        QCOMPARE(count("勤務表日別", "社員番号 = '000001'"), 3);
        QCOMPARE(sheet.reloaded, QStringList{"2010 5"});
    }

    // A deletion whose commit fails shows the failure and leaves the sheet as it is; a set whose
    // deletion fails to commit stays listed.
    void failedCommitShowsTheFailure()
    {
        m_h = open(TestDb::Embedded);
        QVERIFY(m_h.db);
        // The set is made before the failures are armed, so that there is one in the list for the
        // second half of the test.
        QCOMPARE(BackupSets::backup(*GobjCADO, selection("2010 5", "2010 5"), {}, "2010/04/15  09:30:00").kind,
                 BackupSets::Outcome::Done);
        // The deletes themselves succeed and the failure comes at the commit, so the test reaches
        // the point where finished steps have to be undone together.
        QVERIFY(Failing::atCommitIfDeleted(*GobjCADO, "作業表月度別"));
        QVERIFY(Failing::atCommitIfDeleted(*GobjCADO, "バックアップ一覧"));
        KinmuFixture::target("000001", "2010 5");
        FakeSheet sheet;
        auto *s = opened<DataDeletionScreen>("2010 5", "000001", &sheet);
        m_msg->rec.setNextAnswer(MsgBox::AnsYes);
        s->cmdDelete[0]->click();
        // The question, the database error and the screen's own notice that the deletion does not
        // count.
        QCOMPARE(m_msg->rec.shown.size(), size_t(3));
        QCOMPARE(m_msg->rec.shown[1].title, QStringLiteral("ｴﾗｰ"));
        QCOMPARE(m_msg->rec.lastText(), QStringLiteral("データ削除に失敗しました。データ削除は無効になります。"));
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("データ削除失敗"));
        QVERIFY(sheet.reloaded.isEmpty());
        QCOMPARE(count("勤務表日別", "社員番号 = '000001'"), 4);

        auto *r = opened<RestoreScreen>("2010 5", "000002");
        QCOMPARE(r->fxgBackUpList->rows().size(), 1);
        const QStringList copies = dump("bkup勤務表日別");
        // The set covers office J1 for one month. Of the five employees, 000005 is in J2, which
        // leaves four copied rows.
        QCOMPARE(copies.size(), 4);
        m_msg->rec.clear();
        m_msg->rec.setNextAnswer(MsgBox::AnsYes);
        QTest::keyClick(r->fxgBackUpList, Qt::Key_Delete);
        // The question and the error. The set must stay whole: its line in the grid, its row in
        // バックアップ一覧 and its copied rows.
        QCOMPARE(m_msg->rec.shown.size(), size_t(2));
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
        QCOMPARE(r->fxgBackUpList->rows().size(), 1);
        QCOMPARE(count("バックアップ一覧", "1 = 1"), 1);
        QCOMPARE(dump("bkup勤務表日別"), copies);
    }

    // The user's sets newest first with their details; a set restored, a set deleted.
    void restoreScreen()
    {
        m_h = open(TestDb::Embedded);
        QVERIFY(m_h.db);
        QCOMPARE(BackupSets::backup(*GobjCADO, selection("2010 5", "2010 5"), {"J1：東京事業所", "", "", ""},
                                    "2010/04/15  09:30:00").kind, BackupSets::Outcome::Done);
        // The second set holds schedules alone, for April 2010 to March 2011, and is a minute
        // younger, so it has to come first in the grid.
        DataSelection sched = selection("2010 4", "2011 3", "J1", "B1", "K1", "000001");
        sched.timesheets = false;
        QCOMPARE(BackupSets::backup(*GobjCADO, sched, {"J1：東京事業所", "B1：営業部", "K1：一課", "000001：山田　太郎"},
                                    "2010/04/15  09:31:00").kind, BackupSets::Outcome::Done);
        KinmuFixture::target("000001", "2010 5");
        FakeSheet sheet;
        auto *s = opened<RestoreScreen>("2010 5", "000001", &sheet);
        QCOMPARE(s->fxgBackUpList->rows().size(), 2);
        QCOMPARE(s->fxgBackUpList->rows()[0].cells, (QStringList{"1", "2010/04/15  09:31:00"}));
        QCOMPARE(s->lblTaishou->text(), QStringLiteral("スケジュール"));
        QCOMPARE(s->lblGetudo->text(), QStringLiteral("2010年 4月度 ～ 2011年 3月度"));
        QCOMPARE(s->lblName->text(), QStringLiteral("000001：山田　太郎"));
        s->fxgBackUpList->selectRow(1);
        QCOMPARE(s->lblGetudo->text(), QStringLiteral("2010年 5月度 ～ 2010年 5月度"));
        QCOMPARE(s->lblBumon->text(), QString());

        // Changes the rows of every month and employee, so that those the restore touches can be
        // told from the rest.
        QVERIFY(GobjCADO->GfncblnExecute("update 勤務表日別 set 出勤時刻 = '07:00'", false));
        m_msg->rec.setNextAnswer(MsgBox::AnsYes);
        s->cmdRestore->click();
        QCOMPARE(m_msg->rec.lastText(), QStringLiteral("「No. = 2：バックアップ日時 = 2010/04/15  09:30:00」のデータをリストアします。\rよろしいですか？"));
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("リストア確認"));
        // Four rows have lost 07:00 again: those of the J1 employees 000001 to 000004 for "2010
        // 5". Rows outside the set keep the changed time.
        QCOMPARE(count("勤務表日別", "出勤時刻 <> '07:00'"), 4);
        QCOMPARE(sheet.reloaded, QStringList{"2010 5"});

        m_msg->rec.setNextAnswer(MsgBox::AnsYes);
        s->fxgBackUpList->selectRow(0);
        QTest::keyClick(s->fxgBackUpList, Qt::Key_Delete);
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("削除確認"));
        QCOMPARE(s->fxgBackUpList->rows().size(), 1);
        // The older set moves up and is numbered 1, so the number is a place in the list and does
        // not stay with a set.
        QCOMPARE(s->fxgBackUpList->rows()[0].cells, (QStringList{"1", "2010/04/15  09:30:00"}));
        QVERIFY(s->cmdRestore->isEnabled());
    }

    // Without sets only the headings show and nothing can be restored or deleted.
    void restoreWithoutSets()
    {
        m_h = open(TestDb::Embedded);
        QVERIFY(m_h.db);
        auto *s = opened<RestoreScreen>("2010 5", "000002");
        QVERIFY(s->fxgBackUpList->rows().isEmpty());
        QVERIFY(!s->cmdRestore->isEnabled());
        QVERIFY(!s->cmdDelete->isEnabled());
        QCOMPARE(s->lblGetudo->text(), QString());
        // The key goes to the grid and not through the disabled button, so an empty list has to be
        // handled there too.
        QTest::keyClick(s->fxgBackUpList, Qt::Key_Delete);
        QCOMPARE(int(m_msg->rec.shown.size()), 0);
    }
};

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TstDataScreens)
#include "tst_datascreens.moc"
