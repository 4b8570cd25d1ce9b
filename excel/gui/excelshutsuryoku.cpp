#include "excel/gui/excelshutsuryoku.h"
#include "core/gui/layout.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "excel/cexcel.h"
#include "excel/dispatch.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ExcelShutsuryoku::ExcelShutsuryoku(QWidget *parent) : SmallDialog(QStringLiteral("Excel出力"), parent)
{
    auto *v = new QVBoxLayout(this);

    fraOutputHouhou = Layout::radioBox<QVBoxLayout>(
        this, QStringLiteral("出力方法"), QStringLiteral("fraOutputHouhou"), QStringLiteral("optOutputHouhou"),
        {QStringLiteral("Excelに出力し、最大表示する"), QStringLiteral("Excelに出力し、印刷する")}, optOutputHouhou);
    v->addWidget(fraOutputHouhou);

    // The title label and the kinds frame share one place; the caller shows one of them.
    auto *place = new QGridLayout;
    lblTitle = new QLabel(QStringLiteral("Excel 出力"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setStyleSheet(QStringLiteral("font-size:16pt; font-weight:bold;"));
    fraOutputSbt = new QGroupBox(QStringLiteral("出力種別"), this);
    fraOutputSbt->setObjectName(QStringLiteral("fraOutputSbt"));
    auto *kv = new QHBoxLayout(fraOutputSbt);
    static const char *const kinds[] = {"勤務表", "勤務表詳細", "作業表"};
    for (int i = 0; i < 3; ++i) {
        chkOutputSbt[i] = new QCheckBox(QString::fromUtf8(kinds[i]), fraOutputSbt);
        chkOutputSbt[i]->setObjectName(arrayName(QStringLiteral("chkOutputSbt"), i));
        kv->addWidget(chkOutputSbt[i]);
    }
    place->addWidget(lblTitle, 0, 0);
    place->addWidget(fraOutputSbt, 0, 0);
    v->addLayout(place);

    cmdExecute = new QPushButton(QStringLiteral("実行"), this);
    cmdExecute->setObjectName(QStringLiteral("cmdExecute"));
    v->addLayout(executeCloseRow(cmdExecute, cmdClose));

    addMenuClose();
    connect(cmdExecute, &QPushButton::clicked, this, &ExcelShutsuryoku::cmdExecute_Click);
    setCaption();
}

// The caption spells the dialog's name with a blank, unlike the name other screens look it up by.
void ExcelShutsuryoku::setCaption()
{
    setWindowTitle((GstrTitle.isEmpty() ? productTitle() : GstrTitle) + QStringLiteral("Excel 出力"));
}

void ExcelShutsuryoku::showEvent(QShowEvent *e)
{
    Screen::showEvent(e);
    setCaption();
}

void ExcelShutsuryoku::prepareFor(const ExcelSource &caller)
{
    const ExcelDispatch::Preparation p = caller.excelKinds();
    fraOutputSbt->setVisible(p.kindsVisible);
    lblTitle->setVisible(!p.kindsVisible);
    if (p.tickedKind >= 0 && p.tickedKind < 3)
        chkOutputSbt[p.tickedKind]->setChecked(true);
}

void ExcelShutsuryoku::openFor(Screen &caller)
{
    ExcelShutsuryoku dlg;
    if (const auto *source = dynamic_cast<const ExcelSource *>(&caller))
        dlg.prepareFor(*source);
    caller.openModal(&dlg);
}

void ExcelShutsuryoku::cmdExecute_Click()
{
    Screen *caller = MfrmCallGamen;
    auto *source = dynamic_cast<ExcelSource *>(caller);
    if (!source) {
        if (caller)
            MsgBox::warn(QStringLiteral("「%1」のExcel出力はできません。").arg(caller->screenName()), QStringLiteral("Excel出力不可"));
        return;
    }
    using ExcelDispatch::PageOption;
    ExcelDispatch::Input in;
    in.caller = source->excelSourceName();
    for (int i = 0; i < 3; ++i)
        in.kinds[i] = chkOutputSbt[i]->isChecked();
    in.shainKihon = source->excelOptionSelected(PageOption::ShainKihon);
    in.shainRenraku = source->excelOptionSelected(PageOption::ShainRenraku);
    in.kaishaKihon = source->excelOptionSelected(PageOption::KaishaKihon);
    const bool show = optOutputHouhou[0]->isChecked();

    // Every report is asked of the caller's source; a source hands on what another screen makes.
    for (const ExcelDispatch::Call &call : ExcelDispatch::planCalls(in)) {
        const quint64 before = CExcel::reportCount();
        bool built = false;
        try {
            built = source->buildExcelReport(call.report, show);
        } catch (...) {
            // An output that fails must not end the program: the user is told and may go on.
            built = false;
        }
        // A source that says done without having made a report object produced nothing, and
        // the user must not take that for a printed or shown report.
        if (!built || CExcel::reportCount() == before)
            MsgBox::warn(QStringLiteral("「%1」のExcel出力はできません。").arg(call.screen), QStringLiteral("Excel出力不可"));
    }
}
