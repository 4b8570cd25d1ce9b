/*
 * Drives the item selection screen and the text output screen through their widgets and checks the
 * database rows, settings, messages and files that result. The chosen items travel from the first
 * screen to the second in the global GtypOutputKoumoku; the output screen also needs a target
 * source, which tests that open it directly set beforehand. The screens use the shared connection
 * GobjCADO, so a test opens its database before it makes a screen. Messages are answered in
 * advance through the recorder, and file URLs go to a catching object, so no step waits for a
 * user.
 */
#include "core/gui/filedialog.h"
#include "core/gui/screens.h"
#include "core/kyuyo_items.h"
#include "core/settings.h"
#include "kyuyo_fixture.h"
#include "maintenance/gui/kyuyo_renkei.h"
#include "maintenance/gui/kyuyo_textoutput.h"
#include "maintenance/gui/maintenance_screens.h"
#include "maintenance/kyuyo_export.h"
#include "review/gui/kinmuichiran.h"
#include "review/gui/review_screens.h"
#include "support/testdb.h"
#include "timesheet/gui/kinmuhyo.h"
#include "timesheet/kinmuhyo_fixture.h"
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>
#include <QtTest>

using KyuyoFixture::readAll;

// Catches what the desktop would open.
class Opened : public QObject
{
    Q_OBJECT
public:
    // Grows with each caught URL until init() clears it, so a test can count the openings since
    // its own start.
    QList<QUrl> urls;
public slots:
    // QDesktopServices finds this slot by the name "open" given as a string, so it must stay an
    // invokable slot taking one QUrl.
    void open(const QUrl &url) { urls << url; }
};

namespace {

// The user's own rows of 検索出力項目, as a new employee gets them.
bool userRows(CADO &db)
{
    // The template rows carry the codes of the template, so both key columns are overwritten with
    // the current company and user before the insert. The two globals must therefore be set, which
    // means the database is opened first.
    QList<Schema::Row> rows = KyuyoItems::templateRows();
    for (Schema::Row &r : rows)
        r(QStringLiteral("会社コード"), GstrKaishaCd)(QStringLiteral("社員番号"), GstrShainBng);
    return Schema::insertRows(db, rows);
}

// Reads column 1 from top to bottom, so the result shows the arranged order and not just the set
// of items. A row without an item in that column would be a null dereference.
QStringList gridItems(QWidget *s)
{
    auto *g = s->findChild<QTableWidget *>(QStringLiteral("fxgOutput"));
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r)
        out << g->item(r, 1)->text();
    return out;
}

// Replaces the selection instead of adding to it. A name that is not in the list fails the test,
// but the check returns only from this helper, so the caller's next statement still runs.
void choose(QWidget *s, const QStringList &names)
{
    // Only items not yet moved to the grid can be found here, because adding an item takes it out
    // of this list.
    auto *l = s->findChild<QListWidget *>(QStringLiteral("lstOutput"));
    l->clearSelection();
    for (const QString &n : names) {
        const QList<QListWidgetItem *> found = l->findItems(n, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(n));
        found.first()->setSelected(true);
    }
}

// Searches the whole widget tree by type and object name and gives null when either does not
// match. The callers use the result directly, so renaming a widget or changing its class breaks
// them.
template <class T> T *child(QObject *s, const QString &name) { return s->findChild<T *>(name); }

} // namespace

// Most tests have a _data function that supplies the "kind" column, so the same steps run against
// the embedded and the server database. init() and cleanup() run around each data row, not once
// per test function.
class TstKyuyoScreens : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;
    // Recreated by the tests after init(), so the record of shown messages starts empty and an
    // answer set in one test cannot reach another.
    std::unique_ptr<ScopedMessages> m_msg;
    // Must outlive the handler registration, which spans the whole run from initTestCase() to
    // cleanupTestCase().
    Opened m_opened;
    // Serves both as the output folder and as the settings folder of the running test.
    QString m_dir;

    bool openUnit()
    {
        // Needs a "kind" column in the test's data. The steps are joined with && because the later
        // ones write through the connection and use the user number set by the opening; a false
        // result makes the caller return at once.
        QFETCH(int, kind);
        m_msg = std::make_unique<ScopedMessages>();
        GintKojinSansho = 4; // the list shows him the whole company
        return TestDb::openAsMasterUser(m_h, TestDb::Kind(kind)) && KyuyoFixture::unit(*GobjCADO)
               && KyuyoFixture::employee(*GobjCADO, GstrShainBng, QStringLiteral("J9")) && userRows(*GobjCADO);
    }

    // The screen is created without a parent and handed over as a plain pointer. Callers keep it
    // in a QPointer because it is deleted after closing, and a null result means that the window
    // never appeared.
    KyuyoRenkei *openRenkei()
    {
        auto *s = new KyuyoRenkei;
        s->show();
        return QTest::qWaitForWindowExposed(s) ? s : nullptr;
    }

