#pragma once
#include "core/cado.h"
#include <QDate>
#include <QString>

// Company "01" of a test database, logged in on 2010/04/15 (Clock fixed by the tests):
//   000001 山田 太郎  the representative; rights R0 (scopes 0) — full rights all the same; "pw1"
//   000002 鈴木 花子  rights R0, closing day 20                                              "pw2"
//   000003 佐藤 一郎  affiliation ended 2010/03/31 (retired); empty password
//   000004 高橋 次郎  affiliation starts 2010/05/01 (not yet joined)                          "pw4"
//   000005 田中 三郎  rights R2: view scope 2, update scope 1                                 "pw5"
//   000006 伊藤 四郎  no password at all (null)
// All but 000003 and 000004 belong to office "10", department "20", section "30".
namespace Fixture {

inline const QDate kToday(2010, 4, 15);

void company(CADO &db);
// A second company "02" with its representative 000001 ("pw1").
void secondCompany(CADO &db);
// Exclusive-use rows: one of 000001 in 01 (left behind), one of 000002 in 01, one of 000001 in 02.
void leftoverRows(CADO &db);
int count(CADO &db, const QString &sql, const QVariantList &params = {});

} // namespace Fixture
