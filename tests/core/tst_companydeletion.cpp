/*
 * Fills the tables that have a 会社コード column, runs CompanyDeletion::run and counts the rows left.
 * The declared schema decides which tables are filled, while the database's own catalogue decides
 * which are counted, so the two lists check each other. keptByDesign gives the expected outcome
 * for a table, both in the comparison of the lists and in the counts after a deletion. The failure
 * test makes a late delete or the commit fail and expects each row to be there still.
 */
#include "core/companydeletion.h"
#include "core/schema.h"
#include "storage/failing.h"
#include "support/testdb.h"
#include <QtTest>

namespace {

// A row of every column's type, of the company.
bool rowOf(CADO &db, const Schema::Table &t, const QString &kaishaCd)
{
    Schema::Row r(t.name);
    for (const Schema::Column &c : t.columns) {
        switch (c.type) {
        case Schema::Type::Text: r.set(c.name, QStringLiteral("x")); break;
        case Schema::Type::Integer:
        case Schema::Type::Boolean: r.set(c.name, 1); break;
        case Schema::Type::Real: r.set(c.name, 1.5); break;
        case Schema::Type::Date: r.set(c.name, QDate(2010, 4, 1)); break;
        }
    }
    // Set after the loop, which has already put a filler value into this column; set earlier, the
    // code would be overwritten by "x" or 1.
    r.set(QStringLiteral("会社コード"), kaishaCd);
    return r.insert(db);
}

// The tables with a 会社コード column as the database itself lists them.
QStringList companyTables(CADO &db)
{
    ResultTable t;
    QStringList out;
    if (db.isEmbedded()) {
        const int n = db.GfnclngGetData(QStringLiteral("select name from sqlite_master where type = 'table'"), {}, t);
        for (int r = 0; r < n; ++r) {
            ResultTable cols;
            const QString name = t.text(0, r);
            const int m = db.GfnclngGetData(QStringLiteral("select name from pragma_table_info('%1')").arg(name), {}, cols);
            for (int c = 0; c < m; ++c)
                if (cols.text(0, c) == QStringLiteral("会社コード"))
                    out << name;
        }
    } else {
        // Only the current schema is read, so a table of the same name in another schema of the
        // server is not listed.
        const int n = db.GfnclngGetData(QStringLiteral("select table_name from information_schema.columns where column_name = '会社コード'"
                                                       " and table_schema = current_schema()"),
                                        {}, t);
        for (int r = 0; r < n; ++r)
            out << t.text(0, r);
    }
    out.sort();
    return out;
}

// A count that cannot be read gives -1. The tests expect 0 or 1, so a failed query never passes
// for an empty table.
int rowsOf(CADO &db, const QString &table, const QString &kaishaCd)
{
    ResultTable t;
    return db.GfnclngGetData(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where 会社コード = ?"), {kaishaCd}, t) > 0
               ? t.integer(0, 0)
               : -1;
}

// A table that is to outlive its company is entered here and must be absent from
// CompanyDeletion::tables(). The backup copies are matched by prefix, so whatever follows bkup in
// the name counts as kept.
bool keptByDesign(const QString &table)
{
    return table == QStringLiteral("顧客一覧") || table == QStringLiteral("排他制御") || table.startsWith(QStringLiteral("bkup"));
}

} // namespace

class TstCompanyDeletion : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScopedMessages> m_msg;

private slots:
    void initTestCase() { TestDb::tempDir(); }
    // Runs before each data row too, so the messages counted in a test are its own.
    void init() { m_msg = std::make_unique<ScopedMessages>(); }
    void cleanup() { m_msg.reset(); }

