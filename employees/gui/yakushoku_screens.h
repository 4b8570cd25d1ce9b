#pragma once
#include "employees/gui/plainlist.h"
#include "employees/kengen_data.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

// 役職一覧: the company's posts with the names of their rights.
class YakushokuList : public PlainMasterList
{
    Q_OBJECT
public:
    YakushokuList();

    void MsubGetYakushokuList();
    void MsubSetYakushokuList(const QString &LstrYakushokuCd) { reloadList(LstrYakushokuCd); }
    void MsubSetCurYakushokuJoho(int LlngIdx, QLineEdit *txtYakushokuCd, QLineEdit *txtYakushokuName, QComboBox *cmbKengen);
    void cmdListNew_Click() { openNew(); }
    int indexOf(const QString &code) const { return indexOfCode(m_yakushoku, code); }
    KengenData::Yakushoku yakushoku(int i) const { return m_yakushoku.value(i); }

protected:
    QList<Row> loadRows() override;
    RecordEditor *createEditor() override;
    bool deleteRecord(const Row &row) override;

private:
    QList<KengenData::Yakushoku> m_yakushoku; // MtypYakushoku
};

// 役職情報: one post, opened by the post list.
class YakushokuEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit YakushokuEditor(YakushokuList *list);
    QLineEdit *txtYakushokuCd, *txtYakushokuName;
    QComboBox *cmbKengen;

protected:
    bool load(const QString &key) override;
    bool reread(const QString &key) override;
    void clear() override;
    void collect() override;
    Failure check() override;
    bool save(CADO &db) override;
    QString recordKey() const override { return m_rec.code; }
    QList<QWidget *> fields() const override { return {txtYakushokuCd, txtYakushokuName, cmbKengen}; }
    // New records are entered by one user at a time: the empty code's row until the first save.
    bool locksNewRecords() const override { return true; }

private:
    QPointer<YakushokuList> m_list;
    KengenData::Yakushoku m_rec;
};
