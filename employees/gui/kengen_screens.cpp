/*
 * Lists the rights records of the company and edits one of them. The list owns the records in
 * m_kengen; the editor holds a pointer to the list, fills its fields from that copy instead of the
 * database, and keeps its own record for the changes. collect moves the fields into that record
 * before check and save use it. Writing and checking are left to KengenData, and combo box
 * positions serve directly as the stored values.
 */
#include "employees/gui/kengen_screens.h"
#include "core/gui/layout.h"
#include "core/gui/enterchain.h"
#include "core/gui/fields.h"
#include "core/session.h"
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using Layout::caption;
using Layout::Frame;
using Layout::named;

KengenList::KengenList()
    : PlainMasterList(QStringLiteral("権限一覧"), QStringLiteral("fxgKengenList"),
                      {{QStringLiteral("権限コード"), 1200}, {QStringLiteral("権限名称"), 2300},
                       {QStringLiteral("個人データ更新"), 1650}, {QStringLiteral("個人データ参照"), 1650},
                       {QStringLiteral("各種マスタ更新"), 1650}, {QStringLiteral("各種マスタ参照"), 1650},
                       {QStringLiteral("更新可否"), 1000}})
{
}

void KengenList::MsubGetKengenList()
{
    // Without a connection the records read earlier stay in place.
    if (GobjCADO)
        KengenData::kengen(*GobjCADO, GstrKaishaCd, m_kengen);
}

QList<MasterList::Row> KengenList::loadRows()
{
    using namespace KengenData;
    MsubGetKengenList(); // shown again: what is stored now, also what others stored meanwhile
    QList<Row> rows;
    for (const Kengen &k : std::as_const(m_kengen))
        rows.append({k.code,
                     {k.code, k.name, scopeText(k.koushin), scopeText(k.sansho), kanouText(k.master), kanouText(true),
                      kanouText(!k.fixed)}});
    setCount(int(rows.size()));
    return rows;
}

void KengenList::MsubSetCurKengenJoho(int LlngIdx, QLineEdit *txtKengenCd, QLineEdit *txtKengenName,
                                      QComboBox *cmbUpdKojin, QComboBox *cmbRefKojin, QComboBox *cmbUpdMaster)
{
    // value() gives a default record for an index out of range, where at() would not allow one.
    const KengenData::Kengen k = m_kengen.value(LlngIdx);
    txtKengenCd->setText(k.code);
    txtKengenName->setText(k.name);
    // The scopes were added to the boxes in the order 0 to 4, so the number is also the position:
    // scope 2 selects the third entry.
    cmbUpdKojin->setCurrentIndex(k.koushin);
    cmbRefKojin->setCurrentIndex(k.sansho);
    // The first entry means permitted, so true maps to 0 and false to 1; collect reverses this.
    cmbUpdMaster->setCurrentIndex(k.master ? 0 : 1);
    // A fixed record can be looked at but not edited, and an ordinary one enables the fields again
    // after a fixed one was shown.
    for (QWidget *w : std::initializer_list<QWidget *>{txtKengenCd, txtKengenName, cmbUpdKojin, cmbRefKojin, cmbUpdMaster})
        w->setEnabled(!k.fixed);
}

RecordEditor *KengenList::createEditor() { return new KengenEditor(this); }

bool KengenList::deleteRecord(const Row &row)
{
    const int i = indexOf(row.key);
    // A key no longer among the records read gives -1 and deletes nothing.
    return i >= 0 && KengenData::deleteKengen(m_kengen.at(i));
}

