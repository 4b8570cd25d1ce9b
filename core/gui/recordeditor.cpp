#include "core/gui/recordeditor.h"
#include "core/gui/commandbar.h"
#include "core/gui/fields.h"
#include "core/gui/hardcopy.h"
#include "core/gui/layout.h"
#include "core/haita.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "core/transaction.h"
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QPalette>
#include <QAbstractButton>
#include <QComboBox>
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTextEdit>

namespace {
enum Move { First, Previous, Next, Last };
} // namespace

RecordEditor::RecordEditor(const QString &name, QWidget *parent, Form form)
    : Screen(name, Kind::Window, parent), m_form(form), m_row(name)
{
    auto *outer = new QVBoxLayout(this);
    m_body = new QVBoxLayout;
    outer->addLayout(m_body, 1);

    auto *bottom = new QHBoxLayout;
    if (form == Form::Records || form == Form::StoresOnLeave)
        addMoves(bottom);
    m_bar = new CommandBar(this);
    m_bar->addStretch();
    cmdPrint = m_bar->add(QStringLiteral("cmdPrint"), QStringLiteral("ハードコピー"), {Qt::Key_F10},
                          [this] { showHardCopy(this); });
    cmdUpdate = m_bar->add(QStringLiteral("cmdUpdate"), QStringLiteral("更新"), {Qt::Key_F11}, [this] { saveRecord(); });
    cmdClose = m_bar->addClose();
    bottom->addWidget(m_bar, 1);
    outer->addLayout(bottom);
    addMenuClose();
    cmdUpdate->setEnabled(false);
}

QPushButton *RecordEditor::addExcelCommand(std::function<void()> open)
{
    m_bar->setKeys(cmdPrint, {Qt::Key_F9});
    return m_bar->insert(cmdUpdate, QStringLiteral("cmdExcel"), QStringLiteral("Excel"), {Qt::Key_F10}, std::move(open));
}

void RecordEditor::addMoves(QBoxLayout *row)
{
    auto *fraData = new QFrame(this);
    fraData->setObjectName(QStringLiteral("fraData"));
    auto *moves = new QHBoxLayout(fraData);
    moves->setContentsMargins(0, 0, 0, 0);
    static const QStyle::StandardPixmap icons[4] = {QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
                                                    QStyle::SP_MediaSeekForward, QStyle::SP_MediaSkipForward};
    static const int keys[4][2] = {{Qt::Key_F5, Qt::Key_Home},
                                   {Qt::Key_F6, Qt::Key_PageDown},
                                   {Qt::Key_F7, Qt::Key_PageUp},
                                   {Qt::Key_F8, Qt::Key_End}};
    for (int i = 0; i < 4; ++i) {
        auto *b = new QPushButton(style()->standardIcon(icons[i]), QString(), fraData);
        b->setObjectName(arrayName(QStringLiteral("cmdDataMove"), i));
        b->setAutoDefault(false);
        moves->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { moveTo(i); });
        for (int key : keys[i])
            setKey(key, b);
        cmdDataMove[i] = b;
    }
    row->addWidget(fraData);
}

RecordEditor::~RecordEditor() = default;

void RecordEditor::setRecords(const QStringList &keys, int index, Mode mode)
{
    m_keys = keys;
    m_mode = index < 0 || keys.isEmpty() ? Mode::New : mode;
    m_index = m_mode == Mode::New ? -1 : qBound(0, index, int(keys.size()) - 1);
}

bool RecordEditor::mayUpdate() const { return GblnMasterKoushin; }

void RecordEditor::beforeFirstShow()
{
    trackChanges();
    showRecord(m_index);
    // Typing goes to the record from the start, unless the screen has put the focus itself.
    if (!focusWidget())
        focusFirstField();
}

void RecordEditor::focusFirstField()
{
    for (QWidget *w : fields())
        if (w->isEnabled() && w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(this)) {
            w->setFocus();
            if (auto *e = qobject_cast<QLineEdit *>(w))
                e->selectAll();
            return;
        }
}

// Every field reports its changes through the signal of its user property (the text of a line
// edit, the check of a box, the text of a combo), so the field widgets of any kind are tracked.
void RecordEditor::trackChanges()
{
    if (m_tracking)
        return;
    m_tracking = true;
    const int slot = metaObject()->indexOfSlot("fieldChanged()");
    for (QWidget *w : fields()) {
        if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
            connect(p, &QPlainTextEdit::textChanged, this, &RecordEditor::fieldChanged);
            continue;
        }
        if (auto *t = qobject_cast<QTextEdit *>(w)) {
            connect(t, &QTextEdit::textChanged, this, &RecordEditor::fieldChanged);
            continue;
        }
        const QMetaProperty user = w->metaObject()->userProperty();
        if (user.hasNotifySignal())
            QMetaObject::connect(w, user.notifySignalIndex(), this, slot);
    }
}

