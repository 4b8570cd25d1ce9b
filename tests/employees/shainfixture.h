#pragma once
#include "core/cado.h"
#include "support/testdb.h"
#include <QString>

// Company "01" (closing day 20) on the list date 2010/04/20 (month key "2010 4"):
//   office 10 本社 / department 20 営業部 / section 30 一課, all open;
//   office 11 旧支店, ended 2010/03/31; the placeholders with empty codes.
//   000001 山田 太郎  ﾔﾏﾀﾞ ﾀﾛｳ  male,    joined 2000/04/01, in 10/20/30
//   000002 鈴木 花子  ｽｽﾞｷ ﾊﾅｺ  female,  joined 2005/04/01, in 10/20/30
//   000003 佐藤 一郎  ｻﾄｳ ｲﾁﾛｳ  male,    joined 2001/04/01, affiliation and leaving 2010/03/31
//   000004 高橋 次郎  ﾀｶﾊｼ ｼﾞﾛｳ male,    joined 2010/05/01 (after the list date)
//   000005 田中 三郎  ﾀﾅｶ ｻﾌﾞﾛｳ male,    joined 2003/04/01, affiliated to the company only ('' '' '')
//   000006 伊藤 四子  ｲﾄｳ ｼｺ    性別 2,  joined 2004/04/01, in office 11 (no longer in force)
namespace ShainFixture {

void exec(CADO &db, const QString &sql, const QVariantList &params = {});
int count(CADO &db, const QString &sql, const QVariantList &params = {});
void company(CADO &db);
void employee(CADO &db, const QString &bng, const QString &myoji, const QString &namae, const QString &kana1,
              const QString &kana2, int sex, const QString &joined, const QString &left = QString());
void affiliation(CADO &db, const QString &bng, const QString &j, const QString &b, const QString &k,
                 const QString &start, const QString &end = QStringLiteral("4712/12/31"));

// One row of the employee in a table: the key columns given a value, 会社コード and the employee
// column set.
void ownRow(CADO &db, const QString &table, const QString &kaishaCd, const QString &shainBng,
            const QString &column = QStringLiteral("社員番号"), const QString &variant = QStringLiteral("1"));

// Logs in 000001 of company 01 with the given scopes.
void session(CADO &db, int viewScope = 4, int updateScope = 4);

} // namespace ShainFixture
