/*
 * Implements the two record editors behind the reason list, one for a reason and one for a detail
 * of it. Both take their records from the list's loaded data, keep a working copy in m_rec, and
 * write it through JiyuuData. save() notes the code stored so far before writing; afterSave() uses
 * it to pass a rename on to the session's month and then has an open timesheet redraw. The list is
 * reached through a guarded pointer, so loading fails quietly once it is gone.
 */
#include "rules/gui/jiyuu_editors.h"
#include "core/gui/enterchain.h"
#include "core/gui/fields.h"
#include "core/gui/layout.h"
#include "core/gui/screens.h"
#include "core/session.h"
#include "rules/kinmu_session.h"
#include "rules/gui/jiyuu_list.h"
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// The editors' name field: emptied, it empties the short name; left, it gives an empty short name
// its text.
void linkNames(QLineEdit *name, QLineEdit *ryaku)
{
    // textChanged also fires when the program sets the text. Code that fills both fields must
    // therefore set the name before the short name.
    QObject::connect(name, &QLineEdit::textChanged, ryaku, [ryaku](const QString &t) {
        if (t.isEmpty())
            ryaku->clear();
    });
    // Unlike textChanged, this signal comes only from the user finishing the field, so loading a
    // record with an empty short name does not fill it.
    QObject::connect(name, &QLineEdit::editingFinished, ryaku, [name, ryaku] {
        if (ryaku->text().isEmpty())
            ryaku->setText(name->text());
    });
}

// A name or short name of a reason or detail: forty characters, typed in hiragana.
TextField *nameField(QWidget *parent, const QString &name)
{
    return Layout::named(new TextField(40, Input::ImeMode::Hiragana, parent), name);
}

// A field of the editors' form under its raised caption.
void formRow(QFormLayout *form, const QString &caption, QWidget *field)
{
    form->addRow(Layout::caption(field->parentWidget(), caption, {}, Layout::Frame::Panel, 110), field);
}

// An open timesheet draws its month again from the days the change has renamed.
void redrawTimesheet()
{
    // Null is passed because no child of the timesheet has closed; the handler is called only to
    // get the month drawn again. A hidden timesheet is left alone.
    if (Screen *s = Screens::find(QStringLiteral("勤務表")); s && s->isVisible())
        s->childClosed(nullptr);
}

} // namespace

JiyuuEditor::JiyuuEditor(JiyuuList *list, int kind)
    : RecordEditor(QStringLiteral("事由情報")), m_list(list), m_kind(kind)
{
    body()->addWidget(titleLabel(QStringLiteral("事由情報")));
    auto *form = new QFormLayout;
    lblJiyuuKbn = Layout::named(new QLabel(JiyuuData::kindText(kind), this), QStringLiteral("lblJiyuuKbn"));
    txtJiyuuCd = Layout::named(new CodeField(3, KeyKind::Digits, this), QStringLiteral("txtJiyuuCd"));
    txtJiyuuName = nameField(this, QStringLiteral("txtJiyuuName"));
    txtJiyuuRyaku = nameField(this, QStringLiteral("txtJiyuuRyaku"));
    formRow(form, QStringLiteral(" 事由区分"), lblJiyuuKbn);
    formRow(form, QStringLiteral(" 事由コード"), txtJiyuuCd);
    formRow(form, QStringLiteral(" 事由名称"), txtJiyuuName);
    formRow(form, QStringLiteral(" 事由略称"), txtJiyuuRyaku);
    body()->addLayout(form);
    linkNames(txtJiyuuName, txtJiyuuRyaku);
    auto *chain = new EnterChain(this);
    // Enter goes from code to name to short name and ends on the close button.
    chain->chain({txtJiyuuCd, txtJiyuuName, txtJiyuuRyaku}, cmdClose);
}

