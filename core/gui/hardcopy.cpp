/*
 * Turns a screen into an image and draws it on one PDF page, which is either the user's own file
 * or a temporary one handed to a print queue. The dialog collects the choices and passes them to
 * GsubHardCopy, which shows no message itself: it returns false, and the dialog tells the user.
 */
#include "core/gui/hardcopy.h"
#include "core/gui/filedialog.h"
#include "core/gui/layout.h"
#include "core/printers.h"
#include "core/msgbox.h"
#include "core/settings.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

HardCopyDialog::HardCopyDialog(QWidget *parent) : SmallDialog(QStringLiteral("ハードコピー印刷"), parent)
{
    auto *v = new QVBoxLayout(this);
    v->addWidget(Layout::dialogTitle(this, QStringLiteral("ハードコピー印刷")));
    // The order of the labels matters: cmdPrint_Click reads index 0 as colour and as landscape,
    // and index 1 of the last group as PDF.
    v->addWidget(Layout::radioBox<QHBoxLayout>(this, QStringLiteral("印刷色"), QStringLiteral("fraPrintColor"),
                                               QStringLiteral("optPrintColor"),
                                               {QStringLiteral("カラー"), QStringLiteral("モノクロ")}, optPrintColor));
    v->addWidget(Layout::radioBox<QHBoxLayout>(this, QStringLiteral("印刷方向"), QStringLiteral("fraPrintHoukou"),
                                               QStringLiteral("optPrintHoukou"),
                                               {QStringLiteral("横"), QStringLiteral("縦")}, optPrintHoukou));
    v->addWidget(Layout::radioBox<QHBoxLayout>(
        this, QStringLiteral("出力先"), QStringLiteral("fraPrintSaki"), QStringLiteral("optPrintSaki"),
        {QStringLiteral("プリンタ"), QStringLiteral("PDFファイル")}, optPrintSaki));
    auto *print = new QPushButton(QStringLiteral("印刷"), this);
    print->setObjectName(QStringLiteral("cmdPrint"));
    QPushButton *close = nullptr;
    // Fills close, which the lines below use, so the row has to be built first.
    v->addLayout(executeCloseRow(print, close));
    setEnterButton(close);
    addMenuClose();
    close->setFocus();
    connect(print, &QPushButton::clicked, this, &HardCopyDialog::cmdPrint_Click);
}

void HardCopyDialog::cmdPrint_Click()
{
    QWidget *target = MfrmCallGamen;
    if (!target)
        return;
    QString pdf;
    if (optPrintSaki[1]->isChecked()) {
        pdf = FileDialog::getSaveFileName(this, QStringLiteral("PDFファイル"),
                                          Settings::programFolder() + u'/' + MfrmCallGamen->screenName()
                                              + QStringLiteral(".pdf"),
                                          QStringLiteral("PDF ファイル (*.pdf)"));
        // An empty path means the printer to GsubHardCopy, so a cancelled file choice must end
        // here or it would print.
        if (pdf.isEmpty())
            return;
    }
    // The user must not take a page that never came out for a printed one.
    QString why;
    if (!GsubHardCopy(target, optPrintColor[0]->isChecked(), optPrintHoukou[0]->isChecked(), pdf, &why))
        MsgBox::show((why.isEmpty() ? QString() : why + u'\r') + QStringLiteral("印刷できませんでした。"),
                     QStringLiteral("印刷不可"), MsgBox::Warning);
}

bool GsubHardCopy(QWidget *screen, bool colour, bool landscape, const QString &pdfPath, QString *why)
{
    if (!screen)
        return false;
    WaitPointer wait;
    // The page goes to the printer as a job of our own: the printer class hands its page over
    // without a word when the system refuses it, and with a name the system does not know it
    // takes another queue.
    QString queue;
    // Deleted with its contents on return, so the job must have been submitted by then.
    QTemporaryDir spool(QDir::temp().filePath(QStringLiteral("korvani-print-XXXXXX")));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    if (pdfPath.isEmpty()) {
        // Stays empty on the file route, which the test after painting relies on.
        queue = Printers::forPrinting(why);
        if (queue.isEmpty() || !spool.isValid())
            return false;
        printer.setPageSize(QPrinterInfo::printerInfo(queue).defaultPageSize());
        printer.setOutputFileName(spool.filePath(QStringLiteral("hardcopy.pdf")));
    } else {
        printer.setOutputFileName(pdfPath);
    }
    printer.setColorMode(colour ? QPrinter::Color : QPrinter::GrayScale);
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(screen->windowTitle());
    screen->repaint();
    // The widget renders itself, so the dialog lying over it is not in the picture.
    QImage image = screen->grab().toImage();
    if (!colour) // the page is grey whatever the printer makes of the colour mode
        image = image.convertToFormat(QImage::Format_Grayscale8);
    QPainter p;
    if (!printer.isValid() || !p.begin(&printer))
        return false;
    const QRect page = p.viewport();
    QSize size = image.size();
    // Fits the image to the page, enlarging it if need be: 1000x800 on a 9000x6000 page becomes
    // 7500x6000, drawn at the top with 750 left free on either side.
    size.scale(page.size(), Qt::KeepAspectRatio);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(page.x() + (page.width() - size.width()) / 2, page.y()), size), image);
    // Finishes the PDF; before this the file is not complete and must not be submitted.
    if (!p.end())
        return false;
    if (queue.isEmpty())
        return true;
    // The paper's size does not turn with the orientation: A4 gives 210 x 297 mm for landscape
    // too.
    const QPageSize paper = printer.pageLayout().pageSize();
    const QSizeF mm = paper.size(QPageSize::Millimeter);
    // A result of 0 means no job was made and counts as failure.
    return Printers::submit(queue, printer.outputFileName(), screen->windowTitle(), 1,
                            Printers::mediaName(mm.width(), mm.height()), why)
           != 0;
}

void showHardCopy(Screen *screen)
{
    if (!screen)
        return;
    HardCopyDialog dlg(screen);
    screen->openModal(&dlg);
}
