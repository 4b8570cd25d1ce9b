#pragma once
#include "core/gui/screen.h"
#include <optional>

// The base of the small modal dialogs: F11 executes (clicks the execute button while it is
// enabled), F12 and Escape close without a result. A dialog of a result type derives from
// SmallDialogOf<Result>, calls finish(result) when its execution succeeds, and its opener reads
// run()'s value: empty when the user closed the dialog.
class SmallDialog : public Screen
{
    Q_OBJECT
public:
    explicit SmallDialog(const QString &name, QWidget *parent = nullptr);

protected:
    void setExecuteButton(QAbstractButton *button);
    // The button that closes (キャンセル); without one F12 and Escape close the dialog directly.
    void setCloseButton(QAbstractButton *button);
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
            opener->MsubOpenModal(this);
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
