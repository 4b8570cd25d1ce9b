#include "core/cado.h"
#include "core/gui/combos.h"
#include "core/session.h"
#include "soshiki_fixture.h"
#include "support/testdb.h"
#include <QComboBox>
#include <QWidget>
#include <QtTest>

namespace
{

// A screen with the four organisation filters.
struct FilterScreen {
    QWidget w;
    QComboBox *jigyosho, *bumon, *buka, *name;
    FilterScreen()
    {
        auto make = [this](const char *n) {
            auto *c = new QComboBox(&w);
            c->setObjectName(QString::fromLatin1(n));
            return c;
        };
        jigyosho = make("cmbJigyosho");
        bumon = make("cmbBumon");
        buka = make("cmbBuka");
        name = make("cmbName");
    }
};

QStringList items(const QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

QVariantList data(const QComboBox *c)
{
    QVariantList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemData(i);
    return out;
}

const QString kS1 = "000001：山田　太郎", kS2 = "000002：鈴木　花子", kS3 = "000003：佐藤　一郎",
              kS4 = "000004：田中　次郎", kS5 = "000005：高橋　三郎", kS6 = "000006：伊藤　四郎",
              kS7 = "000007：渡辺　五郎", kS9 = "000009：中村　六郎";

} // namespace

class TstCombos : public QObject
{
    Q_OBJECT

    ScopedMessages *m_msgs = nullptr;

    SoshikiFixture::Cache m_cache;

    // The company's closing day is unlike any employee's, so the blank item's data shows where it
    // came from.
    bool open(bool fresh = false) { return m_cache.login(fresh, 25); }

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void init() { m_msgs = new ScopedMessages; }
    void cleanup() { SoshikiFixture::endTest(m_msgs); }

    // Units valid for look-up on the date (to 設置有効日), short names, placeholders left out.
    void unitCombos_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QStringList>("expected");
        struct R {
            const char *name, *level;
            QDate d;
            QStringList items;
        };
        const QList<R> rows = {
            {"offices before the closing date", "J", QDate(2010, 4, 15), {"", "J1：東京", "J2：名古屋", "J3：新名"}},
            {"offices after the closing date", "J", QDate(2010, 4, 21), {"", "J1：東京", "J3：新名"}},
            {"only the placeholder office", "J", QDate(1950, 1, 1), {""}},
            {"not even a placeholder", "J", QDate(1899, 12, 31), {}},
            {"departments of J1", "B:J1", QDate(2010, 4, 15), {"", "B1：営業", "B2：総務"}},
            {"office with only its placeholder", "B:J2", QDate(2010, 4, 15), {""}},
            {"sections of B1, one ended on the 10th", "K:J1:B1", QDate(2010, 4, 15), {"", "K1：一課", "K2：二課"}},
            {"sections of B1 next period", "K:J1:B1", QDate(2010, 4, 21), {"", "K1：一課"}},
            {"department whose sections are all gone", "K:J1:B2", QDate(2010, 4, 15), {""}},
        };
        for (const char *k : {"embedded", "server"})
            for (const R &r : rows)
                QTest::addRow("%s/%s", k, r.name) << int(k[0] == 's') << QString(r.level) << r.d << r.items;
    }
    void unitCombos()
    {
        QFETCH(QString, level);
        QFETCH(QDate, date);
        QFETCH(QStringList, expected);
        if (!open())
            return;
        FilterScreen s;
        s.bumon->addItem("old item");
        s.bumon->setCurrentIndex(0);
        QSignalSpy changed(s.bumon, &QComboBox::currentIndexChanged);
        const QStringList p = level.split(u':');
        QComboBox *c = p[0] == u"J" ? s.jigyosho : p[0] == u"B" ? s.bumon : s.buka;
        if (p[0] == u"J")
            GsubSetJigyoshoCombo(c, date);
        else if (p[0] == u"B")
            GsubSetBumonCombo(c, date, p[1]);
        else
            GsubSetBukaCombo(c, date, p[1], p[2]);
        QCOMPARE(items(c), expected);
        QCOMPARE(c->currentIndex(), -1); // the caller selects
        QCOMPARE(changed.count(), 0);    // a fill is no choice of the user
    }