    // Every company table of the declarations is either cleared or kept on purpose.
    void everyTableDecided()
    {
        const QStringList cleared = CompanyDeletion::tables();
        for (const Schema::Table &t : Schema::tables()) {
            if (t.indexOf(QStringLiteral("会社コード")) < 0)
                continue;
            // With two bools, != is an exclusive or: a table both cleared and kept fails, and so
            // does one that is neither, such as a newly declared table nobody decided on.
            QVERIFY2(cleared.contains(t.name) != keptByDesign(t.name), qPrintable(t.name));
        }
        // These are named outright because the loop above sees only declared tables; one that
        // vanished from the declarations and the list together would go unnoticed there.
        for (const char *t : {"会社一覧", "社員一覧", "所属履歴", "勤務表日別", "作業一覧", "スケジュール登録", "有休取得一覧",
                              "バックアップ一覧", "検索出力項目", "前回勤務データ読込"})
            QVERIFY2(cleared.contains(QString::fromUtf8(t)), t);
        QCOMPARE(CompanyDeletion::question(QStringLiteral("1：山田商事")),
                 QStringLiteral("会社「1：山田商事 」を削除します。\rよろしいですか？"));
        QCOMPARE(CompanyDeletion::refusal(QStringLiteral("社員\r000002：鈴木　花子\r")),
                 QStringLiteral("社員\r000002：鈴木　花子\rがログインしているため、会社を削除できません。"));
    }

    void deletesTheCompany_data() { TestDb::addKinds(); }
    // With two companies, every table the database lists with 会社コード loses the rows of the
    // deleted one, except the customers, the backup copies and the exclusive-use rows.
    void deletesTheCompany()
    {
        TestDb::Handle h = TestDb::create(TestDb::currentKind());
        if (!h.db)
            return;
        // Company 0 is the neighbour that must survive. Each table gets one row per company, hence
        // the counts of 1 and 0 further down.
        for (const Schema::Table &t : Schema::tables())
            if (t.indexOf(QStringLiteral("会社コード")) >= 0)
                for (const char *k : {"0", "1"})
                    QVERIFY2(rowOf(*h.db, t, QString::fromUtf8(k)), qPrintable(t.name));
        const QStringList listed = companyTables(*h.db);
        // Without a lower bound, an empty or short list would let the loop below pass having
        // checked little or nothing.
        QVERIFY(listed.size() > 28);
        QVERIFY(CompanyDeletion::run(*h.db, QStringLiteral("1")));
        for (const QString &t : listed) {
            QCOMPARE(rowsOf(*h.db, t, QStringLiteral("0")), 1);
            QVERIFY2(rowsOf(*h.db, t, QStringLiteral("1")) == (keptByDesign(t) ? 1 : 0), qPrintable(t));
        }
    }

    void failureKeepsAll_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("atCommit");
        // Two kinds of database times two points of failure give four data rows.
        for (int k : {int(TestDb::Embedded), int(TestDb::Server)}) {
            const char *kind = k == TestDb::Embedded ? "embedded" : "server";
            QTest::addRow("last statement/%s", kind) << k << false;
            QTest::addRow("commit/%s", kind) << k << true;
        }
    }
    // A statement failing late, or the commit after every statement passed, leaves the whole
    // company; the database class reports it.
    void failureKeepsAll()
    {
        QFETCH(int, kind);
        QFETCH(bool, atCommit);
        TestDb::Handle h = TestDb::create(TestDb::Kind(kind));
        if (!h.db)
            return;
        for (const Schema::Table &t : Schema::tables())
            if (t.indexOf(QStringLiteral("会社コード")) >= 0)
                QVERIFY2(rowOf(*h.db, t, QStringLiteral("1")), qPrintable(t.name));
        // Refusing the delete on the last table of the list means that the deletes done before it
        // have to be undone as well.
        const QString last = CompanyDeletion::tables().last();
        if (atCommit)
            QVERIFY(Failing::atCommitIfDeleted(*h.db, QStringLiteral("社員一覧")));
        else
            QVERIFY(Failing::refuse(*h.db, last, QStringLiteral("delete")));
        QVERIFY(!CompanyDeletion::run(*h.db, QStringLiteral("1")));
        // Checked before the counting, since counts read inside a transaction still open would
        // show its state and not what was kept.
        QVERIFY(!h.db->inTransaction());
        for (const QString &t : companyTables(*h.db))
            QVERIFY2(rowsOf(*h.db, t, QStringLiteral("1")) == 1, qPrintable(t));
        QCOMPARE(m_msg->rec.shown.size(), size_t(1));
        QCOMPARE(m_msg->rec.lastTitle(), QStringLiteral("ｴﾗｰ"));
    }

};

QTEST_GUILESS_MAIN(TstCompanyDeletion)
#include "tst_companydeletion.moc"
