/*
 * Loads, checks, stores and deletes a company's code and name rows, with the table and column
 * names taken from the Kind passed in. check() and refusal() only return texts; save() and
 * remove() do not call them, so their rules hold only if the caller asks first. Both writers run
 * in a Transaction, whose destructor undoes the work on an early return.
 */
#include "employees/generic_master.h"
#include "core/cado.h"
#include "core/input.h"
#include "core/resulttable.h"
#include "core/schema.h"
#include "core/transaction.h"
#include "rules/kinmu_tables.h"

namespace GenericMaster {

// The word 顧客, for example, gives 顧客情報; holiday patterns have a fixed name instead.
QString Kind::editorScreen() const { return isHolidayPattern() ? QStringLiteral("休日一覧") : word + QStringLiteral("情報"); }

QList<QPair<QString, QString>> load(CADO &db, const Kind &kind, const QString &company)
{
    QList<QPair<QString, QString>> rows;
    // Holiday patterns come from the lists in memory, so db and company play no part here.
    if (kind.isHolidayPattern()) {
        for (int i = 0; i < GstrKyujituPtnCd.size(); ++i)
            rows.push_back({GstrKyujituPtnCd[i], GstrKyujituPtnName.value(i)});
        return rows;
    }
    ResultTable t;
    const int n = db.GfnclngGetData(
        QStringLiteral("select * from %1 where 会社コード = ? order by %2").arg(kind.table(), kind.codeColumn()), {company}, t);
    // A negative n, from a failed read, skips the loop and gives an empty list.
    for (int r = 0; r < n; ++r)
        rows.push_back({t.text(1, r), t.text(2, r)});
    return rows;
}

// The first rule broken decides the result, whose last text names the input concerned; a default
// Failure means that all rules passed.
Failure check(const Kind &kind, const QString &code, const QString &name)
{
    const QString w = kind.word;
    if (code.isEmpty())
        return {w + QStringLiteral("コードが未入力です。"), w + QStringLiteral("コード未入力"), QStringLiteral("txtMasterCd")};
    if (!Input::isCode(code, 10))
        return {w + QStringLiteral("コードが不正です。"), w + QStringLiteral("コード不正"), QStringLiteral("txtMasterCd")};
    if (name.isEmpty())
        return {w + QStringLiteral("名称が未入力です。"), w + QStringLiteral("名称未入力"), QStringLiteral("txtMasterName")};
    // The limit is on bytes: 20 two-byte characters make 40 and pass, one more is refused.
    if (GfnclngLenB(name) > 40)
        return {w + QStringLiteral("名称が40バイトを超えています。"), w + QStringLiteral("名称不正"), QStringLiteral("txtMasterName")};
    return {};
}

namespace {

Schema::Code codeKind(const Kind &kind)
{
    if (kind.word == QStringLiteral("工程"))
        return Schema::Code::Process;
    if (kind.word == QStringLiteral("顧客"))
        return Schema::Code::Customer;
    return Schema::Code::HolidayPattern;
}

int count(CADO &db, const QString &sql, const QVariantList &params)
{
    ResultTable t;
    return db.GfnclngGetData(sql, params, t) > 0 ? t.integer(0, 0) : 0;
}

} // namespace

bool save(CADO &db, const Kind &kind, const QString &company, const QString &code, const QString &name,
          const QString &storedCode)
{
    Transaction tx(db);
    if (!tx.isOpen())
        return false;
    // An empty storedCode marks a new row; otherwise it is the key the row has in the table now.
    if (storedCode.isEmpty()) {
        if (!db.GfncblnExecute(QStringLiteral("insert into %1 values (?, ?, ?)").arg(kind.table()), {company, code, name}, false))
            return false;
        return tx.commit();
    }
    // The name goes in under the old key, which must still be there. With 01 stored and 02
    // entered, row 01 gets the name first and is then renamed to 02.
    if (!db.executeOne(QStringLiteral("update %1 set %2 = ? where 会社コード = ? and %3 = ?")
                               .arg(kind.table(), kind.nameColumn(), kind.codeColumn()),
                           {name, company, storedCode}))
        return false;
    if (code != storedCode) {
        Schema::RenameScope scope;
        scope.company = company;
        // Returning here undoes the name update as well, since both share tx.
        if (!Schema::renameCode(db, codeKind(kind), storedCode, code, scope))
            return false;
    }
    return tx.commit();
}

// An empty result means that nothing speaks against the deletion.
QString refusal(CADO &db, const Kind &kind, const QString &company, const QString &code, int listSize)
{
    if (kind.word == QStringLiteral("顧客")) {
        if (count(db, QStringLiteral("select count(*) from 作業一覧 where 会社コード = ? and 顧客コード = ?"),
                  {company, code}) > 0)
            return QStringLiteral("選択された顧客コードは使用されているため削除できません。");
        return {};
    }
    if (kind.word == QStringLiteral("工程")) {
        if (count(db, QStringLiteral("select count(*) from 作業表月度別 where 会社コード = ? and 工程コード = ?"),
                  {company, code}) > 0)
            return QStringLiteral("選択された工程コードは使用されているため削除できません。");
        return {};
    }
    // A list of one is refused before its use is counted, so at least one pattern stays.
    if (listSize <= 1)
        return QStringLiteral("休日パターンコードが０件になるため、削除できません。");
    if (count(db, QStringLiteral("select count(*) from 社員一覧 where 会社コード = ? and 休日パターンコード = ?"), {company, code}) > 0)
        return QStringLiteral("選択された休日パターンコードは使用されているため削除できません。");
    return {};
}

bool remove(CADO &db, const Kind &kind, const QString &company, const QString &code)
{
    Transaction tx(db);
    if (!tx.isOpen())
        return false;
    // The pattern's holiday rows go in the same transaction, so they come back if the second
    // delete fails.
    if (kind.isHolidayPattern()
        && !db.GfncblnExecute(QStringLiteral("delete from 会社規定休日一覧 where 会社コード = ? and 休日パターンコード = ?"),
                              {company, code}, false))
        return false;
    if (!db.GfncblnExecute(QStringLiteral("delete from %1 where 会社コード = ? and %2 = ?").arg(kind.table(), kind.codeColumn()),
                           {company, code}, false))
        return false;
    return tx.commit();
}

} // namespace GenericMaster
