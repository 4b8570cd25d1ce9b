#include "core/gui/screens.h"
#include "core/membership.h"
#include "employees/shainlist.h"
#include "timesheet/late_unit_views.h"
#include "review/gui/kinmuichiran.h"
#include "review/gui/review_screens.h"
#include "review/kinmulist.h"
#include "sheet_screens.h"
#include "timesheet/gui/kinmuhyo.h"
#include "worksheets/gui/sagyohyolist_screen.h"
#include "worksheets/gui/tankalist_screen.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace KinmuFixture;

// Whom a section manager may list, open, approve and change, walked over the screens with the
// organisation filter: before his section exists, and around a move of his own by date.
namespace {

QStringList rows(const QString &sql) { return TestDb::rows(sql); }

// Beside J1/B1/K1 (000001..000003), section K2 二課 with 000007 中村 七郎, and two section
// managers (rights R1: view and update scope 1) moved by date between the sections:
//   000008 松本 八郎 in K2 up to 2010/03/20, in K1 from 2010/03/21 ("2010 3" closes on 03/20);
//   000009 井上 九郎 in K1 up to 2010/05/20, in K2 from 2010/05/21 ("2010 6" closes on 06/20).
// Today (2010/04/15) both are in K1: the unit they log in with.
void movedManagers(CADO &db)
{
    QVERIFY(db.GfncblnExecute("insert into 部課一覧 values ('01', 'J1', 'B1', 'K2', '二課', '', '二課', '', '01', '', 0,"
                              " '2000/01/01', ?, ?)", {CADO::dateParam(kOpen), CADO::dateParam(kOpen)}, false));
    QVERIFY(shain(db, "000007", "中村", "七郎", "R0"));
    QVERIFY(shain(db, "000008", "松本", "八郎", "R1"));
    QVERIFY(shain(db, "000009", "井上", "九郎", "R1"));
    QVERIFY(db.GfncblnExecute("update 所属履歴 set 部課コード = 'K2' where 社員番号 = '000007'", false));
    QVERIFY(db.GfncblnExecute("update 所属履歴 set 部課コード = 'K2', 履歴終了日 = '2010/03/20', 履歴有効日 = '2010/03/20'"
                              " where 社員番号 = '000008'", false));
    QVERIFY(db.GfncblnExecute("update 所属履歴 set 履歴終了日 = '2010/05/20', 履歴有効日 = '2010/05/20'"
                              " where 社員番号 = '000009'", false));
    const QVariant noDate(QMetaType::fromType<QDate>());
    QVERIFY(db.GfncblnExecute("insert into 所属履歴 values"
                              " ('01', '000008', 'J1', 'B1', 'K1', '01', '2010/03/21', ?, ?, '471212', ?),"
                              " ('01', '000009', 'J1', 'B1', 'K2', '01', '2010/05/21', ?, ?, '471212', ?)",
                              {CADO::dateParam(kOpen), CADO::dateParam(kOpen), noDate, CADO::dateParam(kOpen),
                               CADO::dateParam(kOpen), noDate},
                              false));
}

TestDb::Handle openMoved(const QString &user)
{
    Clock::setFixed(QDateTime(QDate(2010, 4, 15), QTime(9, 30)));
    TestDb::Handle h = TestDb::create(TestDb::currentKind());
    if (!h.db)
        return h;
    insert(*h.db);
    if (!QTest::currentTestFailed())
        movedManagers(*h.db);
    if (QTest::currentTestFailed()) {
        h.db.reset();
        return h;
    }
    login(TestDb::openAgain(h), user);
    return h;
}

// One month of a filtered screen: its section combo, whether it is locked, the employee numbers
// it offers (the blank item left out).
struct Seen
{
    QString buka;
    bool locked = false;
    QStringList names;
    bool operator==(const Seen &) const = default;
};

Seen seen(QWidget *s)
{
    Seen v;
    const auto *buka = s->findChild<QComboBox *>(QStringLiteral("cmbBuka"));
    v.buka = buka->currentText();
    v.locked = !buka->isEnabled();
    if (const auto *name = s->findChild<QComboBox *>(QStringLiteral("cmbName")))
        for (int i = 0; i < name->count(); ++i)
            if (!name->itemText(i).isEmpty())
                v.names << GfncstrGetCode(name->itemText(i));
    return v;
}

void step(QWidget *s, const char *button) { s->findChild<QPushButton *>(QString::fromLatin1(button))->click(); }

QStringList listed(const KinmuList &l)
{
    QStringList out;
    for (const KinmuListEntry &e : l.MtypKinmuList)
        out << e.shainBng();
    return out;
}

// 勤務表一覧's data for "2010 3", on the unit asked (J1/B1 and the section given).
KinmuList marchList(const QString &buka)
{
    KinmuList l;
    l.setMonth(QStringLiteral("2010 3"));
    l.MstrJigyoshoCd = QStringLiteral("J1");
    l.MstrBumonCd = QStringLiteral("B1");
    l.MstrBukaCd = buka;
    return l;
}

QStringList priced(const TankaListScreen *t)
{
    QStringList out;
    for (const TankaList::Row &r : t->rows())
        out << r.ShainBng;
    return out;
}

const QStringList kK1In3{"000001", "000002", "000003", "000009"};           // K1 on 2010/03/20
const QStringList kK1In4{"000001", "000002", "000003", "000008", "000009"}; // on 2010/04/20 and 05/20
const QStringList kK1In6{"000001", "000002", "000003", "000008"};           // on 2010/06/20

} // namespace

class TstScopeScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        SheetScreens::initTestCase();
        Timesheet::registerScreens();
        Review::registerScreens();
    }
    void cleanup() { SheetScreens::cleanup(); }

    // 単価一覧 of section K3, set up on 2010/04/01, for its manager (view scope 1): at "2010 4"
    // K3 locked with its two employees; at "2010 3" still K3 locked (its bare code) and nobody,
    // whether the opener names K3 or leaves the section blank, and none of the three employees of
    // K1 is listed with his price.
    void unitPricesBeforeTheSection_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("buka");
        QTest::addColumn<QStringList>("listed");
        for (int k : {int(TestDb::Embedded), int(TestDb::Server)}) {
            const char *kind = k == TestDb::Embedded ? "embedded" : "server";
            const QStringList k3{"000004", "000005"};
            QTest::addRow("2010 4/%s", kind) << k << "2010 4" << "2010/04/20" << "K3" << "K3：三課" << k3;
            QTest::addRow("2010 3/%s", kind) << k << "2010 3" << "2010/03/20" << "K3" << "K3" << QStringList{};
            QTest::addRow("2010 3, section blank/%s", kind)
                << k << "2010 3" << "2010/03/20" << "" << "K3" << QStringList{};
        }
    }
    void unitPricesBeforeTheSection()
    {
        QFETCH(QString, month);
        QFETCH(QString, date);
        QFETCH(QString, asked);
        QFETCH(QString, buka);
        QFETCH(QStringList, listed);
        ScopedMessages m;
        auto h = open(TestDb::currentKind(), QStringLiteral("000004"), true);
        if (!h.db)
            return;
        auto *t = new TankaListScreen;
        t->MstrNenGetudo = month;
        t->MstrSimeDate = date;
        t->setUnit(QStringLiteral("J1"), QStringLiteral("B1"), asked);
        t->show();
        QCOMPARE(seen(t), (Seen{buka, true, {}}));
        QCOMPARE(priced(t), listed);
        QCOMPARE(t->lblShainNum->text(), QString::number(listed.size()));
        QVERIFY(m.rec.shown.empty());
    }

    // The same from 作業表一覧 at "2010 3" (showing the bare "K3"): F8 opens 単価一覧 on K3, locked,
    // with nobody.
    void unitPricesFromTheWorkSheetList_data() { TestDb::addKinds(); }
    void unitPricesFromTheWorkSheetList()
    {
        ScopedMessages m;
        auto h = open(TestDb::currentKind(), QStringLiteral("000004"), true);
        if (!h.db)
            return;
        auto *list = new SagyohyoListScreen;
        list->MstrNenGetudo = QStringLiteral("2010 3");
        list->MstrJigyoshoCd = QStringLiteral("J1");
        list->MstrBumonCd = QStringLiteral("B1");
        list->MstrBukaCd = QStringLiteral("K3");
        list->show();
        QCOMPARE(seen(list), (Seen{"K3", true, {}}));
        QVERIFY(list->cmdTankaList->isEnabled());
        Seen shown;
        QStringList prices{"not opened"};
        QTimer::singleShot(0, this, [&] {
            auto *t = qobject_cast<TankaListScreen *>(Screens::find(QStringLiteral("単価一覧")));
            if (!t)
                return;
            shown = seen(t);
            prices = priced(t);
            t->close();
        });
        QTest::keyClick(list, Qt::Key_F8);
        QCOMPARE(shown, (Seen{"K3", true, {}}));
        QCOMPARE(prices, QStringList{});
        QVERIFY(m.rec.shown.empty());
    }

    // The managers moved by date, walking their months: the locked section is the one they log
    // in with (K1) in every month, and each screen offers exactly the people of K1 on the
    // month's closing date, neither the section left nor the one still to come, nor, in a month
    // he was elsewhere, the manager himself.
    void movedManagerWalks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("buttons"); // from "2010 4"
        QTest::addColumn<QList<QStringList>>("names");
        for (int k : {int(TestDb::Embedded), int(TestDb::Server)}) {
            const char *kind = k == TestDb::Embedded ? "embedded" : "server";
            QTest::addRow("moved in on 03/21/%s", kind) << k << "000008" << QStringList{"", "cmdPreMth", "cmdNxtMth"}
                                                        << QList<QStringList>{kK1In4, kK1In3, kK1In4};
            QTest::addRow("moving out on 05/21/%s", kind)
                << k << "000009" << QStringList{"", "cmdNxtMth", "cmdNxtMth"}
                << QList<QStringList>{kK1In4, kK1In4, kK1In6};
        }
    }
    void movedManagerWalks()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, buttons);
        QFETCH(QList<QStringList>, names);
        ScopedMessages m;
        auto h = openMoved(user);
        if (!h.db)
            return;
        target(user);
        auto *kinmu = new KinmuHyo;
        kinmu->show();
        SagyoHyo *sagyo = SheetScreens::sheet(false);
        sagyo->MstrShainBng = user;
        sagyo->show();
        auto *ichiran = new KinmuIchiran;
        ichiran->show();
        for (int i = 0; i < buttons.size(); ++i) {
            for (QWidget *s : {static_cast<QWidget *>(kinmu), static_cast<QWidget *>(sagyo)}) {
                if (!buttons.at(i).isEmpty())
                    step(s, qPrintable(buttons.at(i)));
                QCOMPARE(seen(s), (Seen{"K1：一課", true, names.at(i)}));
            }
            if (!buttons.at(i).isEmpty())
                step(ichiran, qPrintable(buttons.at(i)));
            QCOMPARE(seen(ichiran), (Seen{"K1：一課", true, {}}));
            QCOMPARE(listed(ichiran->list()), names.at(i));
        }
        QVERIFY(m.rec.shown.empty());
    }

    // At "2010 3", closing on 03/20 while 000008 was still in K2: the list, the record check, the
    // timesheet's right and the approval agree on each employee, whichever unit is asked.
    void movedManagerRulesAgree_data() { TestDb::addKinds(); }
    void movedManagerRulesAgree()
    {
        ScopedMessages m;
        auto h = openMoved(QStringLiteral("000008"));
        if (!h.db)
            return;
        target(QStringLiteral("000008"), QStringLiteral("2010 3"));
        for (const QString &asked : {QStringLiteral("K1"), QStringLiteral("K2")}) {
            KinmuList l = marchList(asked);
            QVERIFY(l.reload());
            QCOMPARE(listed(l), kK1In3);
        }
        for (const char *e : {"000001", "000002", "000003", "000007", "000009"}) {
            const QString bng = QString::fromLatin1(e);
            const bool in = kK1In3.contains(bng);
            m.rec.clear();
            QCOMPARE(ShainList::checkView(bng, QStringLiteral("2010/03/20")), in);
            QCOMPARE(m.rec.shown.empty(), in);
            if (!in)
                QCOMPARE(m.rec.lastText(), QStringLiteral("参照権限がありません。"));
            KinmuHyoLogic t(kinmuHyoDocument());
            QCOMPARE(t.decideRights(bng, QStringLiteral("2010 3")), in ? QString() : QStringLiteral("　（読み取り専用）"));
            QCOMPARE(t.MblnKngnUpdKinmu, in);
            QCOMPARE(t.MblnKngnShonin, in);
            t.releaseLock();
            KinmuListEntry entry;
            entry.month.社員番号 = bng;
            QCOMPARE(marchList(QStringLiteral("K1")).mayApprove(entry), in);
        }
        // His own record and month are his to see and change; his own March, in K2, is not his
        // to approve as a manager.
        QVERIFY(ShainList::checkView(QStringLiteral("000008"), QStringLiteral("2010/03/20")));
        KinmuHyoLogic own(kinmuHyoDocument());
        QCOMPARE(own.decideRights(QStringLiteral("000008"), QStringLiteral("2010 3")), QString());
        QVERIFY(own.MblnKngnUpdKinmu);
        QVERIFY(!own.MblnKngnShonin);
        own.releaseLock();
        KinmuListEntry self;
        self.month.社員番号 = QStringLiteral("000008");
        QVERIFY(!marchList(QStringLiteral("K1")).mayApprove(self));
        QCOMPARE(rows("select count(*) from 排他制御"), QStringList{"0"});
    }

    // An approval outside the update scope is refused and stores nothing: 000002, listed in K1,
    // is moved to K2 by another user before the manager approves his "2010 3". The single choice
    // and the range each say why, and only the others' months are written.
    void approvalOutsideTheScopeRefused_data() { TestDb::addKinds(); }
    void approvalOutsideTheScopeRefused()
    {
        ScopedMessages m;
        auto h = openMoved(QStringLiteral("000008"));
        if (!h.db)
            return;
        KinmuList l = marchList(QStringLiteral("K1"));
        QVERIFY(l.reload());
        QCOMPARE(listed(l).at(1), QStringLiteral("000002"));
        QVERIFY(GobjCADO->GfncblnExecute("update 所属履歴 set 部課コード = 'K2' where 社員番号 = '000002'", false));
        const QString months = QStringLiteral("select 社員番号 from 勤務表月度別 where 年月度 = '2010 3' order by 社員番号");

        QCOMPARE(l.cmbShonin_Click(1, 1).outcome, KinmuList::Outcome::Refused);
        QCOMPARE(int(m.rec.shown.size()), 1);
        QCOMPARE(m.rec.lastText(), QStringLiteral("更新権限がありません。"));
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("権限不足"));
        QCOMPARE(rows(months), QStringList{});
        QVERIFY(!l.MtypKinmuList.at(1).stored());

        m.rec.clear();
        l.cmdIkkatuSet_Click(QStringLiteral("000001"), QStringLiteral("000003"), 1);
        QCOMPARE(int(m.rec.shown.size()), 1);
        QCOMPARE(m.rec.lastText(), QStringLiteral("勤務データ 000002：鈴木　花子 は更新権限がありません。"));
        QCOMPARE(m.rec.lastTitle(), QStringLiteral("権限不足"));
        QCOMPARE(rows(months), (QStringList{"000001", "000003"}));
        QCOMPARE(rows("select count(*) from 排他制御"), QStringList{"0"});
    }
};

QTEST_MAIN(TstScopeScreens)
#include "tst_scope_screens.moc"
