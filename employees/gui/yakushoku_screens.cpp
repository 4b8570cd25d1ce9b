#include "employees/gui/yakushoku_screens.h"
#include "core/gui/enterchain.h"
#include "core/gui/fields.h"
#include "core/session.h"
#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

QLabel *panel(const char *text, QWidget *parent)
{
    auto *l = new QLabel(QString::fromUtf8(text), parent);
    l->setFrameShape(QFrame::Panel);
    l->setMinimumWidth(100);
    return l;
}

QString kengenText(const QString &code, const QString &name) { return code + QStringLiteral("：") + name; }

} // namespace

YakushokuList::YakushokuList() : PlainMasterList(QStringLiteral("役職一覧"), QStringLiteral("fxgYakushokuList")) {}

QStringList YakushokuList::headers() const
{
    return {QStringLiteral("役職コード"), QStringLiteral("役職名称"), QStringLiteral("対応権限")};
}

void YakushokuList::MsubGetYakushokuList()
{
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

void YakushokuList::MsubSetYakushokuList(const QString &LstrYakushokuCd)
{
    reload(LstrYakushokuCd);
    setListCommands();
}

void YakushokuList::MsubFirstShow()
{
    MsubGetYakushokuList();
    MasterList::MsubFirstShow();
    int c = 0;
    for (int twips : {1400, 2800, 2800})
        grid()->setColumnWidth(c++, twips / 15);
    setListCommands();
}

int YakushokuList::indexOf(const QString &code) const
{
    return indexOfCode(m_yakushoku, code);
}

void YakushokuList::MsubSetCurYakushokuJoho(int LlngIdx, QLineEdit *txtYakushokuCd, QLineEdit *txtYakushokuName,
                                            QComboBox *cmbKengen)
{
    const KengenData::Yakushoku y = m_yakushoku.value(LlngIdx);
    txtYakushokuCd->setText(y.code);
    txtYakushokuName->setText(y.name);
    cmbKengen->setCurrentIndex(cmbKengen->findData(y.kengen));
}

RecordEditor *YakushokuList::createEditor() { return new YakushokuEditor(this); }

bool YakushokuList::deleteRecord(const Row &row)
{
    const int i = indexOf(row.key);
    if (i < 0 || !KengenData::deleteYakushoku(m_yakushoku.at(i)))
        return false;
    MsubGetYakushokuList();
    return true;
}

YakushokuEditor::YakushokuEditor(YakushokuList *list) : RecordEditor(QStringLiteral("役職情報")), m_list(list)
{
    auto *title = titleLabel(QStringLiteral("役職情報"));
    body()->addWidget(title);
    txtYakushokuCd = new CodeField(10, KeyKind::Code, this);
    txtYakushokuCd->setObjectName(QStringLiteral("txtYakushokuCd"));
    txtYakushokuName = new TextField(40, Input::ImeMode::Hiragana, this);
    txtYakushokuName->setObjectName(QStringLiteral("txtYakushokuName"));
    cmbKengen = new QComboBox(this);
    cmbKengen->setObjectName(QStringLiteral("cmbKengen"));
    QList<KengenData::Kengen> rights;
    if (GobjCADO)
        KengenData::kengen(*GobjCADO, GstrKaishaCd, rights);
    for (const KengenData::Kengen &k : std::as_const(rights))
        cmbKengen->addItem(kengenText(k.code, k.name), k.code);
    cmbKengen->setCurrentIndex(-1);
    auto *form = new QFormLayout;
    form->addRow(panel(" 役職コード", this), txtYakushokuCd);
    form->addRow(panel(" 役職名称", this), txtYakushokuName);
    form->addRow(panel(" 対応権限", this), cmbKengen);
    body()->addLayout(form);
    auto *chain = new EnterChain(this);
    chain->chain({txtYakushokuCd, txtYakushokuName, cmbKengen}, cmdClose);
}

bool YakushokuEditor::load(const QString &key)
{
    const int i = m_list ? m_list->indexOf(key) : -1;
    if (i < 0)
        return false;
    m_list->MsubSetCurYakushokuJoho(i, txtYakushokuCd, txtYakushokuName, cmbKengen);
    m_rec = m_list->yakushoku(i);
    return true;
}

bool YakushokuEditor::reread(const QString &key)
{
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
    m_rec.kengen = cmbKengen->currentData().toString();
}

RecordEditor::Failure YakushokuEditor::check()
{
    const KengenData::Failure f = KengenData::checkYakushoku(m_rec);
    QWidget *field = f.field == KengenData::Failure::Code   ? static_cast<QWidget *>(txtYakushokuCd)
                     : f.field == KengenData::Failure::Name ? static_cast<QWidget *>(txtYakushokuName)
                                                            : static_cast<QWidget *>(cmbKengen);
    return {f.message, f.title, f.failed() ? field : nullptr};
}

bool YakushokuEditor::save(CADO &db)
{
    return isStored() ? KengenData::updateYakushoku(db, GstrKaishaCd, currentKey(), m_rec)
                      : KengenData::insertYakushoku(db, GstrKaishaCd, m_rec);
}

void YakushokuEditor::afterSave()
{
    if (m_list) {
        m_list->MsubGetYakushokuList();
        m_list->MsubSetYakushokuList(m_rec.code);
    }
}
