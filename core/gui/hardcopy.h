#pragma once
#include "core/gui/smalldialog.h"

class QRadioButton;

// ハードコピー印刷: prints an image of the calling screen (MfrmCallGamen) as one page, in colour
// or monochrome, landscape or portrait, on the installation's printer (the desktop's default
// printer unless a printer is set) or into a PDF file. The dialog stays open after printing;
// a page that could not be printed is reported.
class HardCopyDialog : public SmallDialog
{
    Q_OBJECT
public:
    explicit HardCopyDialog(QWidget *parent = nullptr);
    void cmdPrint_Click();

private:
    QRadioButton *optPrintColor[2] = {};
    QRadioButton *optPrintHoukou[2] = {};
    QRadioButton *optPrintSaki[2] = {};
};

// Prints the screen's current image as one page. pdfPath empty: on the printer (Printers::forPrinting:
// none when the system has no printer, not the configured one, or one that takes no jobs), as
// one job of the print system; otherwise into that file. Failures print nothing and report
// nothing; *why says what failed. True when a page was written (the printer's job was made).
bool GsubHardCopy(QWidget *screen, bool colour, bool landscape, const QString &pdfPath = {}, QString *why = nullptr);

// The print button of a screen: opens the dialog modally over it.
void showHardCopy(Screen *screen);
