/*
 * Provides a small record editor and list over one test table, with counters and switches that let
 * a test watch or disturb the base classes. Items::open() has to run first: it creates the table
 * and fills the session globals, and the editor, the list, name() and holder() all work through
 * GobjCADO. The list creates editors and reads or deletes rows; an editor moves one record between
 * the table and its two fields.
 */
#include "items.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "core/transaction.h"
#include <QBoxLayout>
#include <QTest>

namespace Items {

void exec(CADO &db, const QString &sql, const QVariantList &params)
{
    if (!db.GfncblnExecute(sql, params, false))
        QTest::qFail(qPrintable(db.lastErrorText()), __FILE__, __LINE__);
}

bool open(TestDb::Kind kind, TestDb::Handle &h)
{
    h = TestDb::create(kind);
    if (!h.db)
        return false;
    exec(*h.db, QStringLiteral("create table 品目一覧 (会社コード varchar(10), 品目コード varchar(10),"
                               " 品目名称 varchar(40), primary key (会社コード, 品目コード))"));
    for (const char *row : {"A,鉛筆", "B,消しゴム", "C,定規"}) {
        const QStringList v = QString::fromUtf8(row).split(u',');
        exec(*h.db, QStringLiteral("insert into 品目一覧 values ('01', ?, ?)"), {v[0], v[1]});
    }
    exec(*h.db, QStringLiteral("insert into 社員一覧 (会社コード, 社員番号, 名字, 名前) values ('01', '000001', '山田', '太郎')"));
    // The session gets the connection openAgain() returns, while h keeps the one that wrote the
    // rows.
    GobjCADO = TestDb::openAgain(h);
    GstrKaishaCd = QStringLiteral("01");
    GstrShainBng = QStringLiteral("000001");
    GstrShainName = QStringLiteral("山田　太郎");
    GblnMasterKoushin = true;
    // exec() records a failure without returning it, so the outcome is read from the test itself.
    return !QTest::currentTestFailed();
}

QString name(const QString &code)
{
    ResultTable t;
    return GobjCADO->GfnclngGetData(QStringLiteral("select 品目名称 from 品目一覧 where 会社コード = '01' and 品目コード = ?"),
                                    {code}, t) > 0 ? t.text(0, 0) : QStringLiteral("(none)");
}

QString holder(const QString &key)
{
    ResultTable t;
    return GobjCADO->GfnclngGetData(QStringLiteral("select 使用社員番号, 使用社員氏名 from 排他制御 where 会社コード = '01'"
                                                   " and 画面 = '品目情報' and キーコード = ?"), {key}, t) > 0
               ? Haita::holderText(t.text(0, 0), t.text(1, 0)) : QString();
}

} // namespace Items

ItemEditor::ItemEditor(Form form) : RecordEditor(QStringLiteral("品目情報"), nullptr, form)
{
    txtCode = new QLineEdit(this);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    body()->addWidget(txtCode);
    body()->addWidget(txtName);
}

bool ItemEditor::load(const QString &key)
{
    // Counted before the query, so an attempt that finds no record counts too. The key and fields
    // change only once the row has been read.
    ++loads;
    ResultTable t;
    if (GobjCADO->GfnclngGetData(QStringLiteral("select 品目名称 from 品目一覧 where 会社コード = ? and 品目コード = ?"),
                                 {GstrKaishaCd, key}, t) <= 0)
        return false;
    m_code = key;
    txtCode->setText(key);
    txtName->setText(t.text(0, 0));
    return true;
}

void ItemEditor::clear()
{
    m_code.clear();
    txtCode->clear();
    txtName->clear();
}

void ItemEditor::collect()
{
    m_code = txtCode->text();
    m_name = txtName->text();
}

RecordEditor::Failure ItemEditor::check()
{
    // Looks at what collect() last took from the fields, not at the fields themselves. The third
    // value names the field at fault.
    if (m_name.isEmpty())
        return {QStringLiteral("品目名称が未入力です。"), QStringLiteral("品目名称未入力"), QStringLiteral("txtName")};
    return {};
}

bool ItemEditor::save(CADO &db)
{
    // A stored record is deleted under its old key and inserted under the entered one, so changing
    // code B to D moves the row instead of leaving both.
    if (isStored() && !db.GfncblnExecute(QStringLiteral("delete from 品目一覧 where 会社コード = ? and 品目コード = ?"),
                                         {GstrKaishaCd, currentKey()}, false))
        return false;
    // failSave is looked at after the insert, so the failure comes when the delete and insert have
    // already been carried out.
    return db.GfncblnExecute(QStringLiteral("insert into 品目一覧 values (?, ?, ?)"), {GstrKaishaCd, m_code, m_name}, false)
           && !failSave;
}

ItemList::ItemList(bool keepSort) : MasterList(QStringLiteral("品目一覧"))
{
    if (keepSort)
        setSortColumns(SortKeys::columnsOf(QStringLiteral("社員一覧"), 1));
    setExcelHook([this] { ++excelRuns; });
}

QStringList ItemList::headers() const { return {QStringLiteral("コード"), QStringLiteral("名称")}; }

QList<MasterList::Row> ItemList::loadRows()
{
    ResultTable t;
    const int n = GobjCADO->GfnclngGetData(
        QStringLiteral("select 品目コード, 品目名称 from 品目一覧 where 会社コード = ? order by 品目コード"), {GstrKaishaCd}, t);
    QList<Row> rows;
    // The code serves both as the row's key and as its first cell. A failed query with a negative
    // count gives an empty list.
    for (int r = 0; r < n; ++r)
        rows.append({t.text(0, r), {t.text(0, r), t.text(1, r)}});
    return rows;
}

RecordEditor *ItemList::createEditor()
{
    // Taken before the editor exists, so it shows the selection at the moment of creation.
    rowWhenCreated = currentRow();
    editor = new ItemEditor;
    return editor;
}

bool ItemList::deleteRecord(const Row &row)
{
    // Asked before the transaction is opened, so none is held while the question waits for an
    // answer.
    if (!MsgBox::askYesNo(row.cells.value(1) + QStringLiteral("を削除しますか？"), QStringLiteral("削除確認")))
        return false;
    Transaction tx(*GobjCADO);
    return tx.isOpen()
           && GobjCADO->GfncblnExecute(QStringLiteral("delete from 品目一覧 where 会社コード = ? and 品目コード = ?"),
                                       {GstrKaishaCd, row.key}, false)
           && tx.commit();
}