void RecordEditor::fieldChanged()
{
    setChanged();
}

void RecordEditor::setChanged()
{
    if (m_loading || !m_editable)
        return;
    m_changed = true;
    cmdUpdate->setEnabled(true);
}

void RecordEditor::setUnchanged()
{
    m_changed = false;
    cmdUpdate->setEnabled(false);
    if (cmdBetumei)
        cmdBetumei->setEnabled(false);
}

void RecordEditor::showRecord(int index)
{
    WaitPointer wait;
    m_loading = true;
    if (index >= 0 && index < m_keys.size()) {
        m_index = index;
        m_storedKey = m_keys.at(index);
        m_loadFailed = !load(m_storedKey);
        m_stored = !m_loadFailed;
    } else {
        m_index = -1;
        m_storedKey.clear();
        m_stored = false;
        m_loadFailed = false;
        clear();
    }
    loaded();
}

// Whatever was read, the form starts unchanged, with the access, the row and the moves of the
// record now shown.
void RecordEditor::loaded()
{
    m_loading = false;
    setUnchanged();
    refreshAccess();
    rereadHeld();
    setMoveButtons();
}

void RecordEditor::reshow()
{
    if (!m_stored || (m_index >= 0 && m_index < m_keys.size())) {
        showRecord(m_index);
        return;
    }
    // A new record saved here has no row of the opener: it is read under the key it was saved by.
    WaitPointer wait;
    m_loading = true;
    m_loadFailed = !load(m_storedKey);
    loaded();
}

// The opener's rows were read before the row was taken here; another user may have stored the
// record in between. Once it may be changed it is read again, so that a save never writes an old
// copy back over another user's.
void RecordEditor::rereadHeld()
{
    if (!m_stored || !m_editable || m_loadFailed)
        return;
    m_loading = true;
    const bool ok = reread(m_storedKey);
    m_loading = false;
    setUnchanged();
    if (ok)
        return;
    m_loadFailed = true; // deleted meanwhile: nothing left to change
    m_stored = false;
    refreshAccess();
}

// What leaving each field would have done, done before the check: a date box holding no date
// refuses the save with its own message instead of being emptied or stored as no date.
RecordEditor::Failure RecordEditor::checkOwnFields() const
{
    for (QWidget *w : fields()) {
        auto *date = qobject_cast<DateField *>(w);
        if (!date || date->isReadOnly() || !date->isEnabled())
            continue;
        if (!date->complete()) {
            const QString name = date->fieldName();
            Failure f;
            f.message = name + QStringLiteral("が不正です。");
            f.title = name + QStringLiteral("不正");
            f.field = date->objectName();
            return f;
        }
    }
    return {};
}

void RecordEditor::releaseRow() { m_row.release(); }

// Who may change the record shown: the right, the mode and the exclusive-use row decide. The row
// is taken here only, after any save's transaction has ended.
void RecordEditor::refreshAccess()
{
    m_holder.clear();
    if (const OpenerRow opener = openerRow(); opener.covers) {
        releaseRow();
        if (!opener.holder.isEmpty())
            setAccess(false, Haita::heldMark(opener.holder));
        else if (m_mode == Mode::Reference || !mayUpdate())
            setAccess(false, Haita::readOnlyMark());
        else
            setAccess(!m_loadFailed, QString());
        return;
    }
    if (m_mode == Mode::Reference || !mayUpdate()) {
        releaseRow();
        setAccess(false, Haita::readOnlyMark());
        return;
    }
    if (m_loadFailed) {
        releaseRow();
        setAccess(false, QString());
        return;
    }
    if (!locksRow() || (!m_stored && !locksNewRecords())) {
        releaseRow();
        setAccess(true, QString());
        return;
    }
    // Taking the row gives up the one of the record shown before; the one held is kept.
    const Haita::ScreenRow::Access access = m_row.take(lockKey(), true);
    m_holder = access.holder;
    setAccess(access.editable, access.mark);
}

namespace {
const char *const kOwnPalette = "korvaniOwnPalette";

// A read-only text field looks so: the window's colour behind its text, as a disabled one has,
// and its own colours back once it may be changed again.
void showReadOnly(QWidget *w, bool readOnly)
{
    if (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractButton *>(w))
        return; // disabled instead, which shows
    if (readOnly) {
        w->setProperty(kOwnPalette, w->testAttribute(Qt::WA_SetPalette) ? QVariant::fromValue(w->palette()) : QVariant(0));
        QPalette p = w->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Window));
        w->setPalette(p);
        return;
    }
    const QVariant own = w->property(kOwnPalette);
    if (!own.isValid())
        return;
    w->setPalette(own.typeId() == QMetaType::QPalette ? own.value<QPalette>() : QPalette());
    w->setProperty(kOwnPalette, QVariant());
}
} // namespace

