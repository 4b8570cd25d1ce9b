/*
 * Triggers the timesheet's menu items and checks what the opened screen receives, and when an item
 * is offered. A Probe registered under the target's name is opened in its place, copies the
 * handed-over values into the global g_seen, then closes itself, and the test reads g_seen and the
 * database afterwards. Screens, menu actions and session globals outlive a row, so cleanup()
 * undoes them in a fixed order. A target has to be registered before the sheet is built for its
 * item to be enabled.
 */
#include "core/gui/handover.h"
#include "core/gui/screens.h"
#include "kinmuhyo_fixture.h"
#include "timesheet/gui/kinmuhyo.h"
#include "timesheet/kinmuhyo_menus.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

using namespace KinmuFixture;

namespace {

// A stand-in for a target screen: it notes what it was handed and how it was shown, then closes.
struct Seen
{
    // sheetVisible is filled last, from the probe's timer; the other members are filled before the
    // probe appears.
    bool shown = false, modal = false, sheetVisible = false, hasCaller = false;
    // Keyed by member name. Empty texts and a closing day of 0 are left out, so a missing key
    // means nothing was handed over.
    QVariantMap props;
    QString cmbYear;           // the fiscal year the year combo is to show
    QStringList range;         // cmbYear_0, cmbMonth_0, cmbYear_1, cmbMonth_1 as they are to show
    QStringList kindsTicked;   // chkHyojiKind_0..2
    QStringList shownControls; // the list-mode controls made visible
};
// Global because the probe is created by a factory and closes by itself; the test reads the notes
// after that. Each test assigns a new Seen before triggering an item.
Seen g_seen;

// The list-mode controls of the holiday-work and substitute-workday lists, hidden at first.
const QStringList kListControls{"cmdDaikyu", "cmdFurikyu", "cmdPrint", "cmdExcel", "cmdClose", "lblF9", "lblF10",
                                "lblF11", "lblF12", "lblTitle", "lblTitle_0", "lblTitle_1", "lblTitle_2", "lblKyushutu",
                                "lblKinmuTotal", "lblMishokaTotal", "lblFuriShutu"};
// Those each list shows in list mode.
const QHash<QString, QStringList> kListModeControls{
    {QStringLiteral("休出一覧"),
     {"cmdDaikyu", "cmdPrint", "cmdExcel", "cmdClose", "lblF9", "lblF10", "lblF11", "lblF12", "lblTitle_0", "lblTitle_1",
      "lblTitle_2", "lblKyushutu", "lblKinmuTotal", "lblMishokaTotal"}},
    {QStringLiteral("振替出勤一覧"),
     {"cmdFurikyu", "cmdPrint", "cmdExcel", "cmdClose", "lblF9", "lblF10", "lblF11", "lblF12", "lblTitle",
      "lblFuriShutu"}}};

// Inherits both hand-over interfaces, so one class serves for all the targets, whichever set of
// members the opener fills.
class Probe : public Screen, public MonthHandOver, public WorkdayPickHandOver
{
public:
    explicit Probe(const QString &name) : Screen(name)
    {
        selection = true; // neither mode until the opener says
        for (const QString &n : kListControls) {
            // The cast gives both branches of the conditional a common type. The prefix decides
            // the kind: "cmdPrint" becomes a button, "lblF9" a label.
            QWidget *w = n.startsWith(u"cmd") ? static_cast<QWidget *>(new QPushButton(this)) : new QLabel(this);
            w->setObjectName(n);
            // An explicit hide() keeps the control hidden when its parent is shown; without it Qt
            // would show the child along with the screen.
            w->hide();
        }
    }

protected:
    // Runs once the opener has filled the members, so this is where they are copied. A value set
    // by the opener later than this would not be noted.
    void beforeFirstShow() override
    {
        g_seen.shown = true;
        g_seen.modal = isModal();
        g_seen.hasCaller = MfrmCallGamen != nullptr;
        // What was handed over, by the members' names.
        const QPair<const char *, QString> texts[] = {
            {"MstrNenGetudo", MstrNenGetudo}, {"MstrNenGetudoTo", MstrNenGetudoTo}, {"MstrShainBng", MstrShainBng},
            {"MstrJigyoshoCd", MstrJigyoshoCd}, {"MstrBumonCd", MstrBumonCd}, {"MstrBukaCd", MstrBukaCd}};
        // Only texts with content are recorded; the comparison in handOver() reads an absent key
        // as an empty string.
        for (const auto &[n, v] : texts)
            if (!v.isEmpty())
                g_seen.props.insert(QString::fromUtf8(n), v);
        if (MintSimeDay != 0)
            g_seen.props.insert(QStringLiteral("MintSimeDay"), MintSimeDay);
        g_seen.cmbYear = shownYear;
        // A month is four digits of year and two characters of month, padded with a space: "2010
        // 4" gives "2010" and " 4", "200911" gives "2009" and "11". An unset range gives four
        // empty strings.
        g_seen.range = QStringList{rangeFrom.left(4), rangeFrom.mid(4), rangeTo.left(4), rangeTo.mid(4)};
        for (int i = 0; i < 3 && allKinds; ++i)
            g_seen.kindsTicked << QStringLiteral("chkHyojiKind_%1").arg(i);
        // List mode is on only if the opener has cleared selection, which the constructor set. A
        // screen without an entry in kListModeControls gets an empty list and shows nothing.
        if (!selection)
            for (const QString &n : kListModeControls.value(screenName()))
                findChild<QWidget *>(n)->show();
        // isHidden() asks for the control's own state; isVisible() would be false for as long as
        // the screen itself is not on display. The names are collected in the order of
        // kListControls, which the expected lists have to follow.
        for (const QString &n : kListControls)
            if (!findChild<QWidget *>(n)->isHidden())
                g_seen.shownControls << n;
        // A zero timer fires from the event loop, after the opener has finished showing this
        // screen and hiding the timesheet if it does so. Reading the visibility directly here
        // would be too early. close() then lets the opener go on, which for a modal screen means
        // leaving its loop.
        QTimer::singleShot(0, this, [this] {
            g_seen.sheetVisible = Screens::find(QStringLiteral("勤務表"))->isVisible();
            close();
        });
    }
};

// Counts the daily rows of employee 000001 in all months; a test stores at most the one month, so
// the result is 0 or that month's days. A failed query gives -1, which matches neither.
int storedRows(CADO &db)
{
    return count(db, "select count(*) from 勤務表日別 where 会社コード = '01' and 社員番号 = '000001'");
}

} // namespace

