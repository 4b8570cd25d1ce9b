#pragma once
#include "core/failure.h"
#include "core/gui/screen.h"
#include "core/haita.h"
#include <QList>
#include <QStringList>

class CADO;
class CommandBar;
class QBoxLayout;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class QVBoxLayout;

// The base of the screens that edit one stored record at a time (a code, a post, an employee).
//
// The opener hands over the keys of its rows and the row to show (setRecords); the editor steps
// through them with the move buttons cmdDataMove_0 … _3 (F5/Home first, F6/PageDown previous,
// F7/PageUp next, F8/End last). A new record (no row) disables the moves until it is saved;
// then "next" begins another new record.
//
// While a stored record is shown and the user may change it, the editor holds its exclusive-use
// row (screen name, lockKey()). Another holder, a missing right or the reference mode make every
// field read-only and add "　「holder」使用中" or "　（読み取り専用）" to the caption. After a save
// the row is held under the key saved (a first insert, a changed code); it is released when the
// unload goes ahead, never before the changed-data question has been answered.
//
// A change to any field (fields(), tracked through each widget's user property) enables 更新
// (cmdUpdate, F11). Leaving a changed record, by a move or by closing, asks 更新確認: Yes saves
// and stays when the save fails, No drops the changes. A save is collect(), check() (the first
// failure shown, its field focused) and save() inside one transaction; the exclusive-use row is
// taken only after that transaction has ended.
//
// When the editor closes its opener is shown again and refreshed (Screen's hand-off); the opener
// reads currentKey() to position itself and wasSaved() to know whether to read its rows again.
// An opener that must follow each save at once (a list beside the editor, a day to recompute)
// connects to recordSaved().
//
// An editor opened from a screen whose exclusive-use row already covers the record follows that
// row instead of taking its own (openerRow()). An editor with 別名保存 (addBetumei, F9) saves
// the shown fields under the code now in its code field as a new record, leaving the stored one.
//
// Forms (the constructor's): Records as above; Single, one record (setRecords with one key) and
// no moves; SingleUnlocked, the same without an exclusive-use row (a record that only its own
// user edits); StoresOnLeave, moves as Records, but leaving a changed record stores it without
// a question (and stays where it is when that store fails).
//
// Pages (addPage): option buttons opt<name>_0 … over a stack of pages, one shown at a time, each
// with its caption detail ("＜基本情報＞") and help id; switching asks 更新確認 first when the
// screen says so. A failed check shows the page that holds its field.
class RecordEditor : public Screen
{
    Q_OBJECT
public:
    enum class Mode { New, Modify, Reference };
    enum class Form { Records, Single, SingleUnlocked, StoresOnLeave };

    // The first failed check: its message, title and the field (by object name) that gets the focus.
    using Failure = ::Failure;

    explicit RecordEditor(const QString &name, QWidget *parent = nullptr, Form form = Form::Records);
    ~RecordEditor() override;

    // The opener's rows and the one to show; index -1 (or Mode::New) begins a new record.
    // Set before the editor is shown.
    void setRecords(const QStringList &keys, int index, Mode mode = Mode::Modify);

    Mode mode() const { return m_mode; }
    Form form() const { return m_form; }
    // The key of the record shown (after a save: the key saved); empty for an unsaved new record.
    QString currentKey() const { return m_stored ? m_storedKey : QString(); }
    QStringList keys() const { return m_keys; }
    int index() const { return m_index; }
    // A save has succeeded since the editor was opened.
    bool wasSaved() const { return m_saved; }
    bool isStored() const { return m_stored; }
    bool isChanged() const { return m_changed; }
    bool isEditable() const { return m_editable; }
    // The holder ("number：name") of the record's exclusive-use row when another user holds it.
    QString holder() const { return m_holder; }

    // The moves and 更新 as their buttons do them.
    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();
    bool saveRecord();
    // 別名保存: the fields inserted as a new record. On success the editor shows the new record;
    // when the insert fails it is on an unsaved new record, so a later 更新 inserts too.
    bool saveRecordAs();

    // The page shown (0 without pages) and the switch to another, as its option button does:
    // false when the page stays (pageAllowed refused it, or the 更新確認 save failed).
    int page() const { return m_page; }
    bool showPage(int page);
    QRadioButton *pageButton(int page) const;

Q_SIGNALS:
    // A save has succeeded (after the screen's own follow-up): the key saved.
    void recordSaved(const QString &key);

Q_SIGNALS:
    // The editor is unloading: its row given up, its last key still readable.
    void unloaded();

protected:
    // The stored record of that key into the fields; false when it could not be read.
    virtual bool load(const QString &key) = 0;
    // The same, read from the database: runs once the editor may change the record (its
    // exclusive-use row held), so that what another user stored before is what is edited. An
    // editor whose load() takes its opener's copy reads the database here. False: the record is
    // gone.
    virtual bool reread(const QString &key) { return load(key); }
    // The fields of a new record.
    virtual void clear() = 0;
    // The fields into the editor's record.
    virtual void collect() = 0;
    virtual Failure check() = 0;
    // Writes the collected record: an insert while !isStored(), otherwise an update of the row
    // stored under currentKey(). Runs inside the save's transaction; false fails the save.
    virtual bool save(CADO &db) = 0;
    // Runs after every save that succeeded, its transaction ended and the row held under the key
    // saved (loaded tables read again, say).
    virtual void afterSave() {}
    // The key of the collected (or loaded) record, as the opener's rows name it.
    virtual QString recordKey() const = 0;
    // The exclusive-use key of the record; the record key unless the screen says otherwise.
    virtual QString lockKey() const { return recordKey(); }
    // The right to change the records of this screen; the master right unless it says otherwise.
    virtual bool mayUpdate() const;
    // True: a new record takes the exclusive-use row under lockKey() too (the key of a record
    // without a code), so that one user at a time enters new records there.
    virtual bool locksNewRecords() const { return false; }
    // Runs after a save has been committed, before the row is taken under the key saved: the
    // screen brings its opener up to date and may hand over the opener's new rows.
    virtual void saved() {}
    // The opener's rows after a refresh and the one shown; an index outside them (the record no
    // longer listed) disables the moves. No record is loaded.
    void replaceRecords(const QStringList &keys, int index);
    // The input fields: change tracking and read-only.
    virtual QList<QWidget *> fields() const = 0;
    // A change the widgets do not report (a grid cell, say).
    void setChanged();
    // The fields as loaded or saved: 更新 off (after the screen refilled its lists, say).
    void setUnchanged();
    // Leaving a changed record: 更新確認, Yes saves (false when that fails), No drops the changes;
    // StoresOnLeave saves without the question.
    bool askToSave();
    // Shows the record again as if it were moved to (a screen whose right or page changed): read
    // anew, its access and exclusive-use row taken again. A new record already saved stays.
    void reshow();