void RecordEditor::setAccess(bool editable, const QString &suffix)
{
    m_editable = editable;
    setCaptionSuffix(suffix);
    // Undo only what an earlier read-only state did: fields the screen disabled itself stay so.
    for (QWidget *w : std::as_const(m_lockedByUs)) {
        showReadOnly(w, false);
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setReadOnly(false);
        else if (auto *s = qobject_cast<QAbstractSpinBox *>(w))
            s->setReadOnly(false);
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
            p->setReadOnly(false);
        else if (auto *t = qobject_cast<QTextEdit *>(w))
            t->setReadOnly(false);
        else
            w->setEnabled(true);
    }
    m_lockedByUs.clear();
    if (!editable) {
        for (QWidget *w : fields()) {
            bool wasOpen = false;
            if (auto *e = qobject_cast<QLineEdit *>(w)) {
                wasOpen = !e->isReadOnly();
                e->setReadOnly(true);
            } else if (auto *s = qobject_cast<QAbstractSpinBox *>(w)) {
                wasOpen = !s->isReadOnly();
                s->setReadOnly(true);
            } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
                wasOpen = !p->isReadOnly();
                p->setReadOnly(true);
            } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
                wasOpen = !t->isReadOnly();
                t->setReadOnly(true);
            } else {
                wasOpen = w->isEnabled();
                w->setEnabled(false);
            }
            if (wasOpen) {
                m_lockedByUs << w;
                showReadOnly(w, true);
            }
        }
        setUnchanged();
    }
    accessChanged(editable);
}

void RecordEditor::setMoveButtons()
{
    if (!cmdDataMove[0])
        return;
    const int last = int(m_keys.size()) - 1;
    if (m_mode == Mode::New) {
        for (QPushButton *b : cmdDataMove)
            b->setEnabled(false);
        // After a new record has been saved, "next" begins another one.
        cmdDataMove[Next]->setEnabled(m_stored);
        return;
    }
    if (m_index < 0 || m_index > last || !movesAllowed()) {
        for (QPushButton *b : cmdDataMove)
            b->setEnabled(false);
        return;
    }
    const bool several = last > 0;
    cmdDataMove[First]->setEnabled(several && m_index > 0);
    cmdDataMove[Previous]->setEnabled(several && m_index > 0);
    cmdDataMove[Next]->setEnabled(several && m_index < last);
    cmdDataMove[Last]->setEnabled(several && m_index < last);
}

bool RecordEditor::askToSave()
{
    if (!m_changed)
        return true;
    if (m_form == Form::StoresOnLeave || MsgBox::askUpdate())
        return saveRecord();
    setUnchanged();
    return true;
}

void RecordEditor::moveTo(int target)
{
    if (!askToSave())
        return;
    if (m_mode == Mode::New) {
        if (target == Next) {
            showRecord(-1);
            focusFirstField(); // the next code goes into the code field
        }
        return;
    }
    const int last = int(m_keys.size()) - 1;
    int index = m_index;
    switch (target) {
    case First: index = 0; break;
    case Previous: index = m_index - 1; break;
    case Next: index = m_index + 1; break;
    default: index = last; break;
    }
    index = qBound(0, index, last);
    if (!mayMoveTo(index))
        return;
    showRecord(index);
}

void RecordEditor::moveFirst() { if (cmdDataMove[First]) cmdDataMove[First]->click(); }
void RecordEditor::movePrevious() { if (cmdDataMove[Previous]) cmdDataMove[Previous]->click(); }
void RecordEditor::moveNext() { if (cmdDataMove[Next]) cmdDataMove[Next]->click(); }
void RecordEditor::moveLast() { if (cmdDataMove[Last]) cmdDataMove[Last]->click(); }

bool RecordEditor::saveRecord()
{
    if (!m_editable || !GobjCADO)
        return false;
    takeFocusedField();
    Failure f = checkOwnFields();
    if (!f.failed()) {
        collect();
        f = check();
    }
    if (f.failed()) {
        showFailure(f);
        return false;
    }
    {
        WaitPointer wait;
        Transaction tx(*GobjCADO);
        if (!tx.isOpen() || !save(*GobjCADO) || !tx.commit())
            return false;
    }
    const QString key = recordKey();
    if (m_index >= 0 && m_index < m_keys.size())
        m_keys[m_index] = key; // a changed code renames the opener's row
    m_stored = true;
    m_storedKey = key;
    m_saved = true;
    setUnchanged();
    saved();
    refreshAccess(); // the row follows the key saved
    setMoveButtons();
    afterSave();
    emit recordSaved(key);
    return true;
}

