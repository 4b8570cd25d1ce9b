#pragma once
// A screen's Excel button in tests: F11 on the screen, then in the output dialog the kinds
// ticked as given (none given: as the screen prepared them), print chosen, executed and closed.
#include "excel/gui/excelshutsuryoku.h"
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace DialogProbe {

struct Seen
{
    bool dialog = false;       // the output dialog came up, modal
    bool kindsVisible = false; // with its kinds frame shown
};

inline Seen printWithF11(QWidget *screen, const QList<int> &kinds = {})
{
    Seen seen;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<ExcelShutsuryoku *>(QApplication::activeModalWidget());
        if (!d)
            return;
        seen.dialog = true;
        seen.kindsVisible = d->fraOutputSbt->isVisibleTo(d);
        if (!kinds.isEmpty())
            for (int k = 0; k < 3; ++k)
                d->chkOutputSbt[k]->setChecked(kinds.contains(k));
        d->optOutputHouhou[1]->setChecked(true);
        QTest::keyClick(d, Qt::Key_F11);
        d->cmdClose->click();
    });
    QTest::keyClick(screen, Qt::Key_F11);
    return seen;
}

} // namespace DialogProbe