    // The opener's exclusive-use row, when it covers the record shown: whether it does, and its
    // holder when another user holds it (the editor is then read-only with that holder's mark).
    struct OpenerRow
    {
        bool covers = false;
        QString holder;
    };
    virtual OpenerRow openerRow() const { return {}; }
    // May the moves step between stored records at all (false: they stay disabled)? And may the
    // record at that index be shown? A refusal there has told the user why; the editor keeps its
    // record.
    virtual bool movesAllowed() const { return true; }
    virtual bool mayMoveTo(int index) { Q_UNUSED(index) return true; }
    // The fields have just been made editable or read-only (a screen re-applies its own rules).
    virtual void accessChanged(bool editable) { Q_UNUSED(editable) }
    // Adds 別名保存 (cmdBetumei, F9 unless other keys are given) before `before` (hard copy by
    // default); a change of the code field enables it while a stored record is shown and may be
    // changed.
    void addBetumei(QLineEdit *codeField, const QList<int> &keys = {Qt::Key_F9},
                        const QAbstractButton *before = nullptr);
    QPushButton *cmdBetumei = nullptr;
    // While 別名保存 saves: the key of the record copied (a copy that takes rows of other tables
    // along reads them under it); empty during an ordinary save.
    QString copySource() const { return m_copySource; }

    // The focus on the first field that takes it (its text selected).
    void focusFirstField();

    // A page: its option button opt<name>_<index> goes into optionRow, its widget into the stack
    // (pageStack(), which the screen places); detail is the caption's text while it is shown.
    // asks: each page is a record of its own: a switch away from a changed one asks 更新確認 first,
    // and the page shown is read anew (reshow).
    QRadioButton *addPage(const QString &optionName, const QString &text, QWidget *page, QBoxLayout *optionRow,
                          const QString &detail, int helpId, bool asks = true);
    QStackedWidget *pageStack();
    // May the page be shown now (a page of a stored record only, say)?
    virtual bool pageAllowed(int page) const { Q_UNUSED(page) return true; }
    // The page has just been shown (its caption, help id and option set): focus, commands.
    virtual void pageShown(int page) { Q_UNUSED(page) }
    // A failed check shows the page of its field first.
    void revealField(QWidget *field) override;

    // A row of the editor's field form (a grid placed in body() by the first row): the caption
    // (named captionName where it is read later) in a raised panel, the field, and a control
    // beside it (a spin bar, a button).
    QLabel *addField(const QString &caption, QWidget *field, QWidget *extra = nullptr,
                     const QString &captionName = QString());

    // Where the screen puts its fields, above the moves and the commands.
    QVBoxLayout *body() const { return m_body; }
    CommandBar *commandBar() const { return m_bar; }
    // The editor's workbook command: Excel (cmdExcel) on F10 before 更新, and the hard copy moved
    // to F9. `open` runs on a click or F10.
    QPushButton *addExcelCommand(std::function<void()> open);
    QPushButton *cmdUpdate = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdDataMove[4] = {};

    // Shows the first record; a screen that overrides these calls them.
    void beforeFirstShow() override;
    bool confirmUnload() override;
    void unload() override;

private slots:
    void fieldChanged();

private:
    void addMoves(QBoxLayout *row);
    void setPage(int page, bool reread);
    void showRecord(int index);
    void loaded();
    void refreshAccess();
    void rereadHeld();
    Failure checkOwnFields() const;
    void releaseRow();
    void setAccess(bool editable, const QString &suffix);
    void setMoveButtons();
    void moveTo(int target);
    void trackChanges();
    bool locksRow() const { return m_form != Form::SingleUnlocked; }

    Form m_form;
    QVBoxLayout *m_body;
    class QGridLayout *m_fieldForm = nullptr;
    QStackedWidget *m_pages = nullptr;
    QButtonGroup *m_pageGroup = nullptr;
    struct Page
    {
        QRadioButton *option;
        QString detail;
        int helpId;
        bool asks;
    };
    QList<Page> m_pageList;
    int m_page = 0;
    bool m_switching = false;
    CommandBar *m_bar;
    QStringList m_keys;
    int m_index = -1;
    Mode m_mode = Mode::Modify;
    QString m_storedKey;
    QString m_copySource;
    bool m_stored = false;
    bool m_changed = false;
    bool m_editable = true;
    bool m_loading = false;
    bool m_saved = false;
    bool m_loadFailed = false;
    Haita::ScreenRow m_row;
    QString m_holder;
    bool m_tracking = false;
    QList<QWidget *> m_lockedByUs;
};