void RecordEditor::replaceRecords(const QStringList &keys, int index)
{
    m_keys = keys;
    if (m_mode != Mode::New)
        m_index = index;
    setMoveButtons();
}


bool RecordEditor::saveRecordAs()
{
    if (!m_editable || !m_stored)
        return false;
    // The shown record's row stays as it is: the save inserts, and no opener row is renamed.
    m_copySource = m_storedKey;
    m_mode = Mode::New;
    m_stored = false;
    m_index = -1;
    m_storedKey.clear();
    setMoveButtons();
    const bool ok = saveRecord();
    m_copySource.clear();
    if (!ok)
        return false;
    m_mode = Mode::Modify;
    if (!m_keys.contains(m_storedKey))
        m_keys.append(m_storedKey);
    m_index = int(m_keys.indexOf(m_storedKey));
    setMoveButtons();
    return true;
}

void RecordEditor::addBetumei(QLineEdit *codeField, const QList<int> &keys, const QAbstractButton *before)
{
    cmdBetumei = m_bar->insert(before ? before : cmdPrint, QStringLiteral("cmdBetumei"), QStringLiteral("別名保存"), keys,
                               [this] { saveRecordAs(); });
    cmdBetumei->setEnabled(false);
    connect(codeField, &QLineEdit::textChanged, this, [this] {
        if (!m_loading && m_editable && m_stored)
            cmdBetumei->setEnabled(true);
    });
}

bool RecordEditor::confirmUnload() { return askToSave(); }

void RecordEditor::unload()
{
    releaseRow();
    emit unloaded();
}

QStackedWidget *RecordEditor::pageStack()
{
    if (!m_pages)
        m_pages = new QStackedWidget(this);
    return m_pages;
}

QRadioButton *RecordEditor::addPage(const QString &optionName, const QString &text, QWidget *page,
                                    QBoxLayout *optionRow, const QString &detail, int helpId, bool asks)
{
    if (!m_pageGroup) {
        m_pageGroup = new QButtonGroup(this);
        // A switch the editor refused (a failed save, a page not yet open) leaves the option as it was.
        connect(m_pageGroup, &QButtonGroup::idClicked, this, [this](int i) {
            if (!m_switching && i != m_page && !showPage(i)) {
                const QSignalBlocker block(m_pageList.at(m_page).option);
                m_pageList.at(m_page).option->setChecked(true);
            }
        });
    }
    const int index = int(m_pageList.size());
    auto *option = new QRadioButton(text, this);
    option->setObjectName(arrayName(optionName, index));
    m_pageGroup->addButton(option, index);
    if (optionRow)
        optionRow->addWidget(option);
    pageStack()->addWidget(page);
    m_pageList.append({option, detail, helpId, asks});
    if (index == 0) {
        option->setChecked(true);
        setCaptionDetail(detail);
        setProperty("HelpContextID", helpId);
    }
    return option;
}

QRadioButton *RecordEditor::pageButton(int page) const
{
    return page >= 0 && page < m_pageList.size() ? m_pageList.at(page).option : nullptr;
}

bool RecordEditor::showPage(int page)
{
    if (page < 0 || page >= m_pageList.size() || !pageAllowed(page))
        return false;
    const bool ownRecord = m_pageList.at(m_page).asks;
    if (page != m_page && ownRecord && !askToSave())
        return false;
    setPage(page, ownRecord);
    return true;
}

void RecordEditor::setPage(int page, bool reread)
{
    m_page = page;
    m_pages->setCurrentIndex(page);
    const Page &p = m_pageList.at(page);
    setCaptionDetail(p.detail);
    setProperty("HelpContextID", p.helpId);
    {
        m_switching = true;
        const QSignalBlocker block(p.option);
        p.option->setChecked(true);
        m_switching = false;
    }
    // A page that is a record of its own is read anew, under its own right and row.
    if (reread)
        reshow();
    pageShown(page);
}

void RecordEditor::revealField(QWidget *field)
{
    if (!m_pages)
        return;
    for (int i = 0; i < m_pages->count(); ++i)
        if (i != m_page && m_pages->widget(i)->isAncestorOf(field))
            setPage(i, false);
}

QLabel *RecordEditor::addField(const QString &caption, QWidget *field, QWidget *extra, const QString &captionName)
{
    if (!m_fieldForm) {
        m_fieldForm = new QGridLayout;
        m_body->addLayout(m_fieldForm);
    }
    const int row = m_fieldForm->rowCount();
    QLabel *label = Layout::caption(this, caption, captionName, Layout::Frame::Raised, 100);
    Input::setFieldName(field, caption.trimmed());
    m_fieldForm->addWidget(label, row, 0);
    m_fieldForm->addWidget(field, row, 1);
    if (extra)
        m_fieldForm->addWidget(extra, row, 2);
    return label;
}