KengenEditor::KengenEditor(KengenList *list) : RecordEditor(QStringLiteral("権限情報")), m_list(list)
{
    body()->addWidget(titleLabel(QStringLiteral("権限情報")));
    txtKengenCd = named(new CodeField(10, KeyKind::Code, this), QStringLiteral("txtKengenCd"));
    txtKengenName = named(new TextField(40, Input::ImeMode::Hiragana, this), QStringLiteral("txtKengenName"));
    addField(QStringLiteral(" 権限コード"), txtKengenCd, nullptr, QStringLiteral("lblKengenCd"));
    addField(QStringLiteral(" 権限名称"), txtKengenName, nullptr, QStringLiteral("lblKengenName"));
    cmbUpdKojin = named(new QComboBox(this), QStringLiteral("cmbUpdKojin"));
    cmbRefKojin = named(new QComboBox(this), QStringLiteral("cmbRefKojin"));
    cmbUpdMaster = named(new QComboBox(this), QStringLiteral("cmbUpdMaster"));
    // The order of these entries is part of the data: load and collect exchange positions with the
    // record, so a changed order would give stored numbers another meaning.
    for (int s = 0; s <= 4; ++s) {
        cmbUpdKojin->addItem(KengenData::scopeText(s));
        cmbRefKojin->addItem(KengenData::scopeText(s));
    }
    cmbUpdMaster->addItems({KengenData::kanouText(true), KengenData::kanouText(false)});
    auto *scopes = new QGridLayout;
    scopes->addWidget(caption(this, QStringLiteral(" 種別"), QStringLiteral("lblShubetu"), Frame::Panel, 100), 0, 0);
    scopes->addWidget(caption(this, QStringLiteral(" 更新"), QStringLiteral("lblUpdate"), Frame::Panel, 100), 0, 1);
    scopes->addWidget(caption(this, QStringLiteral(" 参照"), QStringLiteral("lblRef"), Frame::Panel, 100), 0, 2);
    scopes->addWidget(caption(this, QStringLiteral(" 個人データ"), QStringLiteral("lblKmSgSd"), Frame::Panel, 100), 1, 0);
    scopes->addWidget(cmbUpdKojin, 1, 1);
    scopes->addWidget(cmbRefKojin, 1, 2);
    scopes->addWidget(caption(this, QStringLiteral(" 各種マスタ"), QStringLiteral("lblMaster"), Frame::Panel, 100), 2, 0);
    scopes->addWidget(cmbUpdMaster, 2, 1);
    scopes->addWidget(caption(this, QStringLiteral(" 可能"), QStringLiteral("lblRefMaster"), Frame::Panel, 100), 2, 2);
    body()->addLayout(scopes);
    (new EnterChain(this))->chain({txtKengenCd, txtKengenName, cmbUpdKojin, cmbRefKojin, cmbUpdMaster}, cmdClose);
}

bool KengenEditor::load(const QString &key)
{
    // Searches the list's copy, so a record stored by someone else since the last read is not seen
    // here; reread refreshes the copy first.
    const int i = m_list ? m_list->indexOf(key) : -1;
    if (i < 0)
        return false;
    m_list->MsubSetCurKengenJoho(i, txtKengenCd, txtKengenName, cmbUpdKojin, cmbRefKojin, cmbUpdMaster);
    // Copies the whole record, so members without a field, such as fixed, keep their values when
    // collect overwrites the others.
    m_rec = m_list->kengen(i);
    return true;
}

bool KengenEditor::reread(const QString &key)
{
    if (m_list)
        m_list->MsubGetKengenList();
    return load(key);
}

void KengenEditor::clear()
{
    m_rec = {};
    txtKengenCd->clear();
    txtKengenName->clear();
    for (QComboBox *c : {cmbUpdKojin, cmbRefKojin, cmbUpdMaster})
        c->setCurrentIndex(0);
    // A fixed record shown before may have left the fields disabled, and a new one must be
    // editable.
    for (QWidget *w : fields())
        w->setEnabled(true);
}

void KengenEditor::collect()
{
    m_rec.code = txtKengenCd->text();
    m_rec.name = txtKengenName->text();
    m_rec.koushin = cmbUpdKojin->currentIndex();
    m_rec.sansho = cmbRefKojin->currentIndex();
    // The first entry, position 0, is the permitted one.
    m_rec.master = cmbUpdMaster->currentIndex() == 0;
}

RecordEditor::Failure KengenEditor::check() { return KengenData::checkKengen(m_rec); }

bool KengenEditor::save(CADO &db)
{
    // The update finds the row by its stored code, while m_rec may already carry a new one.
    return isStored() ? KengenData::updateKengen(db, GstrKaishaCd, currentKey(), m_rec)
                      : KengenData::insertKengen(db, GstrKaishaCd, m_rec);
}

// The stored record may be the one the running session's rights came from, so they are read again
// after each save.
void KengenEditor::afterSave() { KengenData::reloadSessionRights(); }
