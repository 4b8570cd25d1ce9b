#include "core/gui/hardcopy.h"
#include "core/gui/filedialog.h"
#include "core/printers.h"
#include "core/msgbox.h"
#include "core/settings.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QGroupBox *pair(QWidget *parent, const char *name, const QString &title, const char *opt, const QString &left,
                const QString &right, QRadioButton **out)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromUtf8(name));
    auto *h = new QHBoxLayout(box);
    const QString texts[] = {left, right};
    for (int i = 0; i < 2; ++i) {
        out[i] = new QRadioButton(texts[i], box);
        out[i]->setObjectName(arrayName(QString::fromUtf8(opt), i));
        h->addWidget(out[i]);
    }
    out[0]->setChecked(true);
    return box;
}
} // namespace

HardCopyDialog::HardCopyDialog(QWidget *parent) : SmallDialog(QStringLiteral("ハードコピー印刷"), parent)
{
    auto *v = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("ハードコピー印刷"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setStyleSheet(QStringLiteral("background:#0000c0; color:white; font-size:14pt; padding:4px 10px;"));
    v->addWidget(title);
    v->addWidget(pair(this, "fraPrintColor", QStringLiteral("印刷色"), "optPrintColor", QStringLiteral("カラー"),
                      QStringLiteral("モノクロ"), optPrintColor));
    v->addWidget(pair(this, "fraPrintHoukou", QStringLiteral("印刷方向"), "optPrintHoukou", QStringLiteral("横"),
                      QStringLiteral("縦"), optPrintHoukou));
    v->addWidget(pair(this, "fraPrintSaki", QStringLiteral("出力先"), "optPrintSaki", QStringLiteral("プリンタ"),
                      QStringLiteral("PDFファイル"), optPrintSaki));
    auto *print = new QPushButton(QStringLiteral("印刷"), this);
    print->setObjectName(QStringLiteral("cmdPrint"));
    QPushButton *close = nullptr;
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
        if (pdf.isEmpty())
            return;
    }
    // The user must not take a page that never came out for a printed one.
    if (!GsubHardCopy(target, optPrintColor[0]->isChecked(), optPrintHoukou[0]->isChecked(), pdf))
        MsgBox::show(QStringLiteral("印刷できませんでした。"), QStringLiteral("印刷不可"), MsgBox::Warning);
}

bool GsubHardCopy(QWidget *screen, bool colour, bool landscape, const QString &pdfPath)
{
    if (!screen)
        return false;
    WaitPointer wait;
    QPrinter printer(QPrinter::HighResolution);
    if (pdfPath.isEmpty()) {
        // A printer name the system does not know sends the page to another queue, and with no
        // printer at all the page goes nowhere: both print nothing.
        const QString name = Printers::forPrinting();
        if (name.isEmpty())
            return false;
        printer.setPrinterName(name);
    } else {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
    }
    printer.setColorMode(colour ? QPrinter::Color : QPrinter::GrayScale);
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(screen->windowTitle());
    screen->repaint();
    QImage image = screen->grab().toImage();
    if (!colour) // the page is grey whatever the printer makes of the colour mode
        image = image.convertToFormat(QImage::Format_Grayscale8);
    QPainter p;
    if (!printer.isValid() || !p.begin(&printer))
        return false;
    const QRect page = p.viewport();
    QSize size = image.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(page.x() + (page.width() - size.width()) / 2, page.y()), size), image);
    return p.end();
}

void showHardCopy(Screen *screen)
{
    if (!screen)
        return;
    HardCopyDialog dlg(screen);
    screen->openModal(&dlg);
}
