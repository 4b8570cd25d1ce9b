/*
 * Turns a partly typed postal code, a prefecture and a place into one like query, keeps the recent
 * place names and builds the map address of a hit. The history lives in the caller's list:
 * loadHistory fills it, record changes it, and nothing is stored until saveHistory writes it back
 * whole.
 */
#include "employees/postal.h"
#include "core/cado.h"
#include "core/resulttable.h"
#include "core/transaction.h"
#include <QRegularExpression>
#include <QUrl>

namespace Postal {

namespace {
const QString kKind = QStringLiteral("郵便番号住所");
// Limits the list in record and sets the number of rows in saveHistory, so both stay in step.
constexpr int kHistory = 5;
} // namespace

const QStringList &prefectures()
{
    static const QStringList p = QStringLiteral(
        "北海道 青森県 岩手県 宮城県 秋田県 山形県 福島県 東京都 神奈川県 埼玉県 千葉県 茨城県 栃木県 群馬県 山梨県 新潟県 "
        "長野県 富山県 石川県 福井県 愛知県 岐阜県 静岡県 三重県 大阪府 兵庫県 京都府 滋賀県 奈良県 和歌山県 鳥取県 島根県 "
        "岡山県 広島県 山口県 徳島県 香川県 愛媛県 高知県 福岡県 佐賀県 長崎県 熊本県 大分県 宮崎県 鹿児島県 沖縄県")
                                     .split(u' ');
    return p;
}

QList<Hit> search(CADO &db, const QString &code, const QString &prefecture, const QString &place)
{
    // Only the blanks and mask positions of the code, and "*" in the place, are wildcards: a
    // "%" or "_" typed is itself (escaped with "!").
    const auto literal = [](QString t) {
        // The escape sign must be doubled first. Done last, it would also double the "!" just
        // placed before "%", and "5%" would end as "5!!%".
        t.replace(u'!', QStringLiteral("!!"));
        t.replace(u'%', QStringLiteral("!%"));
        t.replace(u'_', QStringLiteral("!_"));
        return t;
    };
    // For example "123-4   " loses its hyphen, its blanks become "%%%", and the run shrinks to
    // one, giving "1234%".
    QString pattern = code;
    pattern.remove(u'-');
    pattern.replace(u'!', QStringLiteral("!!"));
    pattern.replace(u'%', QStringLiteral("!%"));
    pattern.replace(u' ', u'%');
    pattern.replace(u'_', u'%');
    // Runs of unfilled positions are one wildcard.
    pattern.replace(QRegularExpression(QStringLiteral("%+")), QStringLiteral("%"));
    if (pattern.isEmpty())
        pattern = QStringLiteral("%");
    QString sql = QStringLiteral("select * from 郵便番号 where 郵便番号 like ? escape '!'");
    QVariantList params{pattern};
    if (!prefecture.isEmpty()) {
        sql += QStringLiteral(" and 都道府県名 = ?");
        params << prefecture;
    }
    if (!place.isEmpty()) {
        QString p = literal(place);
        p.replace(u'*', u'%');
        // The three names are joined before comparing, so a place that runs from one name into the
        // next is found too.
        sql += QStringLiteral(" and (都道府県名 || 市区町村名 || 町域名) like ? escape '!'");
        params << QString(u'%' + p + u'%');
    }
    sql += QStringLiteral(" order by 郵便番号");
    ResultTable t;
    const int n = db.GfnclngGetData(sql, params, t);
    QList<Hit> hits;
    // n is negative after a failed query; the caller then gets an empty list, as with no hits.
    hits.reserve(qMax(n, 0));
    for (int r = 0; r < n; ++r) {
        const QString c = t.text(0, r);
        // "1234567" becomes "123-4567".
        hits.push_back({c.left(3) + u'-' + c.mid(3), t.text(1, r) + t.text(2, r) + t.text(3, r)});
    }
    return hits;
}

QStringList loadHistory(CADO &db)
{
    ResultTable t;
    QStringList h;
    const int n = db.GfnclngGetData(QStringLiteral("select * from 検索文字列 where 種別 = ? order by 順番"), {kKind}, t);
    for (int r = 0; r < n; ++r)
        h << t.text(2, r);
    return h;
}

bool record(QStringList &history, const QString &typed)
{
    // Only the newest entry is compared, so a name from further down is added at the top and its
    // older entry stays.
    if (typed.isEmpty() || (!history.isEmpty() && history.first() == typed))
        return false;
    history.prepend(typed);
    while (history.size() > kHistory)
        history.removeLast();
    return true;
}

bool saveHistory(CADO &db, const QStringList &history)
{
    Transaction tx(db);
    if (!tx.isOpen() || !db.GfncblnExecute(QStringLiteral("delete from 検索文字列 where 種別 = ?"), {kKind}, false))
        return false;
    // Five rows are written however short the list is: with two names, rows 3 to 5 get empty text.
    for (int i = 0; i < kHistory; ++i)
        if (!db.GfncblnExecute(QStringLiteral("insert into 検索文字列 values (?, ?, ?)"),
                               {kKind, i + 1, history.value(i, QStringLiteral(""))}, false))
            return false;
    return tx.commit();
}

QString mapUrl(const QString &base, const QString &hitCode)
{
    QString digits = hitCode;
    digits.remove(u'-');
    static const QRegularExpression seven(QStringLiteral("^[0-9]{7}$"));
    if (base.isEmpty() || !seven.match(digits).hasMatch())
        return {};
    return base + QString::fromLatin1(QUrl::toPercentEncoding(digits));
}

} // namespace Postal
