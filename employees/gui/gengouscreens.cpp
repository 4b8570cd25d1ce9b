#include "employees/gui/gengouscreens.h"
#include "core/gui/enterchain.h"
#include "core/gui/commandbar.h"
#include "core/gui/fields.h"
#include "core/gui/spinbar.h"
#include "core/haita.h"
#include "core/msgbox.h"
#include "core/session.h"
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString kEditor = QStringLiteral("元号情報");

QLabel *caption(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    return l;
}
} // namespace

GengouList::GengouList() : PlainMasterList(QStringLiteral("元号一覧"), QStringLiteral("fxgGengouList")) {}

QStringList GengouList::headers() const
{
    return {QStringLiteral("元号ｺｰﾄﾞ"), QStringLiteral("元号"), QStringLiteral("元号開始日"), QStringLiteral("元号終了日")};
}

QList<MasterList::Row> GengouList::loadRows()
{
    m_eras = GobjCADO ? Gengou::load(*GobjCADO) : QList<Gengou::Rec>{};
    QList<Row> rows;
    for (const Gengou::Rec &e : m_eras)
        rows.push_back({e.code, {e.code, e.name, e.start, e.end}});
    setCount(int(m_eras.size()));
    return rows;
}

RecordEditor *GengouList::createEditor() { return new GengouEditor; }

bool GengouList::deleteRecord(const Row &row)
{
    if (!GblnMasterKoushin) {
        MsgBox::warn(QStringLiteral("権限が無いため削除できません。"), QStringLiteral("削除不可"));
        return false;
    }
    const QString holder = GfncstrSetHaita(kEditor, row.key);
    // The row taken for the attempt goes with it, whatever the outcome.
    struct Release
    {
        ~Release() { GsubDeleteHaita(kEditor); }
    } release;
    if (!holder.isEmpty()) {
        MsgBox::warn(QStringLiteral("「") + holder + QStringLiteral("」が使用中のため削除できません。"), QStringLiteral("削除不可"));
        return false;
    }
    if (!MsgBox::askYesNo(QStringLiteral("「") + row.key + QStringLiteral("  ") + row.cells.value(1)
                              + QStringLiteral("」のデータを削除します。よろしいですか？"),
                          QStringLiteral("データ削除確認")))
        return false;
    WaitPointer wait;
    int r = -1;
    for (int i = 0; i < m_eras.size(); ++i)
        if (m_eras[i].code == row.key)
            r = i;
    return Gengou::remove(*GobjCADO, m_eras, r);
}

GengouEditor::GengouEditor() : RecordEditor(QStringLiteral("元号情報"))
{
    auto *grid = new QGridLayout;
    txtGengouCd = new CodeField(1, KeyKind::Code, this);
    txtGengouCd->setObjectName(QStringLiteral("txtGengouCd"));
    txtGengou = new TextField(10, Input::ImeMode::Hiragana, this);
    txtGengou->setObjectName(QStringLiteral("txtGengou"));
    txtGengou->setMaxLength(10);
    txtStart = new DateField(this);
    txtStart->setObjectName(QStringLiteral("txtStart"));
    txtEnd = new DateField(this);
    txtEnd->setObjectName(QStringLiteral("txtEnd"));
    txtStart->setFieldName(QStringLiteral("元号開始日"));
    txtEnd->setFieldName(QStringLiteral("元号終了日"));
    auto *vStart = new SpinBar(this);
    vStart->setObjectName(QStringLiteral("vsbStart"));
    txtStart->attachSpin(vStart);
    auto *vEnd = new SpinBar(this);
    vEnd->setObjectName(QStringLiteral("vsbEnd"));
    txtEnd->attachSpin(vEnd);
    grid->addWidget(caption(this, QStringLiteral(" 元号コード")), 0, 0);
    grid->addWidget(txtGengouCd, 0, 1);
    grid->addWidget(caption(this, QStringLiteral(" 元号")), 1, 0);
    grid->addWidget(txtGengou, 1, 1);
    grid->addWidget(caption(this, QStringLiteral(" 元号開始日")), 2, 0);
    grid->addWidget(txtStart, 2, 1);
    grid->addWidget(vStart, 2, 2);
    grid->addWidget(caption(this, QStringLiteral(" 元号終了日")), 3, 0);
    grid->addWidget(txtEnd, 3, 1);
    grid->addWidget(vEnd, 3, 2);
    body()->addLayout(grid);
    (new EnterChain(this))->chain({txtGengouCd, txtGengou, txtStart, txtEnd}, cmdClose);
}

int GengouEditor::position() const
{
    if (!isStored())
        return int(m_list.size());
    for (int i = 0; i < m_list.size(); ++i)
        if (m_list[i].code == currentKey())
            return i;
    return int(m_list.size());
}

bool GengouEditor::load(const QString &key)
{
    if (!GobjCADO)
        return false;
    m_list = Gengou::load(*GobjCADO);
    for (const Gengou::Rec &e : std::as_const(m_list))
        if (e.code == key) {
            m_era = e;
            txtGengouCd->setText(e.code);
            txtGengou->setText(e.name);
            txtStart->setText(e.start);
            txtEnd->setText(e.end);
            return true;
        }
    return false;
}

void GengouEditor::clear()
{
    m_list = GobjCADO ? Gengou::load(*GobjCADO) : QList<Gengou::Rec>{};
    m_era = {};
    txtGengouCd->clear();
    txtGengou->clear();
    txtStart->setText(GdatSysDate.toString(QStringLiteral("yyyy/MM/dd")));
}

void GengouEditor::collect()
{
    m_era = {txtGengouCd->text(), txtGengou->text(), txtStart->text(), txtEnd->text()};
}

RecordEditor::Failure GengouEditor::check()
{
    const Gengou::Failure f = Gengou::check(m_list, position(), m_era);
    QWidget *field = f.field == Gengou::Field::Code   ? static_cast<QWidget *>(txtGengouCd)
                     : f.field == Gengou::Field::Name ? static_cast<QWidget *>(txtGengou)
                     : f.field == Gengou::Field::End  ? static_cast<QWidget *>(txtEnd)
                                                      : txtStart;
    return {f.message, f.title, field};
}

bool GengouEditor::save(CADO &db)
{
    const int p = position();
    if (!Gengou::save(db, m_list, p, m_era, isStored() ? currentKey() : QString()))
        return false;
    m_list = Gengou::load(db);
    return true;
}

QList<QWidget *> GengouEditor::fields() const { return {txtGengouCd, txtGengou, txtStart, txtEnd}; }
