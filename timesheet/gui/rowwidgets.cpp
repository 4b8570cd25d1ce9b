#include "timesheet/gui/rowwidgets.h"
#include "core/gui/icons.h"
#include "core/gui/inputfilter.h"
#include "core/gui/screen.h"
#include <QColor>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>

RowLabel::RowLabel(QWidget *parent) : QLabel(parent)
{
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
}

void RowLabel::mousePressEvent(QMouseEvent *e)
{
    e->accept();
    Q_EMIT pressed(e->button(), e->globalPosition().toPoint());
}

void RowLabel::mouseDoubleClickEvent(QMouseEvent *e)
{
    e->accept();
    Q_EMIT doubleClicked();
}

QString GfncstrCssColor(int c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF).name();
}

void paintLabel(QLabel *l, int back, int fore)
{
    QPalette p = l->palette();
    const QColor b(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF);
    const QColor f(fore & 0xFF, (fore >> 8) & 0xFF, (fore >> 16) & 0xFF);
    if (p.color(QPalette::Window) == b && p.color(QPalette::WindowText) == f)
        return;
    p.setColor(QPalette::Window, b);
    p.setColor(QPalette::WindowText, f);
    l->setPalette(p);
}

void setPointer(QWidget *w, bool on, bool doubleClick)
{
    if (w->property("pointer").toBool() == on)
        return;
    w->setProperty("pointer", on);
    if (on)
        w->setCursor(doubleClick ? Icons::doubleClickPointer() : Icons::clickPointer());
    else
        w->unsetCursor();
}

QHBoxLayout *buildDayRange(QWidget *parent, QComboBox *(&combos)[2], const QString &dayLabel, bool dayItems,
                           QString &lastText)
{
    auto *range = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto *c = new QComboBox(parent);
        c->setObjectName(GfncstrArrayName(QStringLiteral("cmbIkkatuDay"), i));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        if (dayItems)
            for (int d = 1; d <= 31; ++d)
                c->addItem(QString::number(d));
        c->setFixedWidth(52);
        Input::installKeyFilter(c->lineEdit(), KeyKind::Digits);
        Input::setImeMode(c, Input::ImeMode::Disabled);
        QObject::connect(c->lineEdit(), &QLineEdit::textChanged, parent,
                         [&lastText, c] { GsubNumInputCheck(lastText, c->lineEdit(), 2, 0); });
        combos[i] = c;
        auto *lbl = new QLabel(QStringLiteral("日"), parent);
        lbl->setObjectName(GfncstrArrayName(dayLabel, i));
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
