#pragma once
#include "employees/gengou.h"
#include "employees/gui/plainlist.h"

class DateField;
class QLineEdit;

// 元号一覧: the era names in start order; deleting keeps the rest contiguous.
class GengouList : public PlainMasterList
{
    Q_OBJECT
public:
    GengouList();

protected:
    QStringList headers() const override;
    QList<Row> loadRows() override;
    RecordEditor *createEditor() override;
    bool deleteRecord(const Row &row) override;
    void sortRows(QList<Row> &) const override {} // start order, as read

private:
    QList<Gengou::Rec> m_eras;
};

// 元号情報: one era; a save moves the neighbours' dates so the eras stay contiguous.
class GengouEditor : public RecordEditor
{
    Q_OBJECT
public:
    GengouEditor();
    QLineEdit *txtGengouCd = nullptr, *txtGengou = nullptr;
    DateField *txtStart = nullptr, *txtEnd = nullptr;

protected:
    bool load(const QString &key) override;
    void clear() override;
    void collect() override;
    Failure check() override;
    bool save(CADO &db) override;
    QString recordKey() const override { return m_era.code; }
    QList<QWidget *> fields() const override;

private:
    int position() const;
    QList<Gengou::Rec> m_list; // the eras as read when the editor showed its record
    Gengou::Rec m_era;
};
