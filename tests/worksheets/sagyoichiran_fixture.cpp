#include "sagyoichiran_fixture.h"
#include "core/input.h"
#include "core/period.h"
#include "core/schema.h"
#include "core/session.h"

namespace SagyoFixture {

namespace {
QVariant openEnd() { return QDate(4712, 12, 31); }
} // namespace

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

void noJob(const QString &ki, const QString &j, const QString &b, const QString &k)
{
    job(ki, j, b, k, QString(), QStringLiteral("作業番号無し／有休・半有休"));
}

void monthRow(const QString &shain, const QString &nengetsudo, const QString &number, qint64 minutes, qint64 amount)
{
    const bool leave = number == QStringLiteral("有休・半有休");
    Schema::Row r(QStringLiteral("作業表月度別"));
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
    OrgFixture::rireki("E2", "10", "A", "a", "2000/01/01", "2010/06/30");
    OrgFixture::rireki("E2", "10", "B", "b", "2010/07/01");
    OrgFixture::rireki("E3", "10", "B", "b", "2010/10/01");

    job("20100", "10", "A", "a", "J1", "設計", 600, 10000);
    job("20100", "10", "B", "b", "J2", "保守", 0, 0, 600);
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

} // namespace SagyoFixture
