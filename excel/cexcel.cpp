#include "excel/cexcel.h"
#include "core/printers.h"
#include "core/msgbox.h"
#include "core/settings.h"
#include "excel/calc/application.h"
#include "excel/calc/palette.h"
#include "excel/calc/calcerror.h"
#include "excel/calc/process.h"
#include "excel/calc/warm.h"
#include "excel/reportlogic.h"
#include <QDir>
#include <atomic>

namespace {

CExcel::ReleaseHook &releaseHook()
{
    static CExcel::ReleaseHook hook;
    return hook;
}
bool headlessShow = false;

// The standard error box of the report class. The pointer stays as the caller set it.
void errorBox(int number, const QString &source, const QString &description)
{
    MsgBox::show(QStringLiteral("ｴﾗｰ番号 ") + QString::number(number) + u'\r' + source
                     + QStringLiteral(" でｴﾗｰが発生しました。") + u'\r' + description,
                 QStringLiteral("ｴﾗｰ"), MsgBox::Warning);
}

const QString kTemplateSheet = QStringLiteral("TEMPLATE(0)");
constexpr double kCellPaddingMm = 1.0; // room between a plain list's text and its grid lines
// Rows of a plain list: 12 points fit a 10-point line only in fonts whose line is one em high;
// the Japanese fonts installed here need about 1.45 em, so a 12-point row puts the text on
// the grid lines. 18 points leave room above and below.
constexpr double kListRowHeight = 18;

QString noDisplayText()
{
    return QStringLiteral("表計算ソフトの画面を表示できません（画面表示用の表計算ソフトがインストールされていないか、画面がありません）。");
}

} // namespace

void CExcel::setReleaseHook(ReleaseHook hook) { releaseHook() = std::move(hook); }
void CExcel::setHeadlessShow(bool on) { headlessShow = on; }
void CExcel::clearStaleInstances() { Calc::Process::cleanStale(); }
void CExcel::endWarmInstance()
{
    Calc::Warm::end();
    Calc::endWatching();
}

namespace {
std::atomic<quint64> createdReports{0};
}

quint64 CExcel::reportCount() { return createdReports; }

CExcel::CExcel() { ++createdReports; }

CExcel::~CExcel()
{
    if (!m_app)
        return;
    try {
        if (releaseHook())
            releaseHook()(*m_app, m_visible);
        // A shown report belongs to the user from now on. An instance without windows could
        // never be seen, so it is not left behind.
        if (m_visible && !headlessShow)
            m_app->leaveToUser();
        else if (m_warm && m_ready && !m_visible)
            Calc::Warm::giveBack(std::move(m_app)); // kept for the next printed report
        else
            m_app->quit(); // an instance that has been through a failure is not kept
    } catch (...) {
    }
}

void CExcel::MblnExcelVisible(bool on)
{
    m_visible = on;
    if (on)
        m_app->cell(1, 1).select();
    m_app->setDisplayAlerts(on);
    m_app->setVisible(on);
}