    // Employees of J1/B1/K1 in the period ending 2010/ 4/20.
    void shainCombo_data() { TestDb::addKinds(); }
    void shainCombo()
    {
        if (!open())
            return;
        FilterScreen s;
        QStringList ptn{"old"}, hei, kyu;
        GsubSetShainCombo(s.name, "2010/ 4/20", ptn, hei, kyu, "J1", "B1", "K1");
        // 000003 retired on the 10th but belongs to the period; 000004's leave begins in the month
        // shown, 000005's began the month before.
        QCOMPARE(items(s.name), QStringList({"", kS1, kS3, kS4, kS9}));
        QCOMPARE(data(s.name), QVariantList({25, 31, 20, 20, 20}));
        QCOMPARE(ptn, QStringList({"P1", "P1", "P3", "P4", "P9"}));
        QCOMPARE(hei, QStringList({"", "H1", "H3", "H4", "H9"}));
        QCOMPARE(kyu, QStringList({"", "K1", "K3", "K4", "K9"}));
        QCOMPARE(s.name->currentIndex(), -1);

        // The whole office in the next period: every current row of J1, the retired one gone.
        GsubSetShainCombo(s.name, "2010/ 5/20", ptn, hei, kyu, "J1", "", "");
        // 000004's leave began in April, before the May period.
        QCOMPARE(items(s.name), QStringList({"", kS1, kS2, kS7, kS9}));
        QCOMPARE(ptn.size(), s.name->count());
        // A section code without department code is no condition.
        GsubSetShainCombo(s.name, "2010/ 4/20", ptn, hei, kyu, "J2", "", "K1");
        QCOMPARE(items(s.name), QStringList({"", kS6}));
    }

    void shozokuShainCombo_data() { TestDb::addKinds(); }
    void shozokuShainCombo()
    {
        if (!open())
            return;
        FilterScreen s;
        // On the 15th, to 履歴終了日: the retired one is gone, leave does not matter; no blank item.
        GsubSetShozokuShainCombo(s.name, QDate(2010, 4, 15), "J1", "B1", "K1");
        QCOMPARE(items(s.name), QStringList({kS1, kS4, kS5, kS9}));
        GsubSetShozokuShainCombo(s.name, QDate(2010, 4, 10), "J1", "B1", "");
        QCOMPARE(items(s.name), QStringList({kS1, kS2, kS3, kS4, kS5, kS7, kS9}));
    }

    // Latest version of each unit over a range, into the form's combos by name.
    void saishin_data() { TestDb::addKinds(); }
    void saishin()
    {
        if (!open())
            return;
        FilterScreen s;
        GsubSetJigyoshoComboSaishin(&s.w, "2009/10/21", "2010/ 4/20", false);
        QCOMPARE(items(s.jigyosho), QStringList({"", "J1：東京", "J2：名古屋", "J3：新名"}));
        GsubSetJigyoshoComboSaishin(&s.w, "2009/ 4/ 1", "2010/ 3/20", true);
        QCOMPARE(items(s.jigyosho), QStringList({"J1：東京", "J2：名古屋", "J3：旧名"}));
        GsubSetBumonComboSaishin(&s.w, "2010/ 4/21", "2010/ 9/20", false, "J1");
        QCOMPARE(items(s.bumon), QStringList({"", "B1：営業"}));
        GsubSetBukaComboSaishin(&s.w, "2010/ 4/ 1", "2010/ 9/20", "J1", "B1", true, true);
        QCOMPARE(items(s.buka), QStringList({"K1：一課", "K2：二課"}));
        QCOMPARE(data(s.buka), QVariantList({3000, 2000}));
        // Nothing overlaps: sections still get their blank item, offices and departments stay empty.
        GsubSetBukaComboSaishin(&s.w, "1800/ 1/ 1", "1800/ 6/20", "J1", "B1", false, false);
        QCOMPARE(items(s.buka), QStringList({""}));
        QVERIFY(!s.buka->itemData(0).isValid());
        GsubSetBumonComboSaishin(&s.w, "1800/ 1/ 1", "1800/ 6/20", false, "J1");
        QCOMPARE(items(s.bumon), QStringList());
        GsubSetJigyoshoComboSaishin(&s.w, "1800/ 1/ 1", "1800/ 6/20", false);
        QCOMPARE(items(s.jigyosho), QStringList());
    }

