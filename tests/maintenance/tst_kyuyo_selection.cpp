/*
 * Checks the selection logic without screens: moving a block of items inside a list, and loading
 * and storing a user's arrangement in 検索出力項目. The move test works on plain lists, while the others
 * open a database of each kind, create the template company and copy its rows to the user. A
 * stored order is verified by loading it into a second object, so nothing held in memory can make
 * it pass. Storing runs inside a transaction that the caller opens and commits.
 */
#include "core/dbsetup.h"
#include "core/kyuyo_items.h"
#include "core/newcompany.h"
#include "core/session.h"
#include "core/transaction.h"
#include "maintenance/kyuyo_selection.h"
#include "support/testdb.h"
#include <QtTest>

namespace {

// The number is left at 0 because the move works on positions in the list.
QList<KyuyoItem> named(const QStringList &names)
{
    QList<KyuyoItem> out;
    for (const QString &n : names)
        out.push_back({n, 0});
    return out;
}

// Keeps the list's order, so comparing the result checks the arrangement too.
QStringList names(const QList<KyuyoItem> &list)
{
    QStringList out;
    for (const KyuyoItem &i : list)
        out << i.項目名称;
    return out;
}

} // namespace

class TstKyuyoSelection : public QObject
{
    Q_OBJECT
    TestDb::Handle m_h;
    // Made anew in init() for each data row, so an empty record means that this row showed no
    // message.
    std::unique_ptr<ScopedMessages> m_msg;

    // The template company with its item rows, and the user 000001 given his copy of them.
    bool open()
    {
        // The order matters: the user's rows are copied from the template company, which must
        // exist first, and both steps need the connection and the user number from the opening.
        QFETCH(int, kind);
        return TestDb::openAsMasterUser(m_h, TestDb::Kind(kind)) && DbSetup::insertTemplateCompany(*GobjCADO)
               && NewCompany::GsubInsertShainShoki(GstrShainBng);
    }

private slots:
    void initTestCase() { TestDb::tempDir(); }
    void init() { m_msg = std::make_unique<ScopedMessages>(); }
    void cleanup()
    {
        // The shared connection goes before the handle of its database, and the message recorder
        // outlasts both.
        GobjCADO.reset();
        m_h = {};
        m_msg.reset();
    }

