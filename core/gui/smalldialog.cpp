#include "core/gui/smalldialog.h"

SmallDialog::SmallDialog(const QString &name, QWidget *parent) : Screen(name, Kind::Dialog, parent)
{
    MsubSetKey(Qt::Key_F12, [this] { close(); });
    MsubSetKey(Qt::Key_Escape, [this] { close(); });
}

void SmallDialog::setExecuteButton(QAbstractButton *button) { MsubSetKey(Qt::Key_F11, button); }

void SmallDialog::setCloseButton(QAbstractButton *button)
{
    MsubSetKey(Qt::Key_F12, button);
    MsubSetKey(Qt::Key_Escape, button);
    MsubSetCancelButton(button);
}
