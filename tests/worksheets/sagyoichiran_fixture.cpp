/*
 * Fills the open database with job, work-sheet and affiliation rows for the job list tests, all
 * under company 01. Single rows go through Schema::Row, which the small hand-made case builds on;
 * the large case multiplies helper tables inside the database instead. Everything writes through
 * the session's GobjCADO, so a case must be open first. A failed insert is reported with
 * QTest::qFail, which marks the test failed but does not stop the fixture, so later statements
 * still run.
 */
#include "sagyoichiran_fixture.h"
#include "core/input.h"
#include "core/period.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/transaction.h"

namespace SagyoFixture {

namespace {
// Stands for "no end yet" in both completion dates of a job.
QVariant openEnd() { return QDate(4712, 12, 31); }
void execQuiet(const QString &sql)
{
    if (!GobjCADO->GfncblnExecute(sql, true))
        QTest::qFail(qPrintable(GobjCADO->lastErrorText()), __FILE__, __LINE__);
}
} // namespace

// Only the first two months of the half carry a plan, and only the first a budget. J2 with plan1 0
// and plan2 600 gets 予定時間1 = 0, 予定時間2 = 600 and a 当期予定時間 of 600, so the total agrees with the
// months.
void job(const QString &ki, const QString &j, const QString &b, const QString &k, const QString &number,
         const QString &name, qint64 plan1, double budget1, qint64 plan2)
{
    Schema::Row r(QStringLiteral("作業一覧"));
    r("会社コード", "01")("年度期", ki)("事業所コード", j)("部門コード", b)("部課コード", k)("作業番号", number)
        ("作業名称", name)("作業名称ｶﾅ", "")("作業責任者", "")("顧客コード", "")("受注金額", 0)("当期予定人月", 0)
        ("当期予定時間", double(plan1 + plan2))("工数表示区分", 1)("作業開始日", QDate(2010, 4, 1))
        ("完了予定日", openEnd())("作業完了日", openEnd());
    for (int m = 1; m <= 6; ++m) {
        r(QStringLiteral("予定時間%1").arg(m), m == 1 ? plan1 : m == 2 ? plan2 : 0);
        r(QStringLiteral("予算金額%1").arg(m), m == 1 ? budget1 : 0.0);
    }
    if (!r.insert(*GobjCADO, true))
        QTest::qFail("job insert failed", __FILE__, __LINE__);
}

// A no-job row is an ordinary job row whose number is empty, one per section and half.
void noJob(const QString &ki, const QString &j, const QString &b, const QString &k)
{
    job(ki, j, b, k, QString(), QStringLiteral("作業番号無し／有休・半有休"));
}

void monthRow(const QString &shain, const QString &nengetsudo, const QString &number, qint64 minutes, qint64 amount)
{
    const bool leave = number == QStringLiteral("有休・半有休");
    Schema::Row r(QStringLiteral("作業表月度別"));
    // The counter runs on across calls and tests, so two rows of one employee and month never
    // share an index. Leave rows are the exception with a fixed -1, the index thousandEmployees
    // gives them too.
    static int idx = 0;
    r("会社コード", "01")("社員番号", shain)("年度期", GfncstrGetNendoKi(nengetsudo))("年月度", nengetsudo)
        ("作業IDX", leave ? -1 : ++idx)("作業番号", number)("工程コード", "")("実績時間合計", minutes)
        ("実績金額合計", amount)("未承認日数", 0);
    if (!r.insert(*GobjCADO, true))
        QTest::qFail("month row insert failed", __FILE__, __LINE__);
}

void dayRow(const QString &shain, const QString &nengetsudo, int dayIdx, const QString &number, qint64 minutes)
{
    Schema::Row r(QStringLiteral("作業表日別"));
    // dayIdx counts from 0 while 日 holds the day from 1: index 0 is stored as day 1.
    r("会社コード", "01")("社員番号", shain)("年度期", GfncstrGetNendoKi(nengetsudo))("年月度", nengetsudo)("週", 1)
        ("日IDX", dayIdx)("日", GfncstrSpace2(dayIdx + 1))("承認未承認フラグ", 0)("曜日", "月")("作業IDX", 0)
        ("作業番号", number)("工程コード", "")("実績時間", minutes)("実績金額", minutes * 10);
    if (!r.insert(*GobjCADO, true))
        QTest::qFail("day row insert failed", __FILE__, __LINE__);
}

void threeEmployees()
{
    OrgFixture::office("10", "本社", "ﾎﾝｼｬ", "2000/01/01");
    OrgFixture::dept("10", "", "", "2000/01/01");
    OrgFixture::dept("10", "A", "営業部", "2000/01/01");
    OrgFixture::dept("10", "B", "総務部", "2000/01/01");
    OrgFixture::section("10", "A", "a", "2000/01/01");
    OrgFixture::section("10", "B", "b", "2000/01/01");
    OrgFixture::rireki("E1", "10", "A", "a", "2000/01/01");
    // E2 changes section inside the first half, so its May rows belong to A/a and its July rows to
    // B/b.
    OrgFixture::rireki("E2", "10", "A", "a", "2000/01/01", "2010/06/30");
    OrgFixture::rireki("E2", "10", "B", "b", "2010/07/01");
    OrgFixture::rireki("E3", "10", "B", "b", "2010/10/01");

    job("20100", "10", "A", "a", "J1", "設計", 600, 10000);
    job("20100", "10", "B", "b", "J2", "保守", 0, 0, 600);
    // The same number in the second half is a separate job with its own name; bookings from 201010
    // on belong to this one.
    job("20101", "10", "A", "a", "J1", "設計二期");
    noJob("20100", "10", "A", "a");
    noJob("20100", "10", "B", "b");
    noJob("20101", "10", "A", "a");

    const QString leave = QStringLiteral("有休・半有休");
    monthRow("E1", "2010 4", "J1", 120, 2000);
    monthRow("E1", "2010 4", leave, 480, 8000);
    monthRow("E1", "2010 4", "", 60, 1000);
    monthRow("E1", "2010 6", "J9", 50, 800); // no such job
    monthRow("E2", "2010 5", "J2", 90, 1500);
    monthRow("E2", "2010 5", leave, 240, 4000);
    monthRow("E2", "2010 7", "J1", 45, 750);
    monthRow("E2", "2010 7", leave, 30, 500);
    monthRow("E3", "2010 5", "J1", 100, 1600); // no affiliation on 2010/05/20
    monthRow("E3", "201010", "J1", 200, 3000);
    monthRow("E1", "201011", "J1", 30, 500);
}

void thousandEmployees(int employees)
{
    // The helper tables below are created through this same connection.
    GobjCADO->allowCreate = true;
    for (const char *t : {"create table tmp_e (社員番号 varchar(10), 番号 integer)", "create table tmp_m (年月度 varchar(6), 年度期 varchar(5))",
                          "create table tmp_r (作業IDX integer, 作業番号 varchar(20))", "create table tmp_d (日IDX integer)"})
        execQuiet(QString::fromUtf8(t));
    {
        // One transaction for all employees spares a commit per row.
        Transaction tx(*GobjCADO);
        for (int e = 0; e < employees; ++e)
            OrgFixture::exec(QStringLiteral("insert into tmp_e values (?, ?)"), {QStringLiteral("S%1").arg(e, 4, 10, QLatin1Char('0')), e});
        if (!tx.commit())
            QTest::qFail("employee numbers not stored", __FILE__, __LINE__);
    }
    const QVariant start = CADO::dateParam(QStringLiteral("2000/01/01")), open = CADO::dateParam(QStringLiteral("4712/12/31"));
    // The last digit of the number picks the section: employee 37 goes to s7, so the ten sections
    // are equally large.
    OrgFixture::exec(QStringLiteral("insert into 所属履歴 (会社コード, 社員番号, 事業所コード, 部門コード, 部課コード,"
                                    " 本社支店コード, 履歴開始日, 履歴終了日, 履歴有効日) select '01', 社員番号, '10', 'A',"
                                    " 's' || (番号 % 10), '01', ?, ?, ? from tmp_e"),
                     {start, open, open});
    for (int y = 2001; y <= 2010; ++y)
        for (int i = 0; i < 12; ++i) {
            // i counts from April: i = 0 gives month 4 of year y, i = 9 gives month 1 of y + 1.
            // One-digit months are padded with a blank, as in "2010 4". The first six months get
            // half 0, the rest half 1.
            const int month = (i + 3) % 12 + 1, year = i < 9 ? y : y + 1;
            const QString key = QString::number(year) + (month < 10 ? QStringLiteral(" ") : QString()) + QString::number(month);
            OrgFixture::exec(QStringLiteral("insert into tmp_m values (?, ?)"), {key, QString(QString::number(y) + (i < 6 ? u'0' : u'1'))});
        }
    // Gives J01, J07, J13 and J19; with the leave row that makes five rows per employee and month,
    // or 1,000 x 120 x 5 = 600,000.
    for (int r = 0; r < 4; ++r)
        OrgFixture::exec(QStringLiteral("insert into tmp_r values (?, ?)"), {r, QStringLiteral("J%1").arg(r * 6 + 1, 2, 10, QLatin1Char('0'))});
    OrgFixture::exec(QStringLiteral("insert into tmp_r values (-1, '有休・半有休')"));
    // The values go in by position, so their order must follow the table's columns.
    execQuiet(QStringLiteral("insert into 作業表月度別 select '01', e.社員番号, m.年度期, m.年月度, r.作業IDX, r.作業番号, '', 60, 600, 0"
                        " from tmp_e e cross join tmp_m m cross join tmp_r r"));
    // A year of day rows: ten jobs on twenty days of each month.
    execQuiet(QStringLiteral("delete from tmp_r"));
    for (int r = 0; r < 10; ++r)
        OrgFixture::exec(QStringLiteral("insert into tmp_r values (?, ?)"), {r, QStringLiteral("J%1").arg(r + 1, 2, 10, QLatin1Char('0'))});
    for (int d = 0; d < 20; ++d)
        OrgFixture::exec(QStringLiteral("insert into tmp_d values (?)"), {d});
    // 1,000 employees x 12 months x 10 jobs x 20 days = 2,400,000 rows; the limit on 番号 keeps that
    // count when more employees are asked for.
    execQuiet(QStringLiteral("insert into 作業表日別 select '01', e.社員番号, m.年度期, m.年月度, 1, d.日IDX, '', 0, '月', r.作業IDX,"
                        " r.作業番号, '', 30, 300 from tmp_e e cross join tmp_m m cross join tmp_r r cross join tmp_d d"
                        " where m.年度期 in ('20100', '20101') and e.番号 < 1000"));
    // These are ordinary tables, not temporary ones, so they would stay in the database.
    for (const char *t : {"tmp_e", "tmp_m", "tmp_r", "tmp_d"})
        execQuiet(QStringLiteral("drop table ") + QString::fromUtf8(t));
    // 25 jobs in each of the two halves, and the no-job rows of the ten sections.
    for (const char *ki : {"20100", "20101"}) {
        // Jobs above J10 have no day rows: J19 is booked in month rows only, J25 in neither table.
        // With the ten no-job rows each half has 35 rows, 70 in all.
        for (int j = 1; j <= 25; ++j)
            SagyoFixture::job(QString::fromUtf8(ki), QStringLiteral("10"), QStringLiteral("A"), QStringLiteral("s%1").arg(j % 10),
                              QStringLiteral("J%1").arg(j, 2, 10, QLatin1Char('0')), QStringLiteral("作業"), 6000, 60000);
        for (int s = 0; s < 10; ++s)
            SagyoFixture::noJob(QString::fromUtf8(ki), QStringLiteral("10"), QStringLiteral("A"), QStringLiteral("s%1").arg(s));
    }
    // Gives the server's planner statistics on the freshly loaded tables, without which it could
    // choose its plans from outdated row counts.
    if (!GobjCADO->isEmbedded())
        execQuiet(QStringLiteral("analyze"));
}

} // namespace SagyoFixture
