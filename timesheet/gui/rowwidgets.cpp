/*
 * Builds the pair of day number combos shared by the range dialogs and updates time boxes without
 * signalling an edit. The combos report text changes to a check that works on a text owned by the
 * caller.
 */
#include "timesheet/gui/rowwidgets.h"
#include "core/gui/inputfilter.h"
#include "core/gui/screen.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>

QHBoxLayout *buildDayRange(QWidget *parent, QComboBox *(&combos)[2], const QString &dayLabel, bool dayItems,
                           QString &lastText)
{
    auto *range = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto *c = new QComboBox(parent);
        c->setObjectName(arrayName(QStringLiteral("cmbIkkatuDay"), i));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        if (dayItems)
            for (int d = 1; d <= 31; ++d)
                c->addItem(QString::number(d));
        c->setFixedWidth(52);
        Input::installKeyFilter(c->lineEdit(), KeyKind::Digits);
        Input::setImeMode(c, Input::ImeMode::Disabled);
        // lastText is captured by reference and shared by both boxes, so it has to outlive them; a
        // member of the parent dialog meets this, a local variable would not.
        QObject::connect(c->lineEdit(), &QLineEdit::textChanged, parent,
                         [&lastText, c] { GsubNumInputCheck(lastText, c->lineEdit(), 2, 0); });
        combos[i] = c;
        auto *lbl = new QLabel(QStringLiteral("日"), parent);
        lbl->setObjectName(arrayName(dayLabel, i));
        range->addWidget(c);
        range->addWidget(lbl);
        if (i == 0) {
            auto *ft = new QLabel(QStringLiteral("～"), parent);
            ft->setObjectName(QStringLiteral("lblFromTo"));
            range->addWidget(ft);
        }
    }
    return range;
}

void setBox(QLineEdit *e, const QString &text)
{
    if (Input::fieldText(e) == text)
        return;
    // Holds back the box's signals until the function returns.
    const QSignalBlocker block(e);
    Input::setFieldText(e, text);
}