    void move_data()
    {
        // Rows count from 0. The buttons are 0 for the top, 1 for one up, 2 for one down and 3 for
        // the bottom; blockAt is the row where the block starts afterwards.
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("blockAt");
        QTest::addRow("items 2-3 to the top") << 1 << 2 << 0 << "BCADE" << 0;
        QTest::addRow("the same block chosen upwards") << 2 << 1 << 0 << "BCADE" << 0;
        // C and D at rows 2-3 pass B, which drops below them: ABCDE becomes ACDBE and the block
        // starts at 1.
        QTest::addRow("one up") << 2 << 3 << 1 << "ACDBE" << 1;
        QTest::addRow("one down") << 1 << 2 << 2 << "ADBCE" << 2;
        // Two of five rows moved to the end start at 5 - 2 = 3.
        QTest::addRow("to the bottom") << 0 << 1 << 3 << "CDEAB" << 3;
        // A move with no room changes nothing and returns the block's present start, so the caller
        // can reselect it without a special case.
        QTest::addRow("first row cannot go up") << 0 << 1 << 1 << "ABCDE" << 0;
        QTest::addRow("last row cannot go down") << 3 << 4 << 2 << "ABCDE" << 3;
        QTest::addRow("all rows cannot move") << 0 << 4 << 0 << "ABCDE" << 0;
    }
    void move()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, button);
        QFETCH(QString, after);
        QFETCH(int, blockAt);
        QList<KyuyoItem> list = named({"A", "B", "C", "D", "E"});
        // The list is rearranged in place and the return value is the block's new first row, so
        // both have to be checked.
        QCOMPARE(KyuyoSelection::move(list, first, last, button), blockAt);
        QCOMPARE(names(list).join(QString()), after);
    }

    // The template rows: every month-row column in declared order, then the four derived items;
    // numbered from 1, none chosen. A new employee has them all.
    void templateRows_data() { TestDb::addKinds(); }
    void templateRows()
    {
        if (!open())
            return;
        const QStringList rows = TestDb::rows(QStringLiteral("select 項目名称, 出力区分, 表示順 from 検索出力項目 where 会社コード = ? and "
                                                             "社員番号 = ? order by 表示順"),
                                              {GstrKaishaCd, GstrShainBng});
        // 38 columns and 4 derived items make 42. The list index is one less than the stored
        // number: index 3 holds number 4, and index 38 is the first derived item, number 39.
        QCOMPARE(rows.size(), 42);
        QCOMPARE(rows.first(), QStringLiteral("会社コード|0|1"));
        QCOMPARE(rows.at(3), QStringLiteral("所定勤務合計|0|4"));
        QCOMPARE(rows.at(37), QStringLiteral("最終更新日時|0|38"));
        QCOMPARE(rows.mid(38), (QStringList{"遅刻早退回数|0|39", "遅刻早退時間合計|0|40", "振替代休日数|0|41", "（半）有休日数|0|42"}));
        // Running the set-up again doubles nothing.
        QVERIFY(DbSetup::insertTemplateCompany(*GobjCADO));
        // Counts the rows of the template company itself, which a second set-up would raise to 84
        // if it did not look for existing ones.
        QCOMPARE(TestDb::rows(QStringLiteral("select count(*) from 検索出力項目 where 会社コード = ?"), {NewCompany::kTemplate}),
                 QStringList{"42"});
    }

    // The arranged order is what the next opening reads; the others follow in catalogue order.
    void storedOrder_data() { TestDb::addKinds(); }
    void storedOrder()
    {
        if (!open())
            return;
        KyuyoSelection s;
        QVERIFY(s.load(*GobjCADO, GstrKaishaCd, GstrShainBng));
        QVERIFY(s.chosen().isEmpty());
        QList<KyuyoItem> list;
        // Built with 勤務時間合計 first, which is not catalogue order, so a store that merely marked the
        // items as chosen would be noticed.
        for (const char *n : {"勤務時間合計", "社員番号", "（半）有休日数"})
            list.push_back(s.item(QString::fromUtf8(n)));
        KyuyoSelection::move(list, 1, 1, 0); // 社員番号 to the top
        {
            // The block ends the transaction before the second object loads, so that one reads
            // committed rows.
            Transaction tx(*GobjCADO);
            QVERIFY(s.save(*GobjCADO, GstrKaishaCd, GstrShainBng, list));
            QVERIFY(tx.commit());
        }
        KyuyoSelection again;
        QVERIFY(again.load(*GobjCADO, GstrKaishaCd, GstrShainBng));
        QCOMPARE(names(again.chosen()), (QStringList{"社員番号", "勤務時間合計", "（半）有休日数"}));
        const QStringList rest = again.unchosen(again.chosen());
        // 42 - 3 = 39 items are left. 社員番号, second in the catalogue, is missing between 会社コード and
        // 年月度, and 振替代休日数 comes last because the item after it is chosen.
        QCOMPARE(rest.size(), 39);
        QCOMPARE(rest.mid(0, 3), (QStringList{"会社コード", "年月度", "所定勤務合計"}));
        QCOMPARE(rest.last(), QStringLiteral("振替代休日数"));
        // A user's rows only: the template keeps its numbers.
        QCOMPARE(TestDb::rows(QStringLiteral("select 表示順 from 検索出力項目 where 会社コード = ? and 項目名称 = ?"),
                              {NewCompany::kTemplate, QStringLiteral("社員番号")}),
                 QStringList{"2"});
    }

    // A store whose statements fail says nothing itself: the caller decides.
    void failedStore_data() { TestDb::addKinds(); }
    void failedStore()
    {
        if (!open())
            return;
        KyuyoSelection s;
        QVERIFY(s.load(*GobjCADO, GstrKaishaCd, GstrShainBng));
        // Dropped only after the load, so that the store is the step that fails.
        QVERIFY(GobjCADO->GfncblnExecute(QStringLiteral("drop table 検索出力項目"), false));
        bool stored = true;
        {
            // Silent keeps the transaction from reporting the failure. When save() returns false
            // the commit is skipped, and leaving the block ends the transaction without one.
            Transaction tx(*GobjCADO, Transaction::Failures::Silent);
            stored = s.save(*GobjCADO, GstrKaishaCd, GstrShainBng, {s.item(QStringLiteral("社員番号"))}) && tx.commit();
        }
        QVERIFY(!stored);
        QVERIFY(m_msg->rec.shown.empty());
    }
};

// No widget is made here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstKyuyoSelection)
#include "tst_kyuyo_selection.moc"
