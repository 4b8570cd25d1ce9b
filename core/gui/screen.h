#pragma once
#include "core/failure.h"
#include <QAbstractButton>
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <functional>

class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;

// The base of every screen of the program. A screen adds its controls and handlers; this
// class gives it what all of them share:
//
// - Caption GstrTitle + its name (screenName(), also its objectName) + an optional detail
//   (setCaptionDetail: the page shown) + an optional suffix (setCaptionSuffix:
//   "　（読み取り専用）", "　「holder」使用中"), and the icon "APL".
// - A place in the list of loaded screens (core/gui/screens.h: GfncblnFormLoaded,
//   GsubSystemEnd, Screens::find).
// - The hand-off. openChild(target) sets target->MfrmCallGamen to this screen, shows the
//   target modeless and hides this screen. When the target unloads it shows its caller again
//   and calls the caller's childClosed(target), which decides by the target's name what to
//   refresh; both are skipped while the program ends. A screen that itself runs modally does
//   not hide: its child is shown application-modal over it (so the whole chain stays modal)
//   and refreshes it when it unloads. Dialogs run modally through
//   openModal(dialog): the caller stays visible and reads the dialog's results afterwards.
//   Values an opener hands over (public members or properties of the target) are set after
//   construction and before the show: read them in beforeFirstShow(), not in the constructor.
// - Unloading. close() (also F12, 閉じる, the frame's close box) asks confirmUnload()
//   (an editor's changed-data question), sets the tag "UNLOADING", runs unload() once
//   (release the exclusive-use row here), shows the caller, and deletes a Window screen.
//   Dialog screens belong to their opener (usually a local object) and are only closed.
// - The pop-up menu MenuClose (閉じる, kugirisen, 終了) on a right click of the background or
//   a frame (addMenuClose), and the close button cmdClose with its key label lblF12
//   (addCloseButton).
// - Function keys, seen before the controls: setKey(key, button) presses the button only
//   while it is enabled; setKey(key, action) always runs the action; the close button's
//   F12 always closes; Home, End, PageUp and PageDown also reach the focused field. Enter
//   presses the push button that has the focus, else the default button (setEnterButton);
//   setCancelButton (Escape).
//
// Controls carry their names as objectName. Elements of a control array are named
// "name_index" (lblDay_0 … lblDay_41): arrayName and arrayItem build and find them.
class Screen : public QDialog
{
    Q_OBJECT
public:
    enum class Kind {
        Window, // a screen of its own, modeless, deleted when it unloads
        Dialog  // a small modal dialog, owned by its opener
    };

    explicit Screen(const QString &name, Kind kind = Kind::Window, QWidget *parent = nullptr);
    ~Screen() override;

    const QString &screenName() const { return m_name; }
    Kind kind() const { return m_kind; }
    QString tag() const { return m_tag; }
    void setTag(const QString &t) { m_tag = t; }
    bool isUnloading() const { return m_unloaded; }

    // The screen that opened this one.
    QPointer<Screen> MfrmCallGamen;

    // Opens target modeless as this screen's child and hides this screen until it closes.
    // showTarget false: the target stays hidden (it shows itself, or is closed, later).
    void openChild(Screen *target, bool showTarget = true);
    // Runs a dialog modally over this screen; returns the dialog's result code.
    int openModal(Screen *dialog);

    // Called when a screen that this one opened with openChild has closed and this one is
    // visible again. The default does nothing.
    virtual void childClosed(Screen *closed);

    void setCaptionSuffix(const QString &suffix);
    // Text between the screen's name and the suffix (a screen of several pages names the page
    // shown: "社員情報＜基本情報＞").
    void setCaptionDetail(const QString &detail);
    QMenu *menuClose() const { return m_menuClose; }

    void done(int r) override;
    void reject() override;

protected:
    friend class CommandBar; // registers its commands' keys and builds the close command
    // Runs once, just before the screen is first shown (the hand-over values are set then).
    virtual void beforeFirstShow() {}
    // Runs after every show, once the event loop is back (the screen is on top then).
    virtual void afterShow() {}
    // False keeps the screen open (an editor whose changes the user wants to keep and whose
    // save failed). Asked before every unload.
    virtual bool confirmUnload() { return true; }
    // The screen's unload handling; runs exactly once.
    virtual void unload() {}

    // The focused field of this screen gives its value first, as leaving it would (its completion,
    // its editingFinished, the screen's own step), and keeps the focus: before a save or a store
    // that comes without the focus leaving it (a function key, a close).
    void takeFocusedField();

    // Shows a failed check: its message (none after a reported database failure), then the focus
    // on its field (found by object name) with its text selected.
    void showFailure(const Failure &f);
    // The field of a failed check is about to get the focus (a screen of pages shows its page).
    virtual void revealField(QWidget *field) { Q_UNUSED(field) }

    void addMenuClose();
    QPushButton *addCloseButton();
    // The right-aligned ＯＫ / キャンセル row of the small dialogs (cmdOK, cmdCancel; neither
    // takes Enter by itself: the screen decides with setEnterButton).
    QHBoxLayout *buildOkCancelRow(QPushButton *&ok, QPushButton *&cancel);
    static QLabel *functionKeyLabel(const QString &key, QWidget *parent = nullptr);
    // The screen's title label lblTitle, in a larger bold font.
    QLabel *titleLabel(const QString &text);

    void setKey(int key, QAbstractButton *button);
    void setKey(int key, std::function<void()> action);
    // The key is the focused control's again (a screen that keeps fewer keys than its base).
    void removeKey(int key);
    void setEnterButton(QAbstractButton *b) { m_default = b; }
    void setCancelButton(QAbstractButton *b) { m_cancel = b; }

    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateCaption();
    bool handleKey(class QKeyEvent *k);

    struct Key
    {
        QPointer<QAbstractButton> button;
        std::function<void()> action;
    };
    QString m_name;
    Kind m_kind;
    QString m_tag;
    QString m_detail;
    QString m_suffix;
    bool m_shownOnce = false;
    bool m_unloaded = false;
    bool m_fieldTaken = false; // a key's command runs after its field was taken: not again
    bool m_hidCaller = false;
    bool m_modalOverCaller = false; // opened as a child of a modal screen
    QMenu *m_menuClose = nullptr;
    QHash<int, Key> m_keys;
    QPointer<QAbstractButton> m_default, m_cancel;
};

// "lblDay", 3 → "lblDay_3": the object name of an element of a control array.
QString arrayName(const QString &base, int index);

template <class T> T *arrayItem(const QObject *form, const QString &base, int index)
{
    return form ? form->findChild<T *>(arrayName(base, index)) : nullptr;
}

// The hourglass pointer for the lifetime of the object (nests; message boxes reset it).
class WaitPointer
{
public:
    WaitPointer();
    ~WaitPointer();
    WaitPointer(const WaitPointer &) = delete;
    WaitPointer &operator=(const WaitPointer &) = delete;
};
