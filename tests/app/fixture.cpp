/*
 * Fills a test database with fixed companies, employees and exclusive-use rows through a
 * connection the caller has opened. A company row goes in before its rights and employees, and an
 * employee becomes a master row plus one affiliation row whose dates bound his employment. A
 * failed statement is recorded in the running test and not returned, so a caller has to look at
 * the test's state to notice it.
 */
#include "fixture.h"
#include "core/newcompany.h"
#include "core/password.h"
#include "core/schema.h"
#include <QHash>
#include <QTest>

namespace Fixture {
namespace {

// qFail only records the failure and does not leave the function, so the statements after a failed
// one still run.
void exec(CADO &db, const QString &sql, const QVariantList &params = {})
{
    if (!db.GfncblnExecute(sql, params, false))
        QTest::qFail(qPrintable(db.lastErrorText()), __FILE__, __LINE__);
}

void employee(CADO &db, const QString &kaisha, const QString &no, const QString &sei, const QString &mei, int shimebi,
              const QString &kengen, const QVariant &password, const QDate &from, const QDate &to)
{
    // A null QVariant as password is bound as null, which is how 000006 comes to have no password.
    exec(db,
         "insert into 社員一覧 (会社コード, 社員番号, 名字, 名前, 締日, 休日パターンコード, 権限コード, パスワード, 時間間隔,"
         " 一括出勤時刻, 一括退勤時刻, 勤務表履歴期間, 休出振出一覧期間, 作業表履歴期間)"
         " values (?, ?, ?, ?, ?, 'P1', ?, ?, 10, '08:30', '17:30', ' 6', ' 2', ' 6')",
         {kaisha, no, sei, mei, shimebi, kengen, password});
    if (!Schema::Row("所属履歴")("会社コード", kaisha)("社員番号", no)("事業所コード", "10")("部門コード", "20")(
             "部課コード", "30")("本社支店コード", "01")("履歴開始日", from)("履歴終了日", to)("履歴有効日", to)(
             "休職開始年月度", "471212")("休職開始日", QDate(4712, 12, 31))
             .insert(db))
        QTest::qFail(qPrintable(db.lastErrorText()), __FILE__, __LINE__);
}

// Hashing is slow on purpose; the fixture hashes each password once per run.
QString hashed(const char *clear)
{
    // Accounts with the same clear text share one stored value within a run, as 000001 of 01 and
    // of 02 do with "pw1".
    static QHash<QString, QString> cache;
    const QString c = QString::fromUtf8(clear);
    if (!cache.contains(c))
        cache.insert(c, hashPassword(c));
    return cache.value(c);
}

} // namespace

void company(CADO &db)
{
    const QDate open(4712, 12, 31);
    QVERIFY(NewCompany::insertCompanyRow(db, "01", "山田商事", "ﾔﾏﾀﾞｼｮｳｼﾞ", "000001"));
    exec(db, "insert into 権限一覧 values ('01', 'R0', '一般', 0, 0, False, True)");
    exec(db, "insert into 権限一覧 values ('01', 'R2', '課長', 1, 2, True, True)");
    employee(db, "01", "000001", "山田", "太郎", 31, "R0", hashed("pw1"), QDate(2000, 4, 1), open);
    employee(db, "01", "000002", "鈴木", "花子", 20, "R0", hashed("pw2"), QDate(2000, 4, 1), open);
    employee(db, "01", "000003", "佐藤", "一郎", 31, "R0", hashed("pw3"), QDate(2000, 4, 1), QDate(2010, 3, 31));
    employee(db, "01", "000004", "高橋", "次郎", 31, "R0", hashed("pw4"), QDate(2010, 5, 1), open);
    employee(db, "01", "000005", "田中", "三郎", 31, "R2", hashed("pw5"), QDate(2000, 4, 1), open);
    employee(db, "01", "000006", "伊藤", "四郎", 31, "R0", QVariant(), QDate(2000, 4, 1), open);
}

void secondCompany(CADO &db)
{
    QVERIFY(NewCompany::insertCompanyRow(db, "02", "鈴木工業", "ｽｽﾞｷｺｳｷﾞｮｳ", "000001"));
    employee(db, "02", "000001", "山田", "太郎", 31, "R0", hashed("pw1"), QDate(2000, 4, 1),
             QDate(4712, 12, 31));
}

void leftoverRows(CADO &db)
{
    exec(db, "insert into 排他制御 values ('01', 'メインメニュー', '000001', '000001', '山田　太郎')");
    // The key joins employee number, year and blank-padded month: 000002, 2010 and " 4" give
    // "0000022010 4".
    exec(db, "insert into 排他制御 values ('01', '勤務表', '0000022010 4', '000002', '鈴木　花子')");
    exec(db, "insert into 排他制御 values ('02', 'メインメニュー', '000001', '000001', '山田　太郎')");
}

int count(CADO &db, const QString &sql, const QVariantList &params)
{
    ResultTable t;
    // A failed query and one without rows both give -1, which keeps them apart from a real count
    // of 0.
    return db.GfnclngGetData(sql, params, t) > 0 ? t.integer(0, 0) : -1;
}

} // namespace Fixture
