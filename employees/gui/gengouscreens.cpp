/*
 * Shows the eras as a list and edits one of them, leaving the date rules and the SQL to the Gengou
 * functions. Both classes keep the eras they last read, because those functions need the whole
 * list to find an era's neighbours. In the editor, collect copies the fields into m_era, which
 * check and save then use, so it has to run before them.
 */
#include "employees/gui/gengouscreens.h"
#include "core/deletion.h"
#include "core/gui/commandbar.h"
#include "core/gui/enterchain.h"
#include "core/gui/fields.h"
#include "core/gui/layout.h"
#include "core/gui/spinbar.h"
#include "core/session.h"
#include <QDate>

// Used both as the editor's screen name and as the screen in the deletion guard; the two must stay
// equal for a deletion to notice an era open in the editor.
static const QString kEditor = QStringLiteral("元号情報");

GengouList::GengouList() : PlainMasterList(QStringLiteral("元号一覧"), QStringLiteral("fxgGengouList")) {}

QStringList GengouList::headers() const
{
    return {QStringLiteral("元号ｺｰﾄﾞ"), QStringLiteral("元号"), QStringLiteral("元号開始日"), QStringLiteral("元号終了日")};
}

QList<MasterList::Row> GengouList::loadRows()
{
    // Kept beyond this call, since deleteRecord hands the same list to Gengou::remove.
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
    return deleteGuarded({.right = GblnMasterKoushin, .screen = kEditor, .key = row.key,
                          .question = QStringLiteral("「") + row.key + QStringLiteral("  ") + row.cells.value(1)
                                      + QStringLiteral("」のデータを削除します。よろしいですか？"),
                          .remove = [this, &row] {
                              WaitPointer wait;
                              // The position is looked up by code at this moment; a code not in
                              // m_eras makes remove return false without writing.
                              return Gengou::remove(*GobjCADO, m_eras, indexOfCode(m_eras, row.key));
                          }});
}

GengouEditor::GengouEditor() : RecordEditor(kEditor)
{
    using Layout::named;
    txtGengouCd = named(new CodeField(1, KeyKind::Code, this), QStringLiteral("txtGengouCd"));
    txtGengou = named(new TextField(10, Input::ImeMode::Hiragana, this), QStringLiteral("txtGengou"));
    txtStart = named(new DateField(this), QStringLiteral("txtStart"));
    txtEnd = named(new DateField(this), QStringLiteral("txtEnd"));
    txtStart->setFieldName(QStringLiteral("元号開始日"));
    txtEnd->setFieldName(QStringLiteral("元号終了日"));
    auto *vStart = named(new SpinBar(this), QStringLiteral("vsbStart"));
    auto *vEnd = named(new SpinBar(this), QStringLiteral("vsbEnd"));
    txtStart->attachSpin(vStart);
    txtEnd->attachSpin(vEnd);
    addField(QStringLiteral(" 元号コード"), txtGengouCd);
    addField(QStringLiteral(" 元号"), txtGengou);
    addField(QStringLiteral(" 元号開始日"), txtStart, vStart);
    addField(QStringLiteral(" 元号終了日"), txtEnd, vEnd);
    (new EnterChain(this))->chain({txtGengouCd, txtGengou, txtStart, txtEnd}, cmdClose);
}

int GengouEditor::position() const
{
    // Searches for the code the record is stored under, not the one typed, so an era whose code is
    // being changed still finds its place. A new era gets the list size: with five eras read,
    // position 5 and the fifth as its previous one.
    const int i = isStored() ? indexOfCode(m_list, currentKey()) : -1;
    return i < 0 ? int(m_list.size()) : i;
}

bool GengouEditor::load(const QString &key)
{
    if (!GobjCADO)
        return false;
    // Read afresh, so that check and save compare with the neighbours' dates as stored when the
    // record is shown.
    m_list = Gengou::load(*GobjCADO);
    const int i = indexOfCode(m_list, key);
    if (i < 0)
        return false;
    m_era = m_list.at(i);
    txtGengouCd->setText(m_era.code);
    txtGengou->setText(m_era.name);
    txtStart->setText(m_era.start);
    txtEnd->setText(m_era.end);
    return true;
}

void GengouEditor::clear()
{
    m_list = GobjCADO ? Gengou::load(*GobjCADO) : QList<Gengou::Rec>{};
    m_era = {};
    txtGengouCd->clear();
    txtGengou->clear();
    // A new era is offered with the system date as its start.
    txtStart->setText(GdatSysDate.toString(QStringLiteral("yyyy/MM/dd")));
}

void GengouEditor::collect() { m_era = {txtGengouCd->text(), txtGengou->text(), txtStart->text(), txtEnd->text()}; }

RecordEditor::Failure GengouEditor::check() { return Gengou::check(m_list, position(), m_era); }

bool GengouEditor::save(CADO &db)
{
    if (!Gengou::save(db, m_list, position(), m_era, isStored() ? currentKey() : QString()))
        return false;
    // The save may have moved the neighbours' dates, so the list is read again; another save from
    // the open editor would otherwise be checked against the old ones.
    m_list = Gengou::load(db);
    return true;
}

QList<QWidget *> GengouEditor::fields() const { return {txtGengouCd, txtGengou, txtStart, txtEnd}; }
