/*
 * Builds a caption, value and button in one line at the bottom of a form and returns the new
 * button and value label through its reference parameters, for the caller to connect and fill.
 */
#include "organisation/gui/countrow.h"
#include "core/gui/layout.h"
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace Organisation {

void addCountRow(QWidget *editor, QGridLayout *form, const QString &buttonName, const QString &buttonCaption,
                 const QString &valueName, const QString &caption, QPushButton *&button, QLabel *&value)
{
    // Read before anything is added: rowCount() is the index just past the last row.
    const int row = form->rowCount();
    button = new QPushButton(buttonCaption, editor);
    button->setObjectName(buttonName);
    button->setAutoDefault(false);
    QLabel *label = Layout::caption(editor, caption, valueName + QStringLiteral("Caption"), Layout::Frame::Panel, 120);
    value = new QLabel(QStringLiteral("0"), editor);
    value->setObjectName(valueName);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setFrameShape(QFrame::Panel);
    value->setFrameShadow(QFrame::Sunken);
    value->setMinimumWidth(80);
    auto *h = new QHBoxLayout;
    h->addWidget(label);
    h->addWidget(value);
    h->addWidget(button);
    h->addStretch();
    // Spans both columns, so the three widgets keep their own widths whatever the form's columns
    // need.
    form->addLayout(h, row, 0, 1, 2);
}

} // namespace Organisation
