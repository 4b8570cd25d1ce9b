#pragma once
#include "core/gui/smalldialog.h"

class DateField;
class QLabel;
class QPushButton;
class SpinBar;

namespace Organisation {

// 削除確認: the deletion of an organisation unit confirmed with the date from which it no
// longer exists, never before the unit's start. run() gives the date, or nothing when cancelled.
class SakujoKakunin : public SmallDialogOf<QString>
{
    Q_OBJECT
public:
    SakujoKakunin(const QString &startDate, const QString &question, QWidget *parent = nullptr);

    QString MstrStartDate;
    QLabel *lblNotion = nullptr;
    DateField *txtDeleteDate = nullptr;
    SpinBar *vsbDeleteDate = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

    void cmdOK_Click();
};

// The date chosen for the unit's deletion, or the empty text when the user cancelled (the
// caller then deletes nothing).
QString GfncstrAskDeleteDate(const QString &startDate, const QString &question, class Screen *opener);

} // namespace Organisation
