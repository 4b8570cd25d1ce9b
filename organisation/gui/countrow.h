#pragma once
#include <QString>

class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace Organisation {

// A row of an editor's form with a count and the list button beside it: the caption label, the
// right-aligned value (objectName valueName, "0" at first) and the button.
void addCountRow(QWidget *editor, QGridLayout *form, const QString &buttonName, const QString &buttonCaption,
                 const QString &valueName, const QString &caption, QPushButton *&button, QLabel *&value);

} // namespace Organisation
