#include "core/gui/screens.h"
#include "kinmuhyo_fixture.h"
#include "timesheet/gui/kinmuhyo.h"
#include "timesheet/kinmuhyo_menus.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

using namespace KinmuFixture;

namespace {

// A stand-in for a target screen: it notes what it was handed and how it was shown, then closes.
struct Seen
{
    bool shown = false, modal = false, sheetVisible = false, hasCaller = false;
    QVariantMap props;
    QString cmbYear;
};
Seen g_seen;

class Probe : public Screen
{
public:
    explicit Probe(const QString &name) : Screen(name)
    {
        auto *c = new QComboBox(this);
        c->setObjectName(QStringLiteral("cmbYear"));
        c->setEditable(true);
    }

protected:
    void MsubFirstShow() override
    {
        g_seen.shown = true;
        g_seen.modal = isModal();
        g_seen.hasCaller = MfrmCallGamen != nullptr;
        for (const QByteArray &n : dynamicPropertyNames())
            g_seen.props.insert(QString::fromUtf8(n), property(n.constData()));
        g_seen.cmbYear = findChild<QComboBox *>(QStringLiteral("cmbYear"))->currentText();
        QTimer::singleShot(0, this, [this] {
            g_seen.sheetVisible = Screens::find(QStringLiteral("勤務表"))->isVisible();
            close();
        });
    }
};

int storedRows(CADO &db)
{
    return count(db, "select count(*) from 勤務表日別 where 会社コード = '01' and 社員番号 = '000001'");
}

} // namespace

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
    void cleanup()
    {
        GblnSystemEnd = true;
        if (sheet)
            sheet->close();
        delete sheet;
        GblnSystemEnd = false;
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
        QVariantMap restore = units;
        restore.remove("MintSimeDay");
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
        Screens::add(screen, [screen] { return new Probe(screen); });
        g_seen = Seen();
        target(QStringLiteral("000001"));
        sheet = new KinmuHyo;
        sheet->show();
        QLineEdit *in = sheet->findChild<QLineEdit *>(GfncstrArrayName(QStringLiteral("mskShukkin"), kApr1));
        in->setFocus();
        in->setCursorPosition(0);
        QTest::keyClicks(in, QStringLiteral("0900"));
        QAction *a = sheet->findChild<QAction *>(item);
        QVERIFY(a);
        QVERIFY(a->isEnabled());
        a->trigger();
        QTRY_VERIFY(g_seen.shown);
        QTRY_VERIFY(sheet->isVisible());
        QCOMPARE(storedRows(*h.db), stores ? 31 : 0);
        QCOMPARE(g_seen.modal, modal);
        QCOMPARE(g_seen.sheetVisible, modal); // a modeless target hides the timesheet
        QCOMPARE(g_seen.hasCaller, caller);
        for (auto it = props.cbegin(); it != props.cend(); ++it)
            QCOMPARE(g_seen.props.value(it.key()).toString(), it.value().toString());
        if (item == QStringLiteral("MenuYuukyuuShutoku"))
            QCOMPARE(g_seen.cmbYear, QStringLiteral("2010"));
    }

    // Without its target screen an item stays disabled.
    void disabledWithoutTarget()
    {
        auto h = KinmuFixture::open(TestDb::Embedded, QStringLiteral("000002"));
        if (!h.db)
            return;
        target(QStringLiteral("000001"));
        sheet = new KinmuHyo;
        sheet->show();
        for (const char *n : {"MenuKinmuRireki", "MenuDelete", "MenuYuukyuList"})
            QVERIFY2(!sheet->findChild<QAction *>(QString::fromUtf8(n))->isEnabled(), n);
    }

    // The rules over the items whose targets exist: maintenance off while another connection
    // holds the month, compaction only for update scope 4 with the master right on the embedded
    // database, the timesheet list off while that list is loaded (the timesheet came from it).
    void enabling_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("heldElsewhere");
        QTest::addColumn<bool>("listLoaded");
        QTest::addColumn<bool>("maintain");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("kinmuList");
        QTest::addRow("administrator") << "000002" << false << false << true << true << true;
        QTest::addRow("month held by another connection") << "000002" << true << false << false << true << true;
        QTest::addRow("opened from the timesheet list") << "000002" << false << true << true << true << false;
        QTest::addRow("section manager") << "000003" << false << false << true << false << true;
        QTest::addRow("own data only") << "000001" << false << false << true << false << false;
    }
    void enabling()
    {
        QFETCH(QString, user);
        QFETCH(bool, heldElsewhere);
        QFETCH(bool, listLoaded);
        QFETCH(bool, maintain);
        QFETCH(bool, compact);
        QFETCH(bool, kinmuList);
        auto h = KinmuFixture::open(TestDb::Embedded, user);
        if (!h.db)
            return;
        for (const KinmuHyoMenu::Item &i : KinmuHyoMenu::items())
            Screens::add(i.target, [t = i.target] { return new Probe(t); });
        KinmuHyo::setAction(QStringLiteral("MenuCompact"), [](KinmuHyo *) {});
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
        QTest::addRow("year ending in March") << 3 << QStringList{"2010", " 4", "2011", " 3"};
        QTest::addRow("year ending in December") << 12 << QStringList{"2010", " 1", "2010", "12"};
    }
    void yuukyuRange()
    {
        QFETCH(int, nendoMatsu);
        QFETCH(QStringList, range);
        const auto r = KinmuHyoMenu::yuukyuRange(2010, nendoMatsu);
        QCOMPARE((QStringList{r.yearFrom, r.monthFrom, r.yearTo, r.monthTo}), range);
    }
};

QTEST_MAIN(TstKinmuHyoHandOver)
#include "tst_kinmuhyo_handover.moc"