// The sheet is a QPointer, so it turns null if the sheet is deleted elsewhere, and cleanup() can
// tell whether a row got as far as creating one.
class TstKinmuHyoHandOver : public QObject
{
    Q_OBJECT
    QPointer<KinmuHyo> sheet;

private slots:
    void initTestCase()
    {
        TestDb::tempDir();
        Screens::setExitHandler([] {});
    }
    // Runs after every row, also after one that failed or returned early. The sheet goes first,
    // while the session and its connection still exist; the fixture's cleanup clears the session
    // last.
    void cleanup()
    {
        GblnSystemEnd = true;
        if (sheet)
            sheet->close();
        delete sheet;
        GblnSystemEnd = false;
        // Registrations last for the whole process. A target left over from one row would enable
        // its item in the next, and offeredWithItsTarget() expects it disabled at first.
        for (const KinmuHyoMenu::Item &i : KinmuHyoMenu::items())
            Screens::remove(i.target);
        KinmuFixture::cleanup();
    }

    // Per menu item: the month stored first or not, the values handed over, modal or modeless,
    // the timesheet hidden or not.
    void handOver_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("stores");
        QTest::addColumn<QVariantMap>("props");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<bool>("caller");
        const QString m = kMonth, s = QStringLiteral("000001");
        const QString j = QStringLiteral("J1"), b = QStringLiteral("B1"), k = QStringLiteral("K1");
        // The values common to several targets: month and employee, with the closing day 20 added
        // on request.
        const auto to = [&](bool sime) {
            QVariantMap p{{"MstrNenGetudoTo", m}, {"MstrShainBng", s}};
            if (sime)
                p.insert("MintSimeDay", 20);
            return p;
        };
        QVariantMap units = to(true);
        units.insert("MstrJigyoshoCd", j);
        units.insert("MstrBumonCd", b);
        units.insert("MstrBukaCd", k);
        // Restore expects the same values as deletion and backup, less the closing day.
        QVariantMap restore = units;
        restore.remove("MintSimeDay");
        // An empty map means that no values are compared in this row. The modal targets all have
        // the month stored first; of the four modeless ones only this one does.
        QTest::addRow("勤務表一覧") << "MenuKinmuList" << "勤務表一覧" << true << QVariantMap{} << false << true;
        QTest::addRow("作業一覧") << "MenuSagyoList" << "作業一覧" << false << QVariantMap{} << false << true;
        QTest::addRow("所属コード一覧") << "MenuShozokuList" << "所属コード一覧" << false << QVariantMap{{"MstrNenGetudo", m}}
                                   << false << true;
        QTest::addRow("社員一覧") << "MenuShainList" << "社員一覧" << false
                              << QVariantMap{{"MstrNenGetudo", m}, {"MstrShainBng", s}} << false << true;
        QTest::addRow("有休一覧") << "MenuYuukyuList" << "有休一覧" << true << QVariantMap{} << true << false;
        QTest::addRow("有休取得数") << "MenuYuukyuuShutoku" << "有休取得数" << true
                               << QVariantMap{{"MstrShainBng", s}, {"MintSimeDay", 20}} << true << true;
        QTest::addRow("休出一覧") << "MenuKyushutu" << "休出一覧" << true << QVariantMap{} << true << true;
        QTest::addRow("振替出勤一覧") << "MenuFurishutu" << "振替出勤一覧" << true << QVariantMap{} << true << true;
        QTest::addRow("勤務表履歴") << "MenuKinmuRireki" << "勤務表履歴" << true << to(true) << true << false;
        QTest::addRow("作業表履歴") << "MenuSagyoRireki" << "作業表履歴" << true << to(true) << true << true;
        QTest::addRow("データ削除") << "MenuDelete" << "データ削除" << true << units << true << true;
        QTest::addRow("バックアップ") << "MenuBackup" << "バックアップ" << true << units << true << true;
        QTest::addRow("リストア") << "MenuRestore" << "リストア" << true << restore << true << true;
    }
    void handOver()
    {
        QFETCH(QString, item);
        QFETCH(QString, screen);
        QFETCH(bool, stores);
        QFETCH(QVariantMap, props);
        QFETCH(bool, modal);
        QFETCH(bool, caller);
        auto h = KinmuFixture::open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        // Registered before the sheet is built, since the item is enabled only with its target
        // present.
        Screens::add(screen, [screen] { return new Probe(screen); });
        // A shown flag left true by the previous row would end the wait below at once.
        g_seen = Seen();
        // The user is 000002, with rights to all data, but the sheet is that of 000001. The
        // handed-over employee and the stored days therefore belong to 000001, the time step to
        // 000002.
        target(QStringLiteral("000001"));
        sheet = new KinmuHyo;
        sheet->show();
        // An edit on April 1 that is not stored yet, so that the opener has something to write.
        // The cursor goes to the start because the keys are typed into a masked field.
        QLineEdit *in = sheet->findChild<QLineEdit *>(arrayName(QStringLiteral("mskShukkin"), kApr1));
        in->setFocus();
        in->setCursorPosition(0);
        QTest::keyClicks(in, QStringLiteral("0900"));
        // Differs from the 15 that login() read from the employee's row, which makes it visible
        // whether the settings were written.
        GintJikanKankaku = 30;
        QAction *a = sheet->findChild<QAction *>(item);
        QVERIFY(a);
        QVERIFY(a->isEnabled());
        a->trigger();
        QTRY_VERIFY(g_seen.shown);
        // A modeless target has hidden the sheet. Waiting runs the event loop, so the probe's
        // timer can close it and the sheet can return before the database is read.
        QTRY_VERIFY(sheet->isVisible());
        // The month runs from 3/21 to 4/20: 11 days of March and 20 of April make 31 rows.
        QCOMPARE(storedRows(*h.db), stores ? 31 : 0);
        // Backup and restore also write the user's changed time step first.
        const bool settings = item == QStringLiteral("MenuBackup") || item == QStringLiteral("MenuRestore");
        QCOMPARE(count(*h.db, "select 時間間隔 from 社員一覧 where 会社コード = '01' and 社員番号 = '000002'"),
                 settings ? 30 : 15);
        QCOMPARE(g_seen.modal, modal);
        QCOMPARE(g_seen.sheetVisible, modal); // a modeless target hides the timesheet
        QCOMPARE(g_seen.hasCaller, caller);
        // Compared as text, because the values are strings and integers: the closing day 20
        // becomes "20". Only the keys the row lists are checked.
        for (auto it = props.cbegin(); it != props.cend(); ++it)
            QCOMPARE(g_seen.props.value(it.key()).toString(), it.value().toString());
        // April 2010 lies in fiscal year 2010, as the company's year ends in March.
        if (item == QStringLiteral("MenuYuukyuuShutoku"))
            QCOMPARE(g_seen.cmbYear, QStringLiteral("2010"));
    }

    // The paid-leave list over the fiscal year of the month (the company's year ends in March),
    // all three kinds ticked; the holiday-work and substitute-workday lists over the user's
    // period of six months ending with the month, their list-mode controls shown.
    void listRanges_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("range");
        QTest::addColumn<bool>("kinds");
        QTest::addColumn<QStringList>("controls");
        QTest::addRow("有休一覧") << "MenuYuukyuList" << "有休一覧" << QStringList{"2010", " 4", "2011", " 3"} << true
                              << QStringList{};
        // Six months counted back from April 2010, that month included: November, December,
        // January, February, March, April. The start therefore falls in the year before.
        QTest::addRow("休出一覧") << "MenuKyushutu" << "休出一覧" << QStringList{"2009", "11", "2010", " 4"} << false
                              << QStringList{"cmdDaikyu", "cmdPrint", "cmdExcel", "cmdClose", "lblF9", "lblF10", "lblF11",
                                             "lblF12", "lblTitle_0", "lblTitle_1", "lblTitle_2", "lblKyushutu",
                                             "lblKinmuTotal", "lblMishokaTotal"};
        QTest::addRow("振替出勤一覧") << "MenuFurishutu" << "振替出勤一覧" << QStringList{"2009", "11", "2010", " 4"}
                                << false
                                << QStringList{"cmdFurikyu", "cmdPrint", "cmdExcel", "cmdClose", "lblF9", "lblF10",
                                               "lblF11", "lblF12", "lblTitle", "lblFuriShutu"};
    }
    void listRanges()
    {
        QFETCH(QString, item);
        QFETCH(QString, screen);
        QFETCH(QStringList, range);
        QFETCH(bool, kinds);
        QFETCH(QStringList, controls);
        auto h = KinmuFixture::open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        // The period in months, set after the login and before the item is triggered, since the
        // range is worked out from it.
        GstrKyushutsuIchiranKikan = QStringLiteral(" 6");
        Screens::add(screen, [screen] { return new Probe(screen); });
        g_seen = Seen();
        target(QStringLiteral("000001"));
        sheet = new KinmuHyo;
        sheet->show();
        sheet->findChild<QAction *>(item)->trigger();
        QTRY_VERIFY(g_seen.shown);
        QCOMPARE(g_seen.range, range);
        const QStringList ticked = kinds ? QStringList{"chkHyojiKind_0", "chkHyojiKind_1", "chkHyojiKind_2"} : QStringList();
        QCOMPARE(g_seen.kindsTicked, ticked);
        QCOMPARE(g_seen.shownControls, controls);
    }

    // An item is offered exactly when its target screen is registered: without it the item
    // stays disabled, with a stand-in screen of its name it is enabled. Compaction, which opens
    // no screen, when its command is there.
    void offeredWithItsTarget_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("screen");
        const QList<QPair<const char *, const char *>> rows{
            {"MenuKinmuList", "勤務表一覧"}, {"MenuSagyoList", "作業一覧"}, {"MenuShozokuList", "所属コード一覧"},
            {"MenuShainList", "社員一覧"}, {"MenuKakushuMaster", "各種マスタ"}, {"MenuSchedule", "スケジュール一覧"},
            {"MenuYuukyuList", "有休一覧"}, {"MenuYuukyuuShutoku", "有休取得数"}, {"MenuKyushutu", "休出一覧"},
            {"MenuFurishutu", "振替出勤一覧"}, {"MenuKinmuRireki", "勤務表履歴"}, {"MenuSagyoRireki", "作業表履歴"},
            {"MenuDelete", "データ削除"}, {"MenuBackup", "バックアップ"}, {"MenuRestore", "リストア"},
            {"MenuCompact", ""}};
        for (const auto &[item, screen] : rows)
            QTest::addRow("%s", item) << QString::fromUtf8(item) << QString::fromUtf8(screen);
    }
    void offeredWithItsTarget()
    {
        QFETCH(QString, item);
        QFETCH(QString, screen);
        auto h = KinmuFixture::open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        target(QStringLiteral("000001"));
        sheet = new KinmuHyo;
        sheet->show();
        // Nothing is registered yet, so this first sheet shows the disabled state.
        QVERIFY(!sheet->findChild<QAction *>(item)->isEnabled());
        // The first sheet is removed before the target is registered, so the second one is built
        // with the target in place.
        GblnSystemEnd = true;
        sheet->close();
        delete sheet;
        GblnSystemEnd = false;
        if (screen.isEmpty())
            KinmuHyo::setAction(item, [](KinmuHyo *) {});
        else
            Screens::add(screen, [screen] { return new Probe(screen); });
        sheet = new KinmuHyo;
        sheet->show();
        // Read into a variable and checked last: a failing QVERIFY returns at once, and the
        // command set for compaction would stay for later rows, as cleanup() does not take it
        // back.
        const bool enabled = sheet->findChild<QAction *>(item)->isEnabled();
        if (screen.isEmpty())
            KinmuHyo::setAction(item, nullptr);
        QVERIFY(enabled);
    }

    // The rules over the items whose targets exist: maintenance off while another connection
    // holds the month, compaction only for update scope 4 with the master right on the embedded
    // database, the timesheet list off while that list is loaded (the timesheet came from it).
    // A row whose name ends in "server" runs on the server database.
    void enabling_data()
    {
        // The last three columns are the expected states. The compact column gives compaction's
        // own rule, apart from whether the maintenance menu is open to the user.
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("masterRight");
        QTest::addColumn<bool>("heldElsewhere");
        QTest::addColumn<bool>("listLoaded");
        QTest::addColumn<bool>("maintain");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("kinmuList");
        QTest::addRow("administrator") << "000002" << true << false << false << true << true << true;
        QTest::addRow("administrator without the master right") << "000002" << false << false << false << true << false
                                                                << true;
        QTest::addRow("administrator on the server") << "000002" << true << false << false << true << false << true;
        QTest::addRow("month held by another connection") << "000002" << true << true << false << false << true << true;
        QTest::addRow("opened from the timesheet list") << "000002" << true << false << true << true << true << false;
        QTest::addRow("section manager") << "000003" << false << false << false << true << false << true;
        QTest::addRow("own data only") << "000001" << false << false << false << true << false << false;
    }
    void enabling()
    {
        QFETCH(QString, user);
        QFETCH(bool, masterRight);
        QFETCH(bool, heldElsewhere);
        QFETCH(bool, listLoaded);
        QFETCH(bool, maintain);
        QFETCH(bool, compact);
        QFETCH(bool, kinmuList);
        auto h = KinmuFixture::open(TestDb::currentKind(), user);
        if (!h.db)
            return;
        // Set after the login and before the sheet is built, so the row decides the right whatever
        // was loaded for the user.
        GblnMasterKoushin = masterRight;
        // With all targets and the compaction command present, a disabled item can only be due to
        // the rule under test.
        for (const KinmuHyoMenu::Item &i : KinmuHyoMenu::items())
            Screens::add(i.target, [t = i.target] { return new Probe(t); });
        KinmuHyo::setAction(QStringLiteral("MenuCompact"), [](KinmuHyo *) {});
        // The lock row is written through h.db, while the session works on a second connection.
        // Its key is the employee number followed by the month: "0000012010 4".
        if (heldElsewhere)
            QVERIFY(h.db->GfncblnExecute("insert into 排他制御 values ('01', '勤務表', ?, '000003', '佐藤　一郎')",
                                         {QVariant(QStringLiteral("000001") + kMonth)}, false));
        QPointer<Screen> list;
        if (listLoaded)
            list = new Probe(QStringLiteral("勤務表一覧")); // loaded, not shown
        target(QStringLiteral("000001"));
        sheet = new KinmuHyo;
        sheet->show();
        const auto on = [this](const char *n) { return sheet->findChild<QAction *>(QString::fromUtf8(n))->isEnabled(); };
        QCOMPARE(on("MenuMaintain"), maintain);
        // Compaction counts as offered only if the maintenance menu is enabled too. In the row
        // with the month held elsewhere compact is true but maintain false, so false is expected
        // whatever state the item itself has.
        QCOMPARE(on("MenuCompact") && on("MenuMaintain"), compact && maintain);
        QCOMPARE(on("MenuKinmuList"), kinmuList);
        QVERIFY(on("MenuKinmuRireki"));
        KinmuHyo::setAction(QStringLiteral("MenuCompact"), nullptr);
        delete list;
    }

    void yuukyuRange_data()
    {
        QTest::addColumn<int>("nendoMatsu");
        QTest::addColumn<QStringList>("range");
        // Fiscal year 2010 starts in the month after the closing one. Ending in March it runs into
        // 2011; ending in December it starts in January and stays within 2010.
        QTest::addRow("year ending in March") << 3 << QStringList{"2010", " 4", "2011", " 3"};
        QTest::addRow("year ending in December") << 12 << QStringList{"2010", " 1", "2010", "12"};
    }
    void yuukyuRange()
    {
        QFETCH(int, nendoMatsu);
        QFETCH(QStringList, range);
        const auto r = KinmuHyoMenu::yuukyuRange(2010, nendoMatsu);
        // The outer parentheses keep the preprocessor from taking the commas in the braces for
        // separate macro arguments.
        QCOMPARE((QStringList{r.yearFrom, r.monthFrom, r.yearTo, r.monthTo}), range);
    }
};

// Creates the QApplication the widgets need and runs the private slots, each with its _data
// function where there is one.
QTEST_MAIN(TstKinmuHyoHandOver)
#include "tst_kinmuhyo_handover.moc"
