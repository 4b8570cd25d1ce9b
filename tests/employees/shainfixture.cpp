/*
 * Fills a test database with one small company and logs its first employee in by setting the
 * session globals. The helpers unit, employee and affiliation each write one row through
 * Schema::Row, and company combines them into the data set described in the header. ownRow adds a
 * row for an employee to a table named by the caller, reading the columns it must fill from the
 * schema. A failed insert or statement marks the running test as failed but does not stop it, so
 * the calls after it are still carried out.
 */
#include "shainfixture.h"
#include "core/schema.h"
#include "core/session.h"
#include <QDate>
#include <QTest>

namespace ShainFixture {

void exec(CADO &db, const QString &sql, const QVariantList &params)
{
    if (!db.GfncblnExecute(sql, params, true))
        QTest::qFail(qPrintable(sql + QStringLiteral(": ") + db.lastErrorText()), __FILE__, __LINE__);
}

// Returns the first column of the first row. When the query fails or yields no row the result is
// -1, which keeps it apart from a real count of 0.
int count(CADO &db, const QString &sql, const QVariantList &params)
{
    ResultTable t;
    return db.GfnclngGetData(sql, params, t) > 0 ? t.integer(0, 0) : -1;
}

static QVariant date(const QString &text) { return CADO::dateParam(text); }

// Writes one office, department or section. The codes are matched to the columns by position, so
// {"10", "20"} sets 事業所コード to 10 and 部門コード to 20. The list must have as many codes as the table
// has levels, three at most. The end date goes into both 設置終了日 and 設置有効日.
static void unit(CADO &db, const QString &table, const QStringList &codes, const QString &name, const QString &end)
{
    static const QStringList codeColumns{QStringLiteral("事業所コード"), QStringLiteral("部門コード"), QStringLiteral("部課コード")};
    Schema::Row r(table);
    r("会社コード", "01");
    for (int i = 0; i < codes.size(); ++i)
        r(codeColumns.at(i), codes.at(i));
    const QString shortName = table == QStringLiteral("事業所一覧") ? QStringLiteral("事業所略称")
                              : table == QStringLiteral("部門一覧") ? QStringLiteral("部門略称")
                                                                    : QStringLiteral("部課略称");
    r(shortName, name)("設置開始日", date("1900/01/01"))("設置終了日", date(end))("設置有効日", date(end));
    if (table == QStringLiteral("部課一覧"))
        r("本社支店コード", "")("標準単価", 0);
    if (!r.insert(db, true))
        QTest::qFail(qPrintable(table + db.lastErrorText()), __FILE__, __LINE__);
}

// An empty leaving date means still employed: 退職年月日 becomes 4712/12/31 and 退職理由 -1. With a date
// given, the reason is 0. The extension is "1" and the last two digits of the number, so 000003
// gets "103".
void employee(CADO &db, const QString &bng, const QString &myoji, const QString &namae, const QString &kana1,
              const QString &kana2, int sex, const QString &joined, const QString &left)
{
    Schema::Row r(QStringLiteral("社員一覧"));
    r("会社コード", "01")("社員番号", bng)("名字", myoji)("名前", namae)("名字ｶﾅ", kana1)("名前ｶﾅ", kana2)("写真", "")
        ("生年月日", date("1980/01/01"))("入社年月日", date(joined))
        ("退職年月日", date(left.isEmpty() ? QStringLiteral("4712/12/31") : left))("性別", sex)("締日", 20)("退職理由", left.isEmpty() ? -1 : 0)
        ("内線番号", QString("1" + bng.right(2)))("社員一覧表示順1", 0)("社員一覧昇降区分1", 0)("社員一覧表示順2", 1)
        ("社員一覧昇降区分2", 0)("パスワード", "");
    if (!r.insert(db, true))
        QTest::qFail(qPrintable(db.lastErrorText()), __FILE__, __LINE__);
}

// The end date fills both 履歴終了日 and 履歴有効日. The leave of absence starts at the far end 4712/12, so
// nobody counts as being on leave.
void affiliation(CADO &db, const QString &bng, const QString &j, const QString &b, const QString &k,
                 const QString &start, const QString &end)
{
    Schema::Row r(QStringLiteral("所属履歴"));
    r("会社コード", "01")("社員番号", bng)("事業所コード", j)("部門コード", b)("部課コード", k)("本社支店コード", "")
        ("履歴開始日", date(start))("履歴終了日", date(end))("履歴有効日", date(end))("休職開始年月度", "471212")
        ("休職開始日", date("4712/12/31"));
    if (!r.insert(db, true))
        QTest::qFail(qPrintable(db.lastErrorText()), __FILE__, __LINE__);
}

void company(CADO &db)
{
    exec(db, QStringLiteral("insert into 会社一覧 (会社コード, 会社名称, 代表者, 締日) values ('01', 'テスト', '000001', 20)"));
    const QString open = QStringLiteral("4712/12/31"), ended = QStringLiteral("2010/03/31");
    // The rows with empty codes let an affiliation that stops at a higher level find a partner in
    // all three tables. Employee 000006, for example, sits in office 11 with no department or
    // section and matches {"11"}, {"11", ""} and {"11", "", ""}.
    unit(db, QStringLiteral("事業所一覧"), {""}, "", open);
    unit(db, QStringLiteral("事業所一覧"), {"10"}, QStringLiteral("本社"), open);
    unit(db, QStringLiteral("事業所一覧"), {"11"}, QStringLiteral("旧支店"), ended);
    unit(db, QStringLiteral("部門一覧"), {"", ""}, "", open);
    unit(db, QStringLiteral("部門一覧"), {"10", ""}, "", open);
    unit(db, QStringLiteral("部門一覧"), {"10", "20"}, QStringLiteral("営業部"), open);
    unit(db, QStringLiteral("部門一覧"), {"11", ""}, "", ended);
    unit(db, QStringLiteral("部課一覧"), {"", "", ""}, "", open);
    unit(db, QStringLiteral("部課一覧"), {"10", "", ""}, "", open);
    unit(db, QStringLiteral("部課一覧"), {"10", "20", ""}, "", open);
    unit(db, QStringLiteral("部課一覧"), {"10", "20", "30"}, QStringLiteral("一課"), open);
    unit(db, QStringLiteral("部課一覧"), {"11", "", ""}, "", ended);

    employee(db, "000001", "山田", "太郎", "ﾔﾏﾀﾞ", "ﾀﾛｳ", 0, "2000/04/01");
    affiliation(db, "000001", "10", "20", "30", "2000/04/01");
    employee(db, "000002", "鈴木", "花子", "ｽｽﾞｷ", "ﾊﾅｺ", 1, "2005/04/01");
    affiliation(db, "000002", "10", "20", "30", "2005/04/01");
    employee(db, "000003", "佐藤", "一郎", "ｻﾄｳ", "ｲﾁﾛｳ", 0, "2001/04/01", "2010/03/31");
    affiliation(db, "000003", "10", "20", "30", "2001/04/01", "2010/03/31");
    employee(db, "000004", "高橋", "次郎", "ﾀｶﾊｼ", "ｼﾞﾛｳ", 0, "2010/05/01");
    affiliation(db, "000004", "10", "20", "30", "2010/05/01");
    employee(db, "000005", "田中", "三郎", "ﾀﾅｶ", "ｻﾌﾞﾛｳ", 0, "2003/04/01");
    affiliation(db, "000005", "", "", "", "2003/04/01");
    // The affiliation itself stays open here. It is office 11 that ended on 2010/03/31, unlike
    // 000003, whose own affiliation ended.
    employee(db, "000006", "伊藤", "四子", "ｲﾄｳ", "ｼｺ", 2, "2004/04/01");
    affiliation(db, "000006", "11", "", "", "2004/04/01");
}

void ownRow(CADO &db, const QString &table, const QString &kaishaCd, const QString &shainBng, const QString &column,
            const QString &variant)
{
    const Schema::Table *t = Schema::find(table);
    if (!t) {
        QTest::qFail(qPrintable(table), __FILE__, __LINE__);
        return;
    }
    Schema::Row r(table);
    for (const Schema::Column &c : t->columns) {
        // Columns outside the key are left unset, apart from 画面 and キーコード, which get a value
        // wherever they occur.
        if (!t->key.contains(c.name) && c.name != QStringLiteral("画面") && c.name != QStringLiteral("キーコード"))
            continue;
        // The variant is turned into the column's type: "1" becomes the number 1, the date
        // 2010/04/01 or the text "1". For a table with a date in its key it must therefore be a
        // day from 1 to 30. A second call with another variant gives the same employee a further
        // row where the key has other columns.
        switch (c.type) {
        case Schema::Type::Integer: r(c.name, variant.toInt()); break;
        case Schema::Type::Date: r(c.name, QDate(2010, 4, variant.toInt())); break;
        default: r(c.name, variant); break;
        }
    }
    // Set after the loop, which may already have put the variant into these two columns.
    r("会社コード", kaishaCd)(column, shainBng);
    if (!r.insert(db, true))
        QTest::qFail(qPrintable(table + QStringLiteral(": ") + db.lastErrorText()), __FILE__, __LINE__);
}

// Touches only globals, not the database, and they keep their values until something sets them
// again. The unit codes 10/20/30 and the closing day 20 repeat what company stores for 000001, so
// the two must be changed together.
void session(CADO &db, int viewScope, int updateScope)
{
    Q_UNUSED(db);
    GstrKaishaCd = QStringLiteral("01");
    GstrShainBng = QStringLiteral("000001");
    GstrShainName = QStringLiteral("山田　太郎");
    GstrJigyoshoCd = QStringLiteral("10");
    GstrBumonCd = QStringLiteral("20");
    GstrBukaCd = QStringLiteral("30");
    GintKojinSansho = viewScope;
    GintKojinKoushin = updateScope;
    GintKaishaShimebi = 20;
    GstrDaihyosha = QStringLiteral("000001");
    GblnMasterKoushin = true;
}

} // namespace ShainFixture
