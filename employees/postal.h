#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class CADO;

// The postal-code search over 郵便番号 and its history of place names in 検索文字列 (kind
// "郵便番号住所", five entries, newest first, shared by every company).
namespace Postal {

struct Hit
{
    QString code;    // "123-4567"
    QString address; // 都道府県名 + 市区町村名 + 町域名
};

// The prefectures of the prefecture combo, after its empty item.
const QStringList &prefectures();

// code: the masked field's text ("123-    ", blanks where nothing is typed): blanks search as
// any run of characters. prefecture: equal when not empty. place: found anywhere in the full
// address, "*" standing for any run of characters. Ordered by code.
QList<Hit> search(CADO &db, const QString &code, const QString &prefecture, const QString &place);

// The history: load, record a typed place name (true when it changed), save it whole.
QStringList loadHistory(CADO &db);
bool record(QStringList &history, const QString &typed);
// Replaces the five rows in one transaction.
bool saveHistory(CADO &db, const QStringList &history);

// The map page for the hit's code: the setting's address with the seven digits appended,
// URL-encoded; empty when the code has not seven digits.
QString mapUrl(const QString &base, const QString &hitCode);

} // namespace Postal
