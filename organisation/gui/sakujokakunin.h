#pragma once
#include "core/gui/smalldialog.h"

class DateField;
class QLabel;
class QPushButton;
class SpinBar;

namespace Organisation {

// 削除確認: the deletion of an organisation unit confirmed with the date from which it no
// longer exists, never before the unit's start nor after its end (when it has one). run() gives
// the date, or nothing when cancelled. A notice, when given, tells under the question what the
// date does.
class SakujoKakunin : public SmallDialogOf<QString>
{
    Q_OBJECT
public:
    SakujoKakunin(const QString &startDate, const QString &question, QWidget *parent = nullptr,
                  const QString &endDate = {}, const QString &notice = {});

    QString MstrStartDate;
    QString endDate; // empty: open
    QLabel *lblNotion = nullptr;
    QLabel *lblDateNotice = nullptr;
    DateField *txtDeleteDate = nullptr;
    SpinBar *vsbDeleteDate = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

    void cmdOK_Click();
};

// The date chosen for the unit's deletion, or the empty text when the user cancelled (the
// caller then deletes nothing).
QString askDeleteDate(const QString &startDate, const QString &question, class Screen *opener,
                             const QString &endDate = {}, const QString &notice = {});

} // namespace Organisation
