#pragma once
#include "core/gui/handover.h"
#include "employees/generic_master.h"
#include "employees/gui/plainlist.h"

class QLabel;
class QLineEdit;

// 各種マスタ一覧: the processes, customers or holiday patterns of the company, by the kind word
// the opener sets (MstrMasterKind). Opened by the work sheet (作業表) it is a picker: ＯＫ or a
// double-click puts the chosen process code into MstrKouteiCd, キャンセル leaves it as handed in.
class KakushuMasterList : public PlainMasterList, public MasterKindHandOver
{
    Q_OBJECT
public:
    KakushuMasterList();
    bool isPicker() const;
    GenericMaster::Kind kind() const { return {MstrMasterKind}; }
    QString listTitle() const override { return kind().table(); }
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    void openNew() override;
    void openCurrent() override;
    // Reads the rows again on the code's row (the code handed in at opening; after a store in
    // an editor opened here, the base follows the code stored).
    void MsubSetMasterList(const QString &code);

protected:
    QStringList headers() const override;
    QList<Row> loadRows() override;
    RecordEditor *createEditor() override;
    bool deleteRecord(const Row &row) override;
    void beforeFirstShow() override;

private:
    void choose();
};

// 各種マスタ情報: one process or customer (its screen name kind + "情報" guards the record).
class KakushuMasterJoho : public RecordEditor
{
    Q_OBJECT
public:
    explicit KakushuMasterJoho(const QString &kindWord);
    QLineEdit *txtMasterCd = nullptr;
    QLineEdit *txtMasterName = nullptr;

protected:
    bool load(const QString &key) override;
    void clear() override;
    void collect() override;
    Failure check() override;
    bool save(CADO &db) override;
    QString recordKey() const override { return m_code; }
    QList<QWidget *> fields() const override;

private:
    GenericMaster::Kind m_kind;
    QString m_code, m_name;
};
