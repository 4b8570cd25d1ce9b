/*
 * Ties keys and buttons together for the small dialogs. The constructor makes the closing keys
 * call close(); the row builders then pass their buttons to setExecuteButton() and
 * setCloseButton(), which choose the keys by the mode fixed at construction.
 */
#include "core/gui/smalldialog.h"
#include <QHBoxLayout>
#include <QPushButton>

SmallDialog::SmallDialog(const QString &name, QWidget *parent, Keys keys) : Screen(name, Kind::Dialog, parent), m_keys(keys)
{
    if (keys == Keys::Function)
        setKey(Qt::Key_F12, [this] { close(); });
    setKey(Qt::Key_Escape, [this] { close(); });
}

void SmallDialog::setExecuteButton(QAbstractButton *button)
{
    if (m_keys == Keys::Function)
        setKey(Qt::Key_F11, button);
    else
        setEnterButton(button);
}

void SmallDialog::setCloseButton(QAbstractButton *button)
{
    if (m_keys == Keys::Function)
        setKey(Qt::Key_F12, button);
    setKey(Qt::Key_Escape, button);
    setCancelButton(button);
}

// Both buttons come back through the references. A given onCancel replaces close() for the button
// and for Escape, so it has to close the dialog itself where that is wanted.
QHBoxLayout *SmallDialog::okCancelRow(QPushButton *&ok, QPushButton *&cancel, std::function<void()> onOk,
                                      std::function<void()> onCancel)
{
    QHBoxLayout *row = buildOkCancelRow(ok, cancel);
    connect(ok, &QPushButton::clicked, this, std::move(onOk));
    if (onCancel)
        connect(cancel, &QPushButton::clicked, this, std::move(onCancel));
    else
        connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    setExecuteButton(ok);
    setCloseButton(cancel);
    return row;
}

QHBoxLayout *SmallDialog::executeCloseRow(QPushButton *execute, QPushButton *&close)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    // Qt lets Enter in a dialog click an auto-default button; switched off, Enter typed in a field
    // does not pick this one.
    execute->setAutoDefault(false);
    row->addWidget(functionKeyLabel(QStringLiteral("F11"), this));
    row->addWidget(execute);
    row->addWidget(functionKeyLabel(QStringLiteral("F12"), this));
    close = addCloseButton();
    row->addWidget(close);
    setExecuteButton(execute);
    return row;
}