bool JiyuuEditor::load(const QString &key)
{
    if (!m_list)
        return false;
    const int i = m_list->indexOfJiyuu(key);
    if (i < 0)
        return false;
    // The list fills the fields and sets whether they can be edited; the copy below also brings
    // the parts of the record the form doesn't show, which collect() then leaves untouched.
    m_list->MsubSetCurJiyuu(i, txtJiyuuCd, txtJiyuuName, txtJiyuuRyaku);
    m_rec = m_list->jiyuu(i);
    return true;
}

bool JiyuuEditor::reread(const QString &key)
{
    // The list is read again first, so load() finds what is stored now and returns false if the
    // key has been deleted meanwhile.
    if (m_list)
        m_list->MsubGetJiyuuList(QString::number(m_kind));
    return load(key);
}

void JiyuuEditor::clear()
{
    m_rec = {};
    // The record shown before may have been one that can't be updated, which leaves the fields
    // disabled; a new record needs them open.
    for (QLineEdit *e : {txtJiyuuCd, txtJiyuuName, txtJiyuuRyaku}) {
        e->clear();
        e->setEnabled(true);
    }
}

void JiyuuEditor::collect()
{
    m_rec.code = txtJiyuuCd->text();
    m_rec.name = txtJiyuuName->text();
    m_rec.ryaku = txtJiyuuRyaku->text();
}

RecordEditor::Failure JiyuuEditor::check()
{
    // m_rec.code is the code as typed and currentKey() the one the record was opened under. Both
    // are passed because the user may have changed the code.
    return JiyuuData::checkReason(*GobjCADO, GstrKaishaCd, m_kind, m_rec, currentKey());
}

bool JiyuuEditor::save(CADO &db)
{
    // Kept for afterSave(): when 101 is changed to 105, the old code is needed both for the update
    // and for renaming the days of the open month.
    m_from = currentKey();
    return isStored() ? JiyuuData::updateReason(db, GstrKaishaCd, m_from, m_rec)
                      : JiyuuData::insertReason(db, GstrKaishaCd, m_rec);
}

void JiyuuEditor::afterSave()
{
    // The change goes to the month before the redraw, or the timesheet would draw the old code
    // again.
    KinmuSessionNotice::instance().changeMonth(JiyuuData::reasonsChanged(m_from, m_rec.code));
    redrawTimesheet();
}

JiyuuShosaiEditor::JiyuuShosaiEditor(JiyuuList *list, int kind, const QString &reasonCode, const QString &reasonName)
    : RecordEditor(QStringLiteral("事由詳細情報")), m_list(list)
{
    // The reason is fixed here for the editor's whole life. The form has no input for it, so
    // load() and clear() have to carry it over.
    m_rec.reason = reasonCode;
    body()->addWidget(titleLabel(QStringLiteral("事由詳細情報")));
    auto *form = new QFormLayout;
    lblJiyuuKbn = Layout::named(new QLabel(JiyuuData::kindText(kind), this), QStringLiteral("lblJiyuuKbn"));
    lblJiyuu = Layout::named(new QLabel(reasonCode + QStringLiteral("：") + reasonName, this), QStringLiteral("lblJiyuu"));
    txtJiyuuShosaiCd = Layout::named(new CodeField(3, KeyKind::Digits, this), QStringLiteral("txtJiyuuShosaiCd"));
    txtJiyuuShosaiName = nameField(this, QStringLiteral("txtJiyuuShosaiName"));
    txtJiyuuShosaiRyaku = nameField(this, QStringLiteral("txtJiyuuShosaiRyaku"));
    cmbHlyKbn = Layout::named(new QComboBox(this), QStringLiteral("cmbHlyKbn"));
    cmbHlyKbn->addItems({QStringLiteral("所定休日"), QStringLiteral("法定休日")});
    formRow(form, QStringLiteral(" 事由区分"), lblJiyuuKbn);
    formRow(form, QStringLiteral(" 事由"), lblJiyuu);
    formRow(form, QStringLiteral(" 事由詳細コード"), txtJiyuuShosaiCd);
    formRow(form, QStringLiteral(" 事由詳細名称"), txtJiyuuShosaiName);
    formRow(form, QStringLiteral(" 事由詳細略称"), txtJiyuuShosaiRyaku);
    formRow(form, QStringLiteral(" 休日区分"), cmbHlyKbn);
    body()->addLayout(form);
    linkNames(txtJiyuuShosaiName, txtJiyuuShosaiRyaku);
    auto *chain = new EnterChain(this);
    chain->chain({txtJiyuuShosaiCd, txtJiyuuShosaiName}, txtJiyuuShosaiRyaku);
    // The next field is worked out at the moment Enter is pressed, since the holiday kind is
    // enabled or disabled record by record.
    chain->add(txtJiyuuShosaiRyaku, [this]() -> QWidget * {
        return cmbHlyKbn->isEnabled() ? static_cast<QWidget *>(cmbHlyKbn) : static_cast<QWidget *>(cmdClose);
    });
    chain->add(cmbHlyKbn, cmdClose);
}

