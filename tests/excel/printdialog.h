#pragma once
// A screen's Excel button in print mode, as a user runs it: the click opens the output dialog,
// which is set to print, run and closed. True when the dialog opened.
#include "excel/gui/excelshutsuryoku.h"
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

inline bool printThroughDialog(const std::function<void()> &clickExcel)
{
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
        auto *d = qobject_cast<ExcelShutsuryoku *>(QApplication::activeModalWidget());
        if (!d)
            return;
        opened = true;
        d->optOutputHouhou[1]->setChecked(true);
        d->cmdExecute->click();
        d->cmdClose->click();
    });
    clickExcel();
    return opened;
}