private slots:
    void initTestCase()
    {
        // The screens are registered once for the process. The handler takes over the "file"
        // scheme, so opening an export lands in m_opened and starts no desktop program.
        TestDb::tempDir();
        Timesheet::registerScreens();
        Review::registerScreens();
        Maintenance::registerScreens();
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opened, "open");
    }
    void init()
    {
        // The counter lives as long as the process, so each data row gets a folder of its own:
        // out1, out2 and so on. A file left by the embedded run would otherwise raise the
        // overwrite question in the server run.
        static int n = 0;
        m_dir = TestDb::tempDir().filePath(QStringLiteral("out%1").arg(++n));
        QDir().mkpath(m_dir);
        // Pointing the settings at the fresh folder gives a test the defaults, whatever an earlier
        // test has stored.
        Settings::setConfigFolder(m_dir);
        m_opened.urls.clear();
        // The common starting value, under which the colon option is off; colonChoice() replaces
        // it with 2.
        KyuyoFixture::setJikanHyoji(1);
    }
    void cleanup()
    {
        // Screens left over by a failed check go first, while the connection and the message
        // recorder they may use still exist. Only then are the globals emptied and the database
        // given up.
        for (Screen *s : Screens::loaded())
            delete s;
        FileDialog::clearNext();
        // An empty source drops the function set by the test, so the next test has to supply its
        // own.
        TextShutsuryoku::setTargetSource({});
        GtypOutputKoumoku.clear();
        m_msg.reset();
        // The shared connection is released before the handle of the database it belongs to.
        GobjCADO.reset();
        m_h = {};
        KinmuFixture::cleanup();
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    // Items added, the second and third moved to the top and stored: the next opening shows them
    // in that order.
    void arrangedOrderIsKept_data() { TestDb::addKinds(); }
    void arrangedOrderIsKept()
    {
        if (!openUnit())
            return;
        QPointer<KyuyoRenkei> s = openRenkei();
        QVERIFY(s);
        QVERIFY(gridItems(s).isEmpty());
        // Nothing is chosen yet, so there is nothing to export.
        QVERIFY(!child<QPushButton>(s, "cmdTextOutput")->isEnabled());
        choose(s, {"社員番号", "勤務時間合計", "（半）有休日数"});
        child<QPushButton>(s, "cmdAddOutputKoumoku")->click();
        QCOMPARE(gridItems(s), (QStringList{"社員番号", "勤務時間合計", "（半）有休日数"}));
        QVERIFY(child<QPushButton>(s, "cmdUpdate")->isEnabled());
        // Rows count from 0, so 1 and 2 are the second and third items. Button 0 (to the top) is
        // on, while button 2 (one down) is off because the block already ends at the last row.
        s->selectBlock(1, 2);
        QVERIFY(child<QPushButton>(s, "cmdKoumokuMove_0")->isEnabled());
        QVERIFY(!child<QPushButton>(s, "cmdKoumokuMove_2")->isEnabled());
        child<QPushButton>(s, "cmdKoumokuMove_0")->click();
        QCOMPARE(gridItems(s), (QStringList{"勤務時間合計", "（半）有休日数", "社員番号"}));
        // The selection follows the moved block: two rows that were at 1-2 are now at 0-1, which
        // in turn switches the top button off.
        QCOMPARE(s->selectedBlock(), (std::pair<int, int>(0, 1)));
        QVERIFY(!child<QPushButton>(s, "cmdKoumokuMove_0")->isEnabled());
        // F11 stores the arrangement; the update button going off shows that no change is left
        // open, so the close below asks nothing.
        QTest::keyClick(s, Qt::Key_F11);
        QVERIFY(!child<QPushButton>(s, "cmdUpdate")->isEnabled());
        s->close();
        // The deletion comes through the event loop after close(), so the check has to wait for
        // the QPointer to become null.
        QTRY_VERIFY(!s);
        // Without this the second opening could show the items still held in memory; now they can
        // only come from the stored rows.
        GtypOutputKoumoku.clear();

        QPointer<KyuyoRenkei> again = openRenkei();
        QVERIFY(again);
        QCOMPARE(gridItems(again), (QStringList{"勤務時間合計", "（半）有休日数", "社員番号"}));
        QCOMPARE(GtypOutputKoumoku.size(), 3);
        QCOMPARE(GtypOutputKoumoku.first().項目名称, QStringLiteral("勤務時間合計"));
        QVERIFY(child<QPushButton>(again, "cmdTextOutput")->isEnabled());
        QVERIFY(!child<QPushButton>(again, "cmdUpdate")->isEnabled());
        QVERIFY(m_msg->rec.shown.empty());
    }

    // A user without rows sees two empty lists and no command but the close; with every item
    // chosen the list's commands are off.
    void emptyAndFull_data() { TestDb::addKinds(); }
    void emptyAndFull()
    {
        if (!openUnit())
            return;
        // Removes the rows that openUnit() has just inserted, which leaves the user without a
        // catalogue.
        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("delete from 検索出力項目"), false));
        QPointer<KyuyoRenkei> s = openRenkei();
        QVERIFY(s);
        QVERIFY(gridItems(s).isEmpty());
        QCOMPARE(child<QListWidget>(s, "lstOutput")->count(), 0);
        for (const char *name : {"cmdTextOutput", "cmdDelOutputKoumoku", "cmdAddOutputKoumoku", "cmdSelectAll", "cmdCancelAll",
                                 "cmdKoumokuMove_0", "cmdKoumokuMove_1", "cmdKoumokuMove_2", "cmdKoumokuMove_3", "cmdUpdate"})
            QVERIFY2(!child<QPushButton>(s, QString::fromUtf8(name))->isEnabled(), name);
        s->close();
        QTRY_VERIFY(!s);

        QVERIFY(userRows(*GobjCADO));
        s = openRenkei();
        QVERIFY(s);
        child<QPushButton>(s, "cmdSelectAll")->click();
        // 42 is the number of template rows. Selecting them is no change yet, so the update button
        // stays off until they are added to the grid.
        QCOMPARE(child<QListWidget>(s, "lstOutput")->selectedItems().size(), 42);
        QVERIFY(!child<QPushButton>(s, "cmdUpdate")->isEnabled());
        child<QPushButton>(s, "cmdAddOutputKoumoku")->click();
        QCOMPARE(gridItems(s).size(), 42);
        QCOMPARE(gridItems(s).last(), QStringLiteral("（半）有休日数"));
        QCOMPARE(child<QListWidget>(s, "lstOutput")->count(), 0);
        for (const char *name : {"cmdAddOutputKoumoku", "cmdSelectAll", "cmdCancelAll"})
            QVERIFY2(!child<QPushButton>(s, QString::fromUtf8(name))->isEnabled(), name);
        // A block of every item moves nowhere; removing rows 40-42 returns them in catalogue order.
        s->selectBlock(0, 41);
        // The block covers rows 0 to 41, so no row is left above or below for it to pass, and all
        // four move buttons are off.
        for (int i = 0; i < 4; ++i)
            QVERIFY(!child<QPushButton>(s, arrayName("cmdKoumokuMove", i))->isEnabled());
        // The block is given from its lower end upwards: 41 to 39 means the same three rows as 39
        // to 41, and 42 - 3 leaves 39 in the grid. Index 39 is the fortieth catalogue item,
        // 遅刻早退時間合計, which heads the returned list.
        s->selectBlock(41, 39);
        child<QPushButton>(s, "cmdDelOutputKoumoku")->click();
        QCOMPARE(gridItems(s).size(), 39);
        auto *l = child<QListWidget>(s, "lstOutput");
        QCOMPARE(l->count(), 3);
        QCOMPARE(l->item(0)->text(), QStringLiteral("遅刻早退時間合計"));
        // The grid differs from the stored rows, so closing asks a question; the answer must be
        // set before close() because it is taken during that call.
        m_msg->rec.setNextAnswer(MsgBox::AnsNo);
        s->close();
        QTRY_VERIFY(!s);
    }

    // Leaving changed items asks 更新確認; No drops them, Yes with a failing store keeps the
    // screen open and 更新 on.
    void leavingAsks_data() { TestDb::addKinds(); }
    void leavingAsks()
    {
        if (!openUnit())
            return;
        QPointer<KyuyoRenkei> s = openRenkei();
        QVERIFY(s);
        choose(s, {"出勤日数"});
        child<QPushButton>(s, "cmdAddOutputKoumoku")->click();
        // The table is dropped after the screen has loaded its items, so the opening works and
        // only the store behind the Yes fails.
        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("drop table 検索出力項目"), false));
        m_msg->rec.setNextAnswer(MsgBox::AnsYes);
        s->close();
        // The failed store has to cancel the close, or the user would lose the arrangement. The
        // question is still the last message, so the failure has put no other after it.
        QVERIFY(s && s->isVisible());
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("更新確認"));
        QCOMPARE(m_msg->rec.lastText(), QStringLiteral("データ内容が変更されています。\r更新しますか？"));
        QVERIFY(child<QPushButton>(s, "cmdUpdate")->isEnabled());
        m_msg->rec.setNextAnswer(MsgBox::AnsNo);
        s->close();
        QTRY_VERIFY(!s);
    }

    // The export opened from the timesheet list through the item selection writes the list's
    // month and unit, with the items as arranged and not yet stored.
    void exportFromTheList_data() { TestDb::addKinds(); }
    void exportFromTheList()
    {
        // Uses the timesheet fixture instead of openUnit(), since the list needs its employees and
        // months.
        m_h = KinmuFixture::open(TestDb::currentKind(), QStringLiteral("000002"));
        if (!m_h.db)
            return;
        m_msg = std::make_unique<ScopedMessages>();
        QVERIFY(userRows(*GobjCADO));
        // The 90 minutes belong to the list's month. The 600 minutes of 000003 lie in the month
        // before and must not turn up in the file.
        QVERIFY(KyuyoFixture::month(*GobjCADO, "000002", {{"勤務時間合計", 90}}));
        QVERIFY(KyuyoFixture::month(*GobjCADO, "000003", {{"勤務時間合計", 600}}, QStringLiteral("2010 3")));
        QPointer<KinmuIchiran> list = new KinmuIchiran;
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list));
        QCOMPARE(list->list().MstrNenGetudo, QStringLiteral("2010 4"));
        auto *cmdKyuyo = child<QPushButton>(list, "cmdKyuyo");
        QVERIFY(cmdKyuyo->isEnabled());

        const QString path = QDir(m_dir).filePath(QStringLiteral("kyuyo.txt"));
        // Set at the end of the chain of timers. If a modal screen does not appear the flag stays
        // false, and the wait below fails instead of passing unnoticed.
        bool done = false;
        // The click below does not return while the modal selection screen is open. The steps
        // inside it are therefore queued beforehand and run from that screen's own event loop.
        QTimer::singleShot(0, this, [&] {
            auto *renkei = qobject_cast<KyuyoRenkei *>(QApplication::activeModalWidget());
            if (!renkei)
                return;
            choose(renkei, {"社員番号", "勤務時間合計"});
            renkei->cmdAddOutputKoumoku_Click();
            // The same arrangement one level deeper: F10 opens the output screen and blocks, so
            // its steps are queued before the key. renkei is captured by value because it is a
            // local of the outer function, which may have returned when the timer fires.
            QTimer::singleShot(0, this, [&, renkei] {
                auto *t = qobject_cast<TextShutsuryoku *>(QApplication::activeModalWidget());
                if (t) {
                    FileDialog::setNextFile(m_dir);
                    t->chooseFolder();
                    child<QLineEdit>(t, "txtFile")->setText(QStringLiteral("kyuyo"));
                    child<QCheckBox>(t, "chkKoumoku")->setChecked(false);
                    QTest::keyClick(t, Qt::Key_F11);
                    // The inner screen is closed first so that control can go back to the
                    // selection screen. Its items were never stored, so closing that one asks, and
                    // No lets it go.
                    t->close();
                }
                m_msg->rec.setNextAnswer(MsgBox::AnsNo);
                renkei->close();
                done = true;
            });
            QTest::keyClick(renkei, Qt::Key_F10);
        });
        cmdKyuyo->click();
        QTRY_VERIFY(done);
        QVERIFY(list);
        // Time display 0 in this company; 000001 and 000003 have no row of the month.
        QCOMPARE(readAll(path), QByteArray(",\r\n000002,1.5\r\n,\r\n"));
        QCOMPARE(m_opened.urls, QList<QUrl>{QUrl::fromLocalFile(path)});
    }

    // A section manager of K3 (set up 2010/04/01) with the list asked for the whole office: the
    // export's rows are the list's members, in March (K3 not set up: nobody) as in April (K3's
    // two), never another section's employee with his month.
    void exportIsTheListsMembers_data()
    {
        // Two months by two kinds give four data rows. The kind is part of the row name, so a
        // failure tells which database it came from.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QStringList>("members");
        for (int k : {int(TestDb::Embedded), int(TestDb::Server)}) {
            const char *kind = k == TestDb::Embedded ? "embedded" : "server";
            QTest::addRow("before the section/%s", kind) << k << "2010 3" << QStringList{};
            QTest::addRow("in the section/%s", kind) << k << "2010 4" << QStringList{"000004", "000005"};
        }
    }
    void exportIsTheListsMembers()
    {
        QFETCH(QString, month);
        QFETCH(QStringList, members);
        m_h = KinmuFixture::open(TestDb::currentKind(), QStringLiteral("000004"), true);
        if (!m_h.db)
            return;
        m_msg = std::make_unique<ScopedMessages>();
        // All six employees get a row of the tested month, so one from outside the section would
        // show up in the export if its range were wider than the list's.
        for (const char *bng : {"000001", "000002", "000003", "000004", "000005", "000006"})
            QVERIFY(KyuyoFixture::month(*GobjCADO, bng, {{"勤務時間合計", 600}}, month));
        KinmuList l;
        l.setMonth(month);
        // The month has to be set before the list is filled. The list's MstrSimeDate is then
        // handed to the export, so both decide membership by the same date.
        QVERIFY(l.MsubGetKinmuList(QStringLiteral("J1"), QString(), QString()));
        QStringList listed;
        for (const KinmuListEntry &e : std::as_const(l.MtypKinmuList))
            listed << e.shainBng();
        QCOMPARE(listed, members);
        QList<QStringList> rows;
        QVERIFY(KyuyoExport::rows(*GobjCADO, {{QStringLiteral("社員番号"), 1}},
                                  {month, QStringLiteral("J1"), QString(), QString(), l.MstrSimeDate}, false, rows));
        QStringList exported;
        for (const QStringList &r : std::as_const(rows))
            exported << r.value(0);
        // Both results are compared with the same expected names in the same order, so the list
        // and the export must also agree with each other.
        QCOMPARE(exported, members);
    }

    // The boxes, name, folder and delimiters are there again at the next opening; an existing
    // file is asked about, and a failing query after Yes leaves it as it was with nothing opened.
    void settingsAndOverwrite_data() { TestDb::addKinds(); }
    void settingsAndOverwrite()
    {
        if (!openUnit())
            return;
        // The items are put straight into the global, which stands in for the selection screen;
        // this and the target source are set before the output screen is made.
        GtypOutputKoumoku = KyuyoFixture::items({"社員番号", "勤務時間合計", "（半）有休日数"});
        TextShutsuryoku::setTargetSource([] { return KyuyoFixture::target(); });
        QPointer<TextShutsuryoku> t = new TextShutsuryoku;
        t->show();
        QVERIFY(QTest::qWaitForWindowExposed(t));
        QVERIFY(child<QCheckBox>(t, "chkKoumoku")->isChecked());
        QVERIFY(child<QCheckBox>(t, "chkFileOpen")->isChecked());
        QVERIFY(child<QRadioButton>(t, "optKoumokuKugiri_0")->isChecked());
        QCOMPARE(child<QRadioButton>(t, "optTimeKugiri_0")->text(), QStringLiteral("ピリオド（8.00）"));
        // Under time display 1 the hours are decimal, so only the period can be chosen.
        QVERIFY(!child<QRadioButton>(t, "optTimeKugiri_1")->isEnabled());
        QCOMPARE(child<QLineEdit>(t, "dirText")->text(), Settings::programFolder());

        // Supplies the answer for the folder dialog that chooseFolder() would otherwise show to
        // the user.
        FileDialog::setNextFile(m_dir);
        t->chooseFolder();
        child<QLineEdit>(t, "txtFile")->setText(QStringLiteral("abc"));
        child<QRadioButton>(t, "optKoumokuKugiri_2")->click();
        child<QCheckBox>(t, "chkKoumoku")->setChecked(false);
        QVERIFY(t->cmdExecute_Click());
        const QString path = QDir(m_dir).filePath(QStringLiteral("abc.txt"));
        // The name was entered as "abc"; the run adds the extension and puts the completed name
        // back into the field.
        QCOMPARE(child<QLineEdit>(t, "txtFile")->text(), QStringLiteral("abc.txt"));
        const QByteArray written = readAll(path);
        // Option 2 separates with tabs. The third employee has empty fields but keeps both tabs,
        // unlike the second, whose zero is written as 0.00. Hours from a thousand up carry a
        // comma, as in 1,000.00.
        QCOMPARE(written, QByteArray("00123\t168.50\t2.5\r\n00124\t0.00\t3\r\n\t\t\r\n00127\t1,000.00\t0\r\n"));
        QCOMPARE(m_opened.urls.size(), 1);
        t->close();
        QCOMPARE(Settings::get("Korvani", "USER", "FILENAME").toString(), QStringLiteral("abc.txt"));
        QCOMPARE(Settings::get("Korvani", "USER", "KOUMOKU").toString(), QStringLiteral("0"));
        QCOMPARE(Settings::get("Korvani", "USER", "FILEOPEN").toString(), QStringLiteral("1"));
        // The two delimiter choices are kept as option indexes in the user's own employee row, 2
        // for the tab and 0 for the period, while the name and the boxes are kept in the settings.
        QCOMPARE(TestDb::rows("select テキスト出力項目区切り, テキスト出力時間区切り from 社員一覧 where 社員番号 = ?", {GstrShainBng}),
                 QStringList{"2|0"});
        // The closed screen is deleted explicitly, so the values seen next must come from the
        // store and not from the old widgets.
        delete t;

        t = new TextShutsuryoku;
        t->show();
        QVERIFY(QTest::qWaitForWindowExposed(t));
        QCOMPARE(child<QLineEdit>(t, "txtFile")->text(), QStringLiteral("abc.txt"));
        QCOMPARE(child<QLineEdit>(t, "dirText")->text(), QDir::cleanPath(m_dir));
        QVERIFY(!child<QCheckBox>(t, "chkKoumoku")->isChecked());
        QVERIFY(child<QRadioButton>(t, "optKoumokuKugiri_2")->isChecked());

        m_msg->rec.setNextAnswer(MsgBox::AnsNo);
        QVERIFY(!t->cmdExecute_Click());
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("上書き確認"));
        QCOMPARE(m_msg->rec.lastText(), QStringLiteral("同名の出力ファイルが存在します。上書きしてよろしいですか？"));
        // With the month table gone the query fails after the user has agreed to overwrite. The
        // old content must survive, so the file may not be emptied before the rows are there.
        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("drop table 勤務表月度別"), false));
        m_msg->rec.setNextAnswer(MsgBox::AnsYes);
        QVERIFY(!t->cmdExecute_Click());
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
        QCOMPARE(readAll(path), written);
        // Still the one opening of the first, successful run.
        QCOMPARE(m_opened.urls.size(), 1);
    }

    // The colon choice, open under whole hours and minutes, writes the hour texts with a colon;
    // with the box clear nothing is opened.
    void colonChoice_data() { TestDb::addKinds(); }
    void colonChoice()
    {
        if (!openUnit())
            return;
        // The display is set before the screen is made, so the colon option is already enabled
        // when the screen is shown.
        KyuyoFixture::setJikanHyoji(2);
        GtypOutputKoumoku = KyuyoFixture::items({"社員番号", "勤務時間合計"});
        TextShutsuryoku::setTargetSource([] { return KyuyoFixture::target(); });
        TextShutsuryoku t;
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QCOMPARE(child<QRadioButton>(&t, "optTimeKugiri_0")->text(), QStringLiteral("ピリオド（8.00）"));
        QVERIFY(child<QRadioButton>(&t, "optTimeKugiri_1")->isEnabled());
        child<QRadioButton>(&t, "optTimeKugiri_1")->click();
        child<QCheckBox>(&t, "chkKoumoku")->setChecked(false);
        child<QCheckBox>(&t, "chkFileOpen")->setChecked(false);
        FileDialog::setNextFile(m_dir);
        t.chooseFolder();
        // A name ending in a bare dot becomes "colon.txt", not "colon..txt".
        child<QLineEdit>(&t, "txtFile")->setText(QStringLiteral("colon."));
        QVERIFY(t.cmdExecute_Click());
        QCOMPARE(readAll(QDir(m_dir).filePath(QStringLiteral("colon.txt"))),
                 QByteArray("00123,168:30\r\n00124,0:00\r\n,\r\n00127,1,000:00\r\n"));
        QVERIFY(m_opened.urls.isEmpty());
        t.close();
        QCOMPARE(TestDb::rows("select テキスト出力時間区切り from 社員一覧 where 社員番号 = ?", {GstrShainBng}), QStringList{"1"});
    }

    // Ticked to open the file and no viewer on the desktop: the file is written and the user is
    // told that it could not be opened.
    void noViewerSaysSo_data() { TestDb::addKinds(); }
    void noViewerSaysSo()
    {
        if (!openUnit())
            return;
        GtypOutputKoumoku = KyuyoFixture::items({"社員番号"});
        TextShutsuryoku::setTargetSource([] { return KyuyoFixture::target(); });
        TextShutsuryoku t;
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QVERIFY(child<QCheckBox>(&t, "chkFileOpen")->isChecked());
        FileDialog::setNextFile(m_dir);
        t.chooseFolder();
        child<QLineEdit>(&t, "txtFile")->setText(QStringLiteral("noviewer.txt"));
        // With the catching object taken away, the opening has no handler of this program to go
        // to.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        const bool written = t.cmdExecute_Click();
        // Put back before the first check, because a failing QVERIFY leaves the function and the
        // later tests would run without the handler.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opened, "open");
        QVERIFY(written);
        const QString path = QDir(m_dir).filePath(QStringLiteral("noviewer.txt"));
        // The export counts as done although the opening failed: the call returns true, the file
        // has content, and the only message is the one naming its path.
        QVERIFY(!readAll(path).isEmpty());
        QCOMPARE(m_msg->rec.shown.size(), size_t(1));
        QCOMPARE(m_msg->rec.lastText(),
                 QStringLiteral("テキストファイルを出力しましたが、開くことができませんでした。\r") + QDir::toNativeSeparators(path));
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("テキストファイルを開けません"));
    }

    // Bad names are refused with their messages and nothing is written.
    void badNames_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        // Only the embedded database is used, yet the kind column is still needed because
        // openUnit() fetches it.
        QTest::newRow("colon") << int(TestDb::Embedded) << "a:b" << "出力ファイル名が不正です。" << "出力ファイル名不正";
        QTest::newRow("comma") << int(TestDb::Embedded) << "a,b.txt" << "出力ファイル名が不正です。" << "出力ファイル名不正";
        QTest::newRow("backslash") << int(TestDb::Embedded) << "a\\b" << "出力ファイル名が不正です。" << "出力ファイル名不正";
        // Blanks count as no name at all, so this row expects the message for a missing name and
        // not the one for a bad name.
        QTest::newRow("blanks only") << int(TestDb::Embedded) << "   " << "出力ファイル名が未入力です。" << "出力ファイル名未入力";
    }
    void badNames()
    {
        if (!openUnit())
            return;
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, title);
        GtypOutputKoumoku = KyuyoFixture::items({"社員番号"});
        TextShutsuryoku::setTargetSource([] { return KyuyoFixture::target(); });
        TextShutsuryoku t;
        t.show();
        FileDialog::setNextFile(m_dir);
        t.chooseFolder();
        child<QLineEdit>(&t, "txtFile")->setText(name);
        QVERIFY(!t.cmdExecute_Click());
        QCOMPARE(m_msg->rec.lastText(), text);
        QCOMPARE(m_msg->rec.lastTitle(), title);
        // The folder is new for this data row, so any file found in it would have been written by
        // the refused run.
        QCOMPARE(QDir(m_dir).entryList(QDir::Files), QStringList());
    }
};

// The screens are widgets and need a QApplication. The moc include follows because the Q_OBJECT
// classes are defined in this source file.
QTEST_MAIN(TstKyuyoScreens)
#include "tst_kyuyo_screens.moc"
