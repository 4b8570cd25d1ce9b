#pragma once
#include "employees/gui/plainlist.h"
#include "employees/kengen_data.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

// 権限一覧: the company's rights in code order with their scopes in words.
class KengenList : public PlainMasterList
{
    Q_OBJECT
public:
    KengenList();

    void MsubGetKengenList();
    void MsubSetKengenList(const QString &LstrKengenCd) { reloadList(LstrKengenCd); }
    void MsubSetCurKengenJoho(int LlngIdx, QLineEdit *txtKengenCd, QLineEdit *txtKengenName, QComboBox *cmbUpdKojin,
                              QComboBox *cmbRefKojin, QComboBox *cmbUpdMaster);
    void cmdListNew_Click() { openNew(); }
    int indexOf(const QString &code) const { return indexOfCode(m_kengen, code); }
    KengenData::Kengen kengen(int i) const { return m_kengen.value(i); }

protected:
    QList<Row> loadRows() override;
    RecordEditor *createEditor() override;
    bool deleteRecord(const Row &row) override;

private:
    QList<KengenData::Kengen> m_kengen; // MtypKengen
};

// 権限情報: one right, opened by the rights list.
class KengenEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit KengenEditor(KengenList *list);
    QLineEdit *txtKengenCd, *txtKengenName;
    QComboBox *cmbUpdKojin, *cmbRefKojin, *cmbUpdMaster;

protected:
    bool load(const QString &key) override;
    bool reread(const QString &key) override;
    void clear() override;
    void collect() override;
    Failure check() override;
    bool save(CADO &db) override;
    void afterSave() override;
    QString recordKey() const override { return m_rec.code; }
    QList<QWidget *> fields() const override { return {txtKengenCd, txtKengenName, cmbUpdKojin, cmbRefKojin, cmbUpdMaster}; }
    // New records are entered by one user at a time: the empty code's row until the first save.
    bool locksNewRecords() const override { return true; }

private:
    QPointer<KengenList> m_list;
    KengenData::Kengen m_rec;
};
