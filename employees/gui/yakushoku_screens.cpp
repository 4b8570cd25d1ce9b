/*
 * Lists a company's posts with the right each one carries, and edits a single post. The list keeps
 * the records in m_yakushoku in the order of its rows; the editor looks its post up there by code
 * and lets the list fill the fields. From then on it works on its own copy, m_rec. collect must
 * run before check and save, because those two look at m_rec and not at the fields.
 */
#include "employees/gui/yakushoku_screens.h"
#include "core/gui/layout.h"
#include "core/gui/enterchain.h"
#include "core/gui/fields.h"
#include "core/session.h"
#include <QTableView>

// Code "01" with name "X" gives "01：X". The grid and the editor's combo share this form.
static QString kengenText(const QString &code, const QString &name) { return code + QStringLiteral("：") + name; }

YakushokuList::YakushokuList()
    : PlainMasterList(QStringLiteral("役職一覧"), QStringLiteral("fxgYakushokuList"),
                      {{QStringLiteral("役職コード"), 1400}, {QStringLiteral("役職名称"), 2800}, {QStringLiteral("対応権限"), 2800}})
{
}

void YakushokuList::MsubGetYakushokuList()
{
    // Without a connection the records read last stay in place.
    if (GobjCADO)
        KengenData::yakushoku(*GobjCADO, GstrKaishaCd, m_yakushoku);
}

QList<MasterList::Row> YakushokuList::loadRows()
{
    MsubGetYakushokuList(); // shown again: what is stored now, also what others stored meanwhile
    QList<Row> rows;
    for (const KengenData::Yakushoku &y : std::as_const(m_yakushoku))
        rows.append({y.code, {y.code, y.name, kengenText(y.kengen, y.kengenName)}});
    setCount(int(rows.size()));
    return rows;
}

void YakushokuList::MsubSetCurYakushokuJoho(int LlngIdx, QLineEdit *txtYakushokuCd, QLineEdit *txtYakushokuName,
                                            QComboBox *cmbKengen)
{
    // An index out of range yields an empty record, which blanks the text fields.
    const KengenData::Yakushoku y = m_yakushoku.value(LlngIdx);
    txtYakushokuCd->setText(y.code);
    txtYakushokuName->setText(y.name);
    // findData gives -1 for a right that the combo does not offer, which leaves nothing selected.
    cmbKengen->setCurrentIndex(cmbKengen->findData(y.kengen));
}

RecordEditor *YakushokuList::createEditor() { return new YakushokuEditor(this); }

bool YakushokuList::deleteRecord(const Row &row)
{
    const int i = indexOf(row.key);
    // The row carries only the code, so the full record is looked up first; an unknown code
    // deletes nothing.
    return i >= 0 && KengenData::deleteYakushoku(m_yakushoku.at(i));
}

YakushokuEditor::YakushokuEditor(YakushokuList *list) : RecordEditor(QStringLiteral("役職情報")), m_list(list)
{
    using Layout::named;
    body()->addWidget(titleLabel(QStringLiteral("役職情報")));
    txtYakushokuCd = named(new CodeField(10, KeyKind::Code, this), QStringLiteral("txtYakushokuCd"));
    txtYakushokuName = named(new TextField(40, Input::ImeMode::Hiragana, this), QStringLiteral("txtYakushokuName"));
    cmbKengen = named(new QComboBox(this), QStringLiteral("cmbKengen"));
    QList<KengenData::Kengen> rights;
    if (GobjCADO)
        KengenData::kengen(*GobjCADO, GstrKaishaCd, rights);
    // The code is stored as item data, so collect gets the bare code back and not the joined text.
    for (const KengenData::Kengen &k : std::as_const(rights))
        cmbKengen->addItem(kengenText(k.code, k.name), k.code);
    cmbKengen->setCurrentIndex(-1);
    addField(QStringLiteral(" 役職コード"), txtYakushokuCd);
    addField(QStringLiteral(" 役職名称"), txtYakushokuName);
    addField(QStringLiteral(" 対応権限"), cmbKengen);
    (new EnterChain(this))->chain({txtYakushokuCd, txtYakushokuName, cmbKengen}, cmdClose);
}

bool YakushokuEditor::load(const QString &key)
{
    // m_list turns null when the list is destroyed; loading then fails like an unknown code.
    const int i = m_list ? m_list->indexOf(key) : -1;
    if (i < 0)
        return false;
    m_list->MsubSetCurYakushokuJoho(i, txtYakushokuCd, txtYakushokuName, cmbKengen);
    m_rec = m_list->yakushoku(i);
    return true;
}

bool YakushokuEditor::reread(const QString &key)
{
    // load takes the post from the list's records, so these are read again first.
    if (m_list)
        m_list->MsubGetYakushokuList();
    return load(key);
}

void YakushokuEditor::clear()
{
    m_rec = {};
    txtYakushokuCd->clear();
    txtYakushokuName->clear();
    cmbKengen->setCurrentIndex(-1);
}

void YakushokuEditor::collect()
{
    m_rec.code = txtYakushokuCd->text();
    m_rec.name = txtYakushokuName->text();
    // With nothing selected the data is invalid and becomes an empty string, which is then left
    // for check.
    m_rec.kengen = cmbKengen->currentData().toString();
}

RecordEditor::Failure YakushokuEditor::check() { return KengenData::checkYakushoku(m_rec); }

bool YakushokuEditor::save(CADO &db)
{
    // currentKey() names the stored row, while m_rec.code already holds the text of the field.
    return isStored() ? KengenData::updateYakushoku(db, GstrKaishaCd, currentKey(), m_rec)
                      : KengenData::insertYakushoku(db, GstrKaishaCd, m_rec);
}