bool JiyuuShosaiEditor::load(const QString &key)
{
    if (!m_list)
        return false;
    const int i = m_list->indexOfJiyuuShosai(key);
    if (i < 0)
        return false;
    m_list->MsubSetCurJiyuuShosai(i, txtJiyuuShosaiCd, txtJiyuuShosaiName, txtJiyuuShosaiRyaku, cmbHlyKbn);
    // Set aside because the assignment below replaces the whole record; the detail must stay with
    // the reason the editor was opened for.
    const QString reason = m_rec.reason;
    m_rec = m_list->jiyuuShosai(i);
    m_rec.reason = reason;
    return true;
}

bool JiyuuShosaiEditor::reread(const QString &key)
{
    if (m_list)
        m_list->MsubGetJiyuuShosaiList(m_rec.reason);
    return load(key);
}

void JiyuuShosaiEditor::clear()
{
    // Resetting m_rec would lose the reason too, and a new detail would then be inserted without
    // one.
    const QString reason = m_rec.reason;
    m_rec = {};
    m_rec.reason = reason;
    for (QLineEdit *e : {txtJiyuuShosaiCd, txtJiyuuShosaiName, txtJiyuuShosaiRyaku}) {
        e->clear();
        e->setEnabled(true);
    }
    // The substitute workday's details carry no holiday kind.
    const bool noKind = reason == u"400";
    // Index -1 shows no kind and is collected as 0; other new details start with the first kind,
    // collected as 1.
    cmbHlyKbn->setCurrentIndex(noKind ? -1 : 0);
    cmbHlyKbn->setEnabled(!noKind);
}

void JiyuuShosaiEditor::collect()
{
    m_rec.code = txtJiyuuShosaiCd->text();
    m_rec.name = txtJiyuuShosaiName->text();
    m_rec.ryaku = txtJiyuuShosaiRyaku->text();
    // The combo counts from 0 and the record from 1, so index 1 gives 2 and an empty combo gives 0
    // for no kind.
    m_rec.hlyKbn = cmbHlyKbn->currentIndex() + 1;
}

RecordEditor::Failure JiyuuShosaiEditor::check()
{
    return JiyuuData::checkDetail(*GobjCADO, GstrKaishaCd, m_rec, currentKey());
}

bool JiyuuShosaiEditor::save(CADO &db)
{
    // Taken before the write, as in the reason editor, so that afterSave() can report the old
    // detail code beside the new one.
    m_from = currentKey();
    if (isStored())
        return JiyuuData::updateDetail(db, GstrKaishaCd, m_from, m_rec);
    // A detail joins its reason by the reason's stored kind.
    m_rec.kubun = m_list ? m_list->kubunOf(m_rec.reason) : QString();
    return JiyuuData::insertDetail(db, GstrKaishaCd, m_rec);
}

void JiyuuShosaiEditor::afterSave()
{
    // The first two arguments are empty because the reason's own code has not changed; only the
    // detail below it may have.
    KinmuSessionNotice::instance().changeMonth(JiyuuData::reasonsChanged({}, {}, m_rec.reason, m_from, m_rec.code));
    redrawTimesheet();
}
