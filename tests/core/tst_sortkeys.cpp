#include "core/cado.h"
#include "core/session.h"
#include "core/sortkeys.h"
#include "support/testdb.h"
#include <QtTest>

namespace {

using SortKeys::Choice;

// The employee list's two slots: six keys, 所属 ascending then 社員番号 ascending for a row
// that holds none.
const QList<Choice> kDefaults{{0, 0}, {1, 0}};
constexpr int kKeys = 6;

QList<SortKeys::Columns> listColumns()
{
    return {SortKeys::columnsOf(QStringLiteral("社員一覧"), 1), SortKeys::columnsOf(QStringLiteral("社員一覧"), 2)};
}

QVariant none()
{
    return QVariant(QMetaType::fromType<int>());
}

} // namespace

Q_DECLARE_METATYPE(QList<SortKeys::Choice>)

class TstSortKeys : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDb::tempDir(); }
    void cleanup() { GobjCADO.reset(); }

    // What the user's row holds (key and direction of slot 1, then 2) and what the list shows.
    void storedChoiceAsTheListShowsIt_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariantList>("stored");
        QTest::addColumn<QList<Choice>>("shown");
        const struct {
            const char *name;
            QVariantList stored;
            QList<Choice> shown;
        } cases[] = {
            {"as stored", {3, 1, 2, 1}, {{3, 1}, {2, 1}}},
            {"nothing stored: the defaults", {none(), none(), none(), none()}, {{0, 0}, {1, 0}}},
            {"only the second slot stored", {none(), none(), 4, 1}, {{0, 0}, {4, 1}}},
            {"a key the list does not offer: the slot's default", {9, 1, 2, 1}, {{0, 0}, {2, 1}}},
            {"a key of none chosen: the slot's default", {-1, 1, 5, 0}, {{0, 0}, {5, 0}}},
            {"a direction other than 0 and 1 reads as 降順", {2, 2, 3, -1}, {{2, 1}, {3, 1}}},
        };
        for (const auto &c : cases)
            for (const char *kind : {"embedded", "server"})
                QTest::addRow("%s/%s", c.name, kind)
                    << int(qstrcmp(kind, "server") == 0 ? TestDb::Server : TestDb::Embedded) << c.stored << c.shown;
    }
    void storedChoiceAsTheListShowsIt()
    {
        QFETCH(QVariantList, stored);
        QFETCH(QList<Choice>, shown);
        TestDb::Handle h;
        if (!TestDb::openAsMasterUser(h, TestDb::currentKind()))
            return;
        QVERIFY(TestDb::insertSortRow(*h.db, stored));
        QList<Choice> c = kDefaults;
        bool ok = false;
        SortKeys::load(*h.db, QStringLiteral("01"), QStringLiteral("000001"), listColumns(), c, &ok);
        QVERIFY(ok);
        QCOMPARE(SortKeys::offered(c, kDefaults, kKeys), shown);
    }

    // A user without a row keeps the defaults; the write of both slots is one statement that
    // reaches only his row.
    void missingRowAndWrite_data() { TestDb::addKinds(); }
    void missingRowAndWrite()
    {
        TestDb::Handle h;
        if (!TestDb::openAsMasterUser(h, TestDb::currentKind()))
            return;
        QVERIFY(TestDb::insertSortRow(*h.db, {0, 0, 1, 0}));
        QList<Choice> c = kDefaults;
        bool ok = true;
        SortKeys::load(*h.db, QStringLiteral("01"), QStringLiteral("999999"), listColumns(), c, &ok);
        QVERIFY(!ok);
        QCOMPARE(c, kDefaults);
        QVERIFY(
            SortKeys::store(*h.db, QStringLiteral("01"), QStringLiteral("000001"), listColumns(), {{4, 1}, {3, 0}}));
        QCOMPARE(
            TestDb::rows(QStringLiteral("select 社員一覧表示順1, 社員一覧昇降区分1, 社員一覧表示順2, 社員一覧昇降区分2"
                                        " from 社員一覧 where 社員番号 = '000001'")),
            QStringList{"4|1|3|0"});
        // Column names go into the statement text: a pair 社員一覧 does not have is refused.
        QVERIFY(!SortKeys::store(*h.db, QStringLiteral("01"), QStringLiteral("000001"),
                                 {{QStringLiteral("名字"), QStringLiteral("名前")}}, {{1, 1}}));
        QCOMPARE(TestDb::rows(QStringLiteral("select 名字 from 社員一覧 where 社員番号 = '000001'")),
                 QStringList{"山田"});
    }
};

QTEST_GUILESS_MAIN(TstSortKeys)
#include "tst_sortkeys.moc"
