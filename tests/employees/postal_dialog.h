#pragma once
#include "employees/gui/yuubinkensaku.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace PostalFixture
{

// Answers the next 郵便番号検索 once it runs: searches the code and takes the row, or cancels
// (row -1).
inline void answerSearch(const QString &code, int row)
{
    QTimer::singleShot(0, [code, row] {
        auto *d = qobject_cast<YuubinKensaku *>(QApplication::activeModalWidget());
        QVERIFY(d);
        if (row < 0) {
            d->cmdCancel->click();
            return;
        }
        d->mskYuubin->setText(code);
        d->cmdSearch->click();
        d->fxgYuubinList->selectRow(row);
        d->cmdOK->click();
    });
}

} // namespace PostalFixture