    void comboIndex_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("index");
        QTest::newRow("blank item") << "" << 0;
        QTest::newRow("code") << "K2" << 2;
        QTest::newRow("first of equal codes") << "K1" << 1;
        QTest::newRow("unknown") << "K9" << -1;
        QTest::newRow("whole item text is no code") << "K1：一課" << -1;
    }
    void comboIndex()
    {
        QFETCH(QString, code);
        QFETCH(int, index);
        QComboBox c;
        c.addItems({"", "K1：一課", "K2：二課", "K1：重複"});
        QCOMPARE(GfncintGetComboIndex(&c, code), index);
    }

    void codeSelect_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("tag");
        QTest::newRow("bare code of an item") << "000004" << kS4 << "000004";
        QTest::newRow("unknown code") << "000099"
                                      << "000099"
                                      << "000099";
        QTest::newRow("picked item") << kS1 << kS1 << "000001";
        QTest::newRow("emptied") << ""
                                 << ""
                                 << "";
    }
    void codeSelect()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, tag);
        QComboBox c;
        c.setEditable(true);
        c.addItems({kS1, kS4});
        c.setCurrentIndex(0);
        c.setEditText(typed);
        GsubComboCodeSelect(&c);
        QCOMPARE(c.currentText(), shown);
        QCOMPARE(c.property("Tag").toString(), tag);
    }

    // The four filters of one screen cascade and follow the view scope.
    void cascade_data() { TestDb::addKinds(); }
    void cascade()
    {
        if (!open())
            return;
        FilterScreen s;
        OrganisationFilter f(&s.w);
        f.load("2010/ 4/20", "J1", "B1", "K1", "000003");
        QCOMPARE(s.jigyosho->currentText(), QStringLiteral("J1：東京"));
        QCOMPARE(items(s.bumon), QStringList({"", "B1：営業", "B2：総務"}));
        QCOMPARE(s.bumon->currentText(), QStringLiteral("B1：営業"));
        QCOMPARE(items(s.buka), QStringList({"", "K1：一課", "K2：二課"}));
        QCOMPARE(s.buka->currentText(), QStringLiteral("K1：一課"));
        QCOMPARE(items(s.name), QStringList({"", kS1, kS3, kS4, kS9}));
        QCOMPARE(f.shainBng(), QStringLiteral("000003"));
        QCOMPARE(f.kyujitsuPtnCd.value(s.name->currentIndex()), QStringLiteral("P3"));

        // Choosing a department: its sections and employees.
        s.bumon->setCurrentIndex(GfncintGetComboIndex(s.bumon, "B2"));
        QCOMPARE(items(s.buka), QStringList({""}));
        QCOMPARE(items(s.name), QStringList({""}));
        // Choosing the blank department: the sections of the office's placeholder department
        // (none), all employees of the office.
        s.bumon->setCurrentIndex(0);
        QCOMPARE(f.bumonCd(), QString());
        QCOMPARE(items(s.name), QStringList({"", kS1, kS2, kS3, kS4, kS7, kS9}));
        // Choosing another office: its departments, no sections, its employees.
        s.jigyosho->setCurrentIndex(GfncintGetComboIndex(s.jigyosho, "J2"));
        QCOMPARE(items(s.bumon), QStringList({""}));
        QCOMPARE(s.buka->count(), 0);
        QCOMPARE(items(s.name), QStringList({"", kS6}));
        QCOMPARE(f.kyujitsuPtnCd, QStringList({"P1", "P6"}));

        // View scope "same department": office and department locked, section and employee free.
        GintKojinSansho = 2;
        f.lockByViewScope();
        QVERIFY(!s.jigyosho->isEnabled());
        QVERIFY(!s.bumon->isEnabled());
        QVERIFY(s.buka->isEnabled());
        QVERIFY(s.name->isEnabled());
    }

    // A month switch that keeps the date inside every version's validity chooses the same items
    // without reading them; a date past a valid-to date, a month past a leave's start, or a
    // write to the organisation reads them again.
    void keptItems_data() { TestDb::addKinds(); }
    void keptItems()
    {
        if (!open(true))
            return;
        FilterScreen s;
        OrganisationFilter f(&s.w);
        int statements = 0;
        CADO::statementObserver() = [&statements](const QString &, const QVariantList &) { ++statements; };
        const auto loadOn = [&](const char *date) {
            statements = 0;
            return f.load(QString::fromLatin1(date), "J1", "B1", "K1", "000001");
        };
        QCOMPARE(loadOn("2010/ 4/20"), -1);
        QVERIFY(statements > 0);
        QCOMPARE(items(s.buka), QStringList({"", "K1：一課", "K2：二課"}));
        QCOMPARE(items(s.name), QStringList({"", kS1, kS3, kS4, kS9}));
        // K2 and 000003 are valid to 20 April: the next day reads again.
        QCOMPARE(loadOn("2010/ 4/21"), -1);
        QVERIFY(statements > 0);
        QCOMPARE(items(s.buka), QStringList({"", "K1：一課"}));
        QCOMPARE(items(s.name), QStringList({"", kS1, kS4, kS9}));
        QCOMPARE(f.shainBng(), QStringLiteral("000001"));
        // Nothing starts or ends until the end of the month: the same items, nothing read.
        QCOMPARE(loadOn("2010/ 4/25"), -1);
        QCOMPARE(statements, 0);
        QCOMPARE(items(s.buka), QStringList({"", "K1：一課"}));
        QCOMPARE(f.shimeDate(), QStringLiteral("2010/ 4/25"));
        QCOMPARE(f.shainBng(), QStringLiteral("000001"));
        // A new section written meanwhile shows on the next switch.
        QVERIFY(SoshikiFixture::sect(*GobjCADO, "J1", "B1", "K3", "三課", "01", 1000, "2010/04/01",
                                     SoshikiFixture::kOpen, SoshikiFixture::kOpen));
        QCOMPARE(loadOn("2010/ 4/26"), -1);
        QVERIFY(statements > 0);
        QCOMPARE(items(s.buka), QStringList({"", "K1：一課", "K3：三課"}));
        // 000004's leave starts in April: May's employees leave him out.
        QCOMPARE(loadOn("2010/ 5/26"), -1);
        QVERIFY(statements > 0);
        QCOMPARE(items(s.name), QStringList({"", kS1, kS9}));
        CADO::statementObserver() = {};
    }

    // A failed read leaves the combo empty; the database class has told the user.
    void failedRead_data() { TestDb::addKinds(); }
    void failedRead()
    {
        if (!open(true))
            return;
        FilterScreen s;
        GsubSetJigyoshoCombo(s.jigyosho, QDate(2010, 4, 15));
        QVERIFY(GobjCADO->GfncblnExecute("drop table 事業所一覧", false));
        GsubSetJigyoshoCombo(s.jigyosho, QDate(2010, 4, 15));
        QCOMPARE(s.jigyosho->count(), 0);
        QCOMPARE(m_msgs->rec.shown.size(), size_t(1));
        m_msgs->rec.clear();
    }
};

QTEST_MAIN(TstCombos)
#include "tst_combos.moc"
