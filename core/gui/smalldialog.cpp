#include "core/gui/smalldialog.h"
#include <QHBoxLayout>
#include <QPushButton>

SmallDialog::SmallDialog(const QString &name, QWidget *parent, Keys keys) : Screen(name, Kind::Dialog, parent), m_keys(keys)
{
    if (keys == Keys::Function)
        MsubSetKey(Qt::Key_F12, [this] { close(); });
    MsubSetKey(Qt::Key_Escape, [this] { close(); });
}

void SmallDialog::setExecuteButton(QAbstractButton *button)
{
    if (m_keys == Keys::Function)
        MsubSetKey(Qt::Key_F11, button);
    else
        MsubSetDefaultButton(button);
}

void SmallDialog::setCloseButton(QAbstractButton *button)
{
    if (m_keys == Keys::Function)
        MsubSetKey(Qt::Key_F12, button);
    MsubSetKey(Qt::Key_Escape, button);
    MsubSetCancelButton(button);
}

QHBoxLayout *SmallDialog::okCancelRow(QPushButton *&ok, QPushButton *&cancel, std::function<void()> onOk,
                                      std::function<void()> onCancel)
{
    QHBoxLayout *row = MfncOkCancelRow(ok, cancel);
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
    execute->setAutoDefault(false);
    row->addWidget(GfncKeyLabel(QStringLiteral("F11"), this));
    row->addWidget(execute);
    row->addWidget(GfncKeyLabel(QStringLiteral("F12"), this));
    close = MsubAddCloseButton();
    row->addWidget(close);
    setExecuteButton(execute);
    return row;
}
