#pragma once
// A screen's Excel button as a user runs it: the click opens the output dialog, which is set to
// show or to print, run and closed. True when the dialog opened.
#include "excel/gui/excelshutsuryoku.h"
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

inline bool outputThroughDialog(const std::function<void()> &clickExcel, bool show)
{
    bool opened = false;
    QTimer::singleShot(0, [&opened, show] {
        auto *d = qobject_cast<ExcelShutsuryoku *>(QApplication::activeModalWidget());
        if (!d)
            return;
        opened = true;
        d->optOutputHouhou[show ? 0 : 1]->setChecked(true);
        d->cmdExecute->click();
        d->cmdClose->click();
    });
    clickExcel();
    return opened;
}

inline bool printThroughDialog(const std::function<void()> &clickExcel)
{
    return outputThroughDialog(clickExcel, false);
}
