/*
 * Declares the editors for a reason and for one of its details, both built on RecordEditor and its
 * load, collect, check and save steps. Each depends on the JiyuuList that opens it for its data.
 */
#pragma once
#include "core/gui/recordeditor.h"
#include "rules/db/jiyuu_data.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

class JiyuuList;
class QLabel;

// 事由情報: one reason of the list's kind. Opened only by 事由一覧, whose loaded reasons it shows.
class JiyuuEditor : public RecordEditor
{
    Q_OBJECT
public:
    JiyuuEditor(JiyuuList *list, int kind);
    QLabel *lblJiyuuKbn;
    QLineEdit *txtJiyuuCd, *txtJiyuuName, *txtJiyuuRyaku;

protected:
    bool load(const QString &key) override;
    bool reread(const QString &key) override;
    void clear() override;
    void collect() override;
    Failure check() override;
    bool save(CADO &db) override;
    void afterSave() override;
    QString recordKey() const override { return m_rec.code; }
    QList<QWidget *> fields() const override { return {txtJiyuuCd, txtJiyuuName, txtJiyuuRyaku}; }

private:
    // A QPointer turns null when the list is destroyed, and the editor tests it before each use.
    QPointer<JiyuuList> m_list;
    int m_kind;
    // Working copy: load() fills it from the list, collect() overwrites it with the typed texts,
    // and save() writes it.
    JiyuuData::Reason m_rec;
    QString m_from; // the code stored before the last save
};

// 事由詳細情報: one detail of the reason selected in the list.
class JiyuuShosaiEditor : public RecordEditor
{
    Q_OBJECT
public:
    JiyuuShosaiEditor(JiyuuList *list, int kind, const QString &reasonCode, const QString &reasonName);
    QLabel *lblJiyuuKbn, *lblJiyuu;
    QLineEdit *txtJiyuuShosaiCd, *txtJiyuuShosaiName, *txtJiyuuShosaiRyaku;
    QComboBox *cmbHlyKbn;

protected:
    bool load(const QString &key) override;
    bool reread(const QString &key) override;
    void clear() override;
    void collect() override;
    Failure check() override;
    bool save(CADO &db) override;
    void afterSave() override;
    QString recordKey() const override { return m_rec.code; }
    // The reason is put in front so that equal detail codes under two reasons don't lock each
    // other: detail 001 of reason 400 gives 400001.
    QString lockKey() const override { return m_rec.reason + m_rec.code; }
    QList<QWidget *> fields() const override
    {
        return {txtJiyuuShosaiCd, txtJiyuuShosaiName, txtJiyuuShosaiRyaku, cmbHlyKbn};
    }

private:
    QPointer<JiyuuList> m_list;
    // m_rec.reason is set by the constructor and outlives each load() and clear().
    JiyuuData::Detail m_rec;
    // The detail code stored before the last save, read by afterSave().
    QString m_from;
};