void CExcel::MsubSetupExcelObject(const QString &LstrFileName, bool LblnOutputHouhou, const QString &LstrNenegetudo)
{
    m_ready = false;
    const bool newWorkbook = LstrFileName.isEmpty();
    // A print with nothing to take it is refused before the spreadsheet program starts.
    if (!newWorkbook && !LblnOutputHouhou && Calc::printToFile().isEmpty()) {
        QString why;
        if (Printers::forPrinting(&why).isEmpty())
            return printRefused(why);
    }
    try {
        Calc::StartOptions options;
        options.timeoutMs = Settings::spreadsheetTimeoutSeconds() * 1000;
        if (newWorkbook) {
            // The plain lists' callers ask for show mode here whatever the list is for; the list
            // method's own output method decides, so where no window can open the instance
            // starts without one and only a list to be shown fails, at its ending.
            options.headless = headlessShow || !Calc::Process::windowSystemAvailable();
        } else {
            options.headless = !LblnOutputHouhou || headlessShow;
            if (!options.headless && !Calc::Process::windowSystemAvailable())
                throw Calc::Error(Calc::ErrNoDisplay, noDisplayText());
        }
        m_headless = options.headless;
        // Printed (or saved) reports share one instance kept warm; a report to be shown gets one
        // of its own, which is left to the user. A plain list can only be printed where it
        // starts without windows.
        m_warm = options.headless && (newWorkbook || !LblnOutputHouhou);
        m_app = m_warm ? Calc::Warm::take(options) : std::make_unique<Calc::Application>(options);
        MblnExcelVisible(false);
        if (newWorkbook) {
            m_app->addWorkbook();
            Calc::Range all = m_app->cells();
            all.setColumnWidth(20);
            all.setRowHeight(kListRowHeight);
            all.setWrapText(true);
            all.font().setName(Settings::spreadsheetFont());
            all.font().setFontStyle(QStringLiteral("標準"));
            all.font().setSize(10);
            // A new sheet's page carries the program's own header (the sheet name) and footer
            // (the page number), and its text runs up to the grid lines: a list prints plain,
            // with margins, and with room beside the text.
            m_app->activeSheet().setPageSetup(Calc::PageSetup());
            all.setPadding(kCellPaddingMm);
            all.setVerticalAlignment(Calc::Xl::Center);
            m_ready = true;
            return;
        }
        QString relative = LstrFileName;
        relative.replace(u'\\', u'/');
        m_app->open(QDir(Settings::programFolder()).filePath(relative));
    } catch (const Calc::Error &e) {
        errorBox(e.number(), e.source(), e.description());
        return;
    }
    m_ready = true;
    // A site without the templates' font names its own in the settings.
    ignoreErrors([&] { m_app->cells().font().setName(Settings::spreadsheetFont()); });
    if (!LblnOutputHouhou)
        return; // print mode fills the template's own sheet, which is active as it opens
    // A taken or refused name, or a failed copy, leaves the report on whatever sheet is active.
    ignoreErrors([&] {
        Calc::Workbook book = m_app->activeWorkbook();
        const QString name = ReportLogic::uniqueSheetName(LstrNenegetudo, book.sheetNames());
        Calc::Sheet tmpl = book.worksheet(kTemplateSheet);
        tmpl.select();
        Calc::Sheet copy = tmpl.copyAfter();
        if (ReportLogic::isValidSheetName(name))
            copy.setName(name);
    });
}

void CExcel::MsubSetBorderBox(int lineWeight)
{
    using namespace Calc::Xl;
    Calc::Range sel = m_app->selection();
    sel.setBorders({DiagonalDown, DiagonalUp}, LineStyleNone, lineWeight, Calc::kColorIndexAutomatic);
    sel.setBorders({EdgeLeft, EdgeTop, EdgeBottom, EdgeRight}, Continuous, lineWeight, Calc::kColorIndexAutomatic);
}

void CExcel::MsubSetBorderRows()
{
    using namespace Calc::Xl;
    Calc::Range sel = m_app->selection();
    sel.setBorders({DiagonalDown, DiagonalUp, EdgeLeft, EdgeRight}, LineStyleNone, Thin, Calc::kColorIndexAutomatic);
    sel.setBorders({EdgeTop, EdgeBottom, InsideVertical, InsideHorizontal}, Continuous, Thin, Calc::kColorIndexAutomatic);
}

void CExcel::endReport(bool LblnOutputHouhou)
{
    if (LblnOutputHouhou) {
        if (m_headless && !headlessShow)
            throw Calc::Error(Calc::ErrNoDisplay, noDisplayText());
        m_app->cell(1, 1).select();
        MblnExcelVisible(true);
    } else {
        // The printer is the one the system lists (as the hard copy's); the spreadsheet program
        // would take a missing one for its own generic printer and print nowhere.
        QString printer;
        if (Calc::printToFile().isEmpty()) {
            QString why;
            printer = Printers::forPrinting(&why);
            if (printer.isEmpty())
                throw Calc::Error(Calc::ErrNoPrinter, why);
        }
        m_app->activeWorkbook().printOut(1, printer);
    }
}

void CExcel::runGuarded(const QString &source, const std::function<void()> &body)
{
    if (!m_ready || !m_app)
        return; // the set-up has shown its error box already
    try {
        body();
    } catch (const Calc::Error &e) {
        m_ready = false;
        if (e.number() == Calc::ErrNoPrinter || e.number() == Calc::ErrPrintFailed)
            printRefused(e.description());
        else
            errorBox(e.number(), source, e.description());
    }
}

void CExcel::writeCount(const QString &cell, qint64 n)
{
    Calc::Range r = m_app->range(cell);
    r.setNumberFormatLocal(QStringLiteral("#,##0"));
    r.setValue(QVariant(n));
}

void CExcel::printRefused(const QString &why)
{
    MsgBox::show(why + QStringLiteral("\r印刷できませんでした。"), QStringLiteral("印刷不可"), MsgBox::Warning);
}

void CExcel::ignoreErrors(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Calc::Error &) {
    }
}
