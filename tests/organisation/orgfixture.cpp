/*
 * Fills a fresh test database and sets the session globals that the organisation tests run
 * against. open() must come first, because it installs the shared connection that exec() uses, and
 * the insert helpers all go through exec(). Blank end dates pass through day() and become the open
 * end 4712/12/31. A failed statement marks the running test as failed without stopping it, and
 * open() turns such a mark into false.
 */
#include "orgfixture.h"
#include "core/input.h"
#include "core/session.h"

namespace OrgFixture {

namespace {
QVariant day(const QString &text) { return Input::parseDate(text.isEmpty() ? QStringLiteral("4712/12/31") : text); }
} // namespace

void exec(const QString &sql, const QVariantList &params)
{
    // qFail only records the failure, so control returns to the caller and its later inserts still
    // run.
    if (!GobjCADO->GfncblnExecute(sql, params, true))
        QTest::qFail(qPrintable(GobjCADO->lastErrorText()), __FILE__, __LINE__);
}

bool open(TestDb::Handle &h)
{
    h = TestDb::create(TestDb::currentKind());
    if (!h.db)
        return false;
    GobjCADO = TestDb::openAgain(h);
    GstrKaishaCd = QStringLiteral("01");
    GstrShainBng = QStringLiteral("000001");
    GstrShainName = QStringLiteral("山田　太郎");
    GintKaishaShimebi = 20;
    GintNendoMatsu = 3;
    GintKojinKoushin = 4;
    GstrNengetsudo = QStringLiteral("2010 4");
    GdatSysDate = QDate(2010, 4, 15);
    exec(QStringLiteral("insert into 社員一覧 (会社コード, 社員番号, 名字, 名前) values ('01', '000001', '山田', '太郎')"));
    // 02 goes in before 01, so a lookup of the lowest code cannot pass just by taking the first
    // row inserted.
    for (const char *code : {"02", "01"})
        exec(QStringLiteral("insert into 本社支店一覧 (会社コード, 本社支店コード, 設置開始日, 設置終了日, 設置有効日)"
                            " values ('01', ?, ?, ?, ?)"),
             {QString::fromUtf8(code), day("1900/01/01"), day({}), day({})});
    return !QTest::currentTestFailed();
}

void Case::cleanup()
{
    msg.reset();
    // The connection opened on the handle goes before the handle itself.
    GobjCADO.reset();
    h = {};
    clearSession();
}

void office(const QString &code, const QString &name, const QString &kana, const QString &start, const QString &end,
            const QString &valid)
{
    // The name doubles as the short name. A blank valid date falls back to the end, so with both
    // blank the office is open.
    exec(QStringLiteral("insert into 事業所一覧 values ('01', ?, ?, ?, ?, '', ?, ?, ?)"),
         {code, name, kana, name, day(start), day(end), day(valid.isEmpty() ? end : valid)});
}

void dept(const QString &j, const QString &b, const QString &name, const QString &start, const QString &end)
{
    // The valid date equals the end and is not moved to a closing day as a save does: an end of
    // 2010/09/30 is also valid to 2010/09/30.
    exec(QStringLiteral("insert into 部門一覧 values ('01', ?, ?, ?, ?, ?, '', ?, ?, ?)"),
         {j, b, name, QString(QStringLiteral("ｶﾅ") + b), name, day(start), day(end), day(end)});
}

void section(const QString &j, const QString &b, const QString &k, const QString &start, const QString &end)
{
    exec(QStringLiteral("insert into 部課一覧 values ('01', ?, ?, ?, ?, ?, ?, '', '01', '', 0, ?, ?, ?)"),
         {j, b, k, QString(QStringLiteral("部課") + k), QString(QStringLiteral("ｶﾅ") + k), k, day(start), day(end), day(end)});
}

void rireki(const QString &shain, const QString &j, const QString &b, const QString &k, const QString &start,
            const QString &end)
{
    exec(QStringLiteral("insert into 所属履歴 (会社コード, 社員番号, 事業所コード, 部門コード, 部課コード, 本社支店コード,"
                        " 履歴開始日, 履歴終了日, 履歴有効日) values ('01', ?, ?, ?, ?, '01', ?, ?, ?)"),
         {shain, j, b, k, day(start), day(end), day(end)});
}

void job(const QString &ki, const QString &j, const QString &b, const QString &k, const QString &number)
{
    exec(QStringLiteral("insert into 作業一覧 (会社コード, 年度期, 事業所コード, 部門コード, 部課コード, 作業番号)"
                        " values ('01', ?, ?, ?, ?, ?)"),
         {ki, j, b, k, number});
}

Organisation::EditState newState() { return {1, false, QStringLiteral("2010/ 4/20"), QStringLiteral("2010 4"), {}, {}}; }
Organisation::EditState storedState(const QString &code, const QString &start)
{
    return {2, false, QStringLiteral("2010/ 4/20"), QStringLiteral("2010 4"), code, start};
}

// The extern declarations in the header give these constants external linkage; a const at
// namespace scope would otherwise be private to this file.
const QString kDepts = QStringLiteral("select 事業所コード, 部門コード, 部門名称, 設置開始日, 設置終了日, 設置有効日 from 部門一覧"
                                      " order by 事業所コード, 部門コード, 設置開始日");
const QString kSections = QStringLiteral("select 事業所コード, 部門コード, 部課コード, 部課名称, 本社支店コード, 標準単価,"
                                         " 設置開始日, 設置終了日, 設置有効日 from 部課一覧"
                                         " order by 事業所コード, 部門コード, 部課コード, 設置開始日");

} // namespace OrgFixture
