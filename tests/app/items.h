#pragma once
#include "core/gui/masterlist.h"
#include "core/haita.h"
#include "apptest.h"
#include "support/testdb.h"
#include <QLineEdit>
#include <QPointer>
#include <functional>

// The test table 品目一覧 (company, code, name) of company 01 holding A, B and C, and a session
// of 000001 (山田　太郎) with the master right on it.
namespace Items {

void exec(CADO &db, const QString &sql, const QVariantList &params = {});
// Creates the table and its rows and sets up the session; false after a skip or a failure.
bool open(TestDb::Kind kind, TestDb::Handle &h);
// The stored name of a code, or "(none)".
QString name(const QString &code);
// The holder of the row (品目情報, key) in 排他制御 ("number：name"), or empty.
QString holder(const QString &key);
// The other user 000002 鈴木　花子 of company 01.
inline const Haita::Holder kOther{QStringLiteral("01"), QStringLiteral("000002"), QStringLiteral("鈴木　花子")};

// Adds one row per backend for a case of a data-driven test: "name/embedded" and "name/server".
template <class... V> void both(const char *name, V... values)
{
    ((QTest::addRow("%s/embedded", name) << ... << values));
    ((QTest::addRow("%s/server", name) << ... << values));
}

// What a test of the bases keeps from init() to cleanup(): the database and the recorder.
struct Case
{
    TestDb::Handle h;
    std::unique_ptr<ScopedMessages> msg;
    MsgBox::Recorder &rec() { return msg->rec; }
    void init() { msg = std::make_unique<ScopedMessages>(); }
    void cleanup()
    {
        AppTest::cleanup();
        msg.reset();
        h = {};
    }
};

} // namespace Items

// A record editor of 品目一覧: the code and the name; the name must not be empty.
class ItemEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit ItemEditor(Form form = Form::Records);
    QLineEdit *txtCode, *txtName;
    bool failSave = false; // the next saves fail inside their transaction
    int loads = 0;
    bool lockNew = false;           // new records take the row under the empty code
    std::function<void()> onSaved;  // runs as the save's follow-up
    using RecordEditor::replaceRecords;
    using RecordEditor::addPage;
    using RecordEditor::pageStack;

protected:
    bool load(const QString &key) override;
    void clear() override;
    void collect() override;
    Failure check() override;
    bool save(CADO &db) override;
    QString recordKey() const override { return m_code; }
    QList<QWidget *> fields() const override { return {txtCode, txtName}; }
    bool locksNewRecords() const override { return lockNew; }
    QString lockKey() const override { return isStored() ? recordKey() : QString(); }
    void saved() override
    {
        if (onSaved)
            onSaved();
    }

private:
    QString m_code, m_name;
};

// The list of 品目一覧 in code order (key 0) or name order (key 1); Delete asks 削除確認.
class ItemList : public MasterList
{
    Q_OBJECT
public:
    explicit ItemList(bool keepSort = false);
    QPointer<ItemEditor> editor; // the last one opened
    int excelRuns = 0;
    int rowWhenCreated = -1; // the list's selected row when it created the editor
    bool ownOrder = false;   // the rows keep the order they were read in

protected:
    QStringList headers() const override;
    QList<Row> loadRows() override;
    RecordEditor *createEditor() override;
    bool deleteRecord(const Row &row) override;
    void sortRows(QList<Row> &rows) const override
    {
        if (!ownOrder)
            MasterList::sortRows(rows);
    }
};
