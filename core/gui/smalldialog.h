#pragma once
#include "core/gui/screen.h"
#include <functional>
#include <optional>

// The base of the small modal dialogs. Keys::Function: F11 executes (clicks the execute button
// while it is enabled), F12 and Escape close without a result. Keys::EnterEscape, the form
// without function keys: Enter executes (ＯＫ, or the button that has the focus) and Escape
// cancels; no other key acts. A dialog of a result type derives from SmallDialogOf<Result>,
// calls finish(result) when its execution succeeds, and its opener reads run()'s value: empty
// when the user closed the dialog.
class SmallDialog : public Screen
{
    Q_OBJECT
public:
    enum class Keys { Function, EnterEscape };
    explicit SmallDialog(const QString &name, QWidget *parent = nullptr, Keys keys = Keys::Function);

    Keys keys() const { return m_keys; }

protected:
    void setExecuteButton(QAbstractButton *button);
    // The button that closes (キャンセル); without one F12 and Escape close the dialog directly.
    void setCloseButton(QAbstractButton *button);
    // The right-aligned ＯＫ / キャンセル row (cmdOK, cmdCancel): ＯＫ runs onOk and is the execute
    // button, キャンセル runs onCancel (closes when none is given) and is the close button.
    QHBoxLayout *okCancelRow(QPushButton *&ok, QPushButton *&cancel, std::function<void()> onOk,
                             std::function<void()> onCancel = {});
    // The execute and close row of the dialogs that stay open after executing: the execute button
    // (F11) and the close button cmdClose (F12), each with its key label.
    QHBoxLayout *executeCloseRow(QPushButton *execute, QPushButton *&close);

private:
    Keys m_keys;
};

template <class Result> class SmallDialogOf : public SmallDialog
{
public:
    using SmallDialog::SmallDialog;

    // Runs the dialog modally over the opener (which may be null) and returns what it finished with.
    std::optional<Result> run(Screen *opener = nullptr)
    {
        m_result.reset();
        if (opener)
            opener->openModal(this);
        else
            exec();
        return m_result;
    }
    const std::optional<Result> &result() const { return m_result; }

protected:
    void finish(Result r)
    {
        m_result = std::move(r);
        accept();
    }

private:
    std::optional<Result> m_result;
};
