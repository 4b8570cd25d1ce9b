#include "employees/gui/kengen_screens.h"
#include "core/gui/enterchain.h"
#include "core/gui/fields.h"
#include "core/session.h"
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

QLabel *panel(const char *name, const char *text, QWidget *parent)
{
    auto *l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setFrameShape(QFrame::Panel);
    l->setMinimumWidth(100);
    return l;
}

} // namespace

KengenList::KengenList() : PlainMasterList(QStringLiteral("権限一覧"), QStringLiteral("fxgKengenList")) {}

QStringList KengenList::headers() const
{
    return {QStringLiteral("権限コード"),     QStringLiteral("権限名称"),       QStringLiteral("個人データ更新"),
            QStringLiteral("個人データ参照"), QStringLiteral("各種マスタ更新"), QStringLiteral("各種マスタ参照"),
            QStringLiteral("更新可否")};
}

void KengenList::MsubGetKengenList()
{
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

void KengenList::MsubSetKengenList(const QString &LstrKengenCd)
{
    reload(LstrKengenCd);
    setListCommands();
}

void KengenList::MsubFirstShow()
{
    MsubGetKengenList();
    MasterList::MsubFirstShow();
    int c = 0;
    for (int twips : {1200, 2300, 1650, 1650, 1650, 1650, 1000})
        grid()->setColumnWidth(c++, twips / 15);
    setListCommands();
}

int KengenList::indexOf(const QString &code) const
{
    return indexOfCode(m_kengen, code);
}

void KengenList::MsubSetCurKengenJoho(int LlngIdx, QLineEdit *txtKengenCd, QLineEdit *txtKengenName,
                                      QComboBox *cmbUpdKojin, QComboBox *cmbRefKojin, QComboBox *cmbUpdMaster)
{
    const KengenData::Kengen k = m_kengen.value(LlngIdx);
    txtKengenCd->setText(k.code);
    txtKengenName->setText(k.name);
    cmbUpdKojin->setCurrentIndex(k.koushin);
    cmbRefKojin->setCurrentIndex(k.sansho);
    cmbUpdMaster->setCurrentIndex(k.master ? 0 : 1);
    for (QWidget *w : std::initializer_list<QWidget *>{txtKengenCd, txtKengenName, cmbUpdKojin, cmbRefKojin, cmbUpdMaster})
        w->setEnabled(!k.fixed);
}

RecordEditor *KengenList::createEditor() { return new KengenEditor(this); }

bool KengenList::deleteRecord(const Row &row)
{
    const int i = indexOf(row.key);
    if (i < 0 || !KengenData::deleteKengen(m_kengen.at(i)))
        return false;
    MsubGetKengenList();
    return true;
}

KengenEditor::KengenEditor(KengenList *list) : RecordEditor(QStringLiteral("権限情報")), m_list(list)
{
    auto *title = titleLabel(QStringLiteral("権限情報"));
    body()->addWidget(title);
    txtKengenCd = new CodeField(10, KeyKind::Code, this);
    txtKengenCd->setObjectName(QStringLiteral("txtKengenCd"));
    txtKengenName = new TextField(40, Input::ImeMode::Hiragana, this);
    txtKengenName->setObjectName(QStringLiteral("txtKengenName"));
    auto *codes = new QGridLayout;
    codes->addWidget(panel("lblKengenCd", " 権限コード", this), 0, 0);
    codes->addWidget(txtKengenCd, 0, 1);
    codes->addWidget(panel("lblKengenName", " 権限名称", this), 1, 0);
    codes->addWidget(txtKengenName, 1, 1);
    body()->addLayout(codes);

    auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromUtf8(name));
        return c;
    };
    cmbUpdKojin = combo("cmbUpdKojin");
    cmbRefKojin = combo("cmbRefKojin");
    cmbUpdMaster = combo("cmbUpdMaster");
    for (int s = 0; s <= 4; ++s) {
        cmbUpdKojin->addItem(KengenData::scopeText(s));
        cmbRefKojin->addItem(KengenData::scopeText(s));
    }
    cmbUpdMaster->addItems({KengenData::kanouText(true), KengenData::kanouText(false)});
    auto *scopes = new QGridLayout;
    scopes->addWidget(panel("lblShubetu", " 種別", this), 0, 0);
    scopes->addWidget(panel("lblUpdate", " 更新", this), 0, 1);
    scopes->addWidget(panel("lblRef", " 参照", this), 0, 2);
    scopes->addWidget(panel("lblKmSgSd", " 個人データ", this), 1, 0);
    scopes->addWidget(cmbUpdKojin, 1, 1);
    scopes->addWidget(cmbRefKojin, 1, 2);
    scopes->addWidget(panel("lblMaster", " 各種マスタ", this), 2, 0);
    scopes->addWidget(cmbUpdMaster, 2, 1);
    scopes->addWidget(panel("lblRefMaster", " 可能", this), 2, 2);
    body()->addLayout(scopes);
    auto *chain = new EnterChain(this);
    chain->chain({txtKengenCd, txtKengenName, cmbUpdKojin, cmbRefKojin, cmbUpdMaster}, cmdClose);
}

bool KengenEditor::load(const QString &key)
{
    const int i = m_list ? m_list->indexOf(key) : -1;
    if (i < 0)
        return false;
    m_list->MsubSetCurKengenJoho(i, txtKengenCd, txtKengenName, cmbUpdKojin, cmbRefKojin, cmbUpdMaster);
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
    for (QWidget *w : fields())
        w->setEnabled(true);
}

void KengenEditor::collect()
{
    m_rec.code = txtKengenCd->text();
    m_rec.name = txtKengenName->text();
    m_rec.koushin = cmbUpdKojin->currentIndex();
    m_rec.sansho = cmbRefKojin->currentIndex();
    m_rec.master = cmbUpdMaster->currentIndex() == 0;
}

RecordEditor::Failure KengenEditor::check()
{
    const KengenData::Failure f = KengenData::checkKengen(m_rec);
    QWidget *field = f.field == KengenData::Failure::Code   ? static_cast<QWidget *>(txtKengenCd)
                     : f.field == KengenData::Failure::Name ? static_cast<QWidget *>(txtKengenName)
                                                            : static_cast<QWidget *>(cmbUpdKojin);
    return {f.message, f.title, f.failed() ? field : nullptr};
}

bool KengenEditor::save(CADO &db)
{
    return isStored() ? KengenData::updateKengen(db, GstrKaishaCd, currentKey(), m_rec)
                      : KengenData::insertKengen(db, GstrKaishaCd, m_rec);
}

void KengenEditor::afterSave()
{
    if (m_list) {
        m_list->MsubGetKengenList();
        m_list->MsubSetKengenList(m_rec.code);
    }
    KengenData::reloadSessionRights();
}
