/*
 * Carries out work on an open spreadsheet document through UNO: finding, copying and removing
 * sheets, page layout, pictures, printing, saving, and building the ranges that cell access starts
 * from. Calls into the program run inside guard, which applies the instance's deadline and turns
 * UNO exceptions into Calc::Error. Sheets share their workbook's Impl, so its closed flag and
 * remembered selection are common to all handles on that book. Printing is built on the PDF
 * export, whose file is then submitted to a print queue. Callers count rows and columns from 1,
 * UNO from 0, and the conversion happens here.
 */
#include "excel/calc/unoimpl.h"
#include "excel/calc/typedinput.h"
#include "core/printers.h"
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/awt/Point.hpp>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/graphic/GraphicProvider.hpp>
#include <com/sun/star/graphic/XGraphic.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/XCellAddressable.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <cmath>

namespace Calc {
using namespace Uno;

namespace {

// Has to run before d->app is touched, because d is null in a default-constructed Workbook. The
// flag lives in the shared Impl, so closing through one Workbook also stops its copies and the
// sheets of that book.
void checkOpen(const std::shared_ptr<Workbook::Impl> &d)
{
    if (!d || d->closed)
        throw Error(ErrCall, QStringLiteral("ブックは閉じられています。"));
}

Reference<css::sheet::XSpreadsheets> sheetsOf(const Workbook::Impl &b) { return b.doc->getSheets(); }

std::shared_ptr<Sheet::Impl> sheetImpl(const std::shared_ptr<Workbook::Impl> &book,
                                       const Reference<css::sheet::XSpreadsheet> &sheet)
{
    auto s = std::make_shared<Sheet::Impl>();
    s->book = book;
    s->sheet = sheet;
    return s;
}

// Has no guard of its own and throws UNO exceptions, so it must be called from inside one.
QString sheetName(const Reference<css::sheet::XSpreadsheet> &s)
{
    return qs(Reference<css::container::XNamed>(s, UNO_QUERY_THROW)->getName());
}

} // namespace

// Which sheet is active belongs to the view, so the controller is asked and not the document.
// There is no guard here; the callers supply it.
Reference<css::sheet::XSpreadsheet> Workbook::Impl::activeSheet() const
{
    Reference<css::sheet::XSpreadsheetView> view(controller, UNO_QUERY_THROW);
    return view->getActiveSheet();
}

Reference<css::util::XNumberFormats> Workbook::Impl::numberFormats()
{
    if (!formatList.is())
        formatList = Reference<css::util::XNumberFormatsSupplier>(doc, UNO_QUERY_THROW)->getNumberFormats();
    return formatList;
}

// Looks the code up in the document's format list and adds it if needed. A key means something
// only in the document that issued it, which is why the cache is kept per workbook. The entry is
// stored last, so a code the program rejects with an exception leaves nothing in the cache.
sal_Int32 Workbook::Impl::formatKey(const QString &code)
{
    const auto it = formats.constFind(code);
    if (it != formats.constEnd())
        return *it;
    Reference<css::util::XNumberFormats> nf = numberFormats();
    // The general format has a spelling of its own in every locale ("G/標準" in Excel's Japanese
    // one, which this program reads as a date code); it is looked up by its neutral name.
    const bool general = isGeneralFormat(code);
    // The locale decides how the letters of a format code are read, so it has to match the text
    // chosen below: English for "General", Japanese for other codes.
    const css::lang::Locale locale = general ? css::lang::Locale(ou("en"), ou("US"), OUString())
                                             : css::lang::Locale(ou("ja"), ou("JP"), OUString());
    const OUString text = general ? ou("General") : ou(code);
    // queryKey answers -1 for a code the document does not have yet; only then is it added.
    sal_Int32 key = nf->queryKey(text, locale, false);
    if (key == -1)
        key = nf->addNew(text, locale);
    formats.insert(code, key);
    return key;
}

QStringList Workbook::sheetNames() const
{
    checkOpen(d);
    return guard(d->app, [&] {
        QStringList out;
        const Sequence<OUString> names = sheetsOf(*d)->getElementNames();
        for (const OUString &n : names)
            out << qs(n);
        return out;
    });
}

// Compares the names itself, ignoring case, and then fetches the sheet by the program's own
// spelling: "DATA" finds a sheet called "Data". The first match in sheet order wins.
Sheet Workbook::worksheet(const QString &name) const
{
    checkOpen(d);
    return guard(d->app, [&] {
        const Sequence<OUString> names = sheetsOf(*d)->getElementNames();
        for (const OUString &n : names)
            if (qs(n).compare(name, Qt::CaseInsensitive) == 0)
                return Sheet(sheetImpl(d, Reference<css::sheet::XSpreadsheet>(sheetsOf(*d)->getByName(n), UNO_QUERY_THROW)));
        throw Error(ErrNoSheet, QStringLiteral("シート「%1」がありません。").arg(name));
    });
}

Sheet Workbook::activeSheet() const
{
    checkOpen(d);
    return guard(d->app, [&] { return Sheet(sheetImpl(d, d->activeSheet())); });
}

QString Workbook::selectionAddress() const
{
    checkOpen(d);
    return guard(d->app, [&] {
        Reference<css::view::XSelectionSupplier> sel(d->controller, UNO_QUERY_THROW);
        Reference<css::sheet::XCellRangeAddressable> r(sel->getSelection(), UNO_QUERY);
        // A selection that is not one block of cells, such as a drawing object, does not offer
        // this interface. UNO_QUERY then leaves the reference empty, and the caller gets an empty
        // string instead of an error.
        if (!r.is())
            return QString();
        const auto a = r->getRangeAddress();
        return areaText(cornerArea(a.StartRow + 1, a.StartColumn + 1, a.EndRow + 1, a.EndColumn + 1));
    });
}

// Checks the queue, exports the whole book to a temporary PDF, reads the job's title and paper
// from the document, and submits the file. Each failure throws before stage.done(), so only a
// finished print is timed.
void Workbook::printOut(int copies, const QString &printer)
{
    checkOpen(d);
    const StageTimer stage(Stage::Print);
    // With a print file set, the PDF is the whole result: no queue is asked, and copies and
    // printer have no effect.
    if (!printToFile().isEmpty()) {
        exportPdf(printToFile());
        stage.done();
        return;
    }
    // The queue is asked before any work: without a printer, or with one that refuses jobs,
    // the program would print nothing and still report success.
    QString why;
    const QString queue = printer.isEmpty() ? Printers::forPrinting(&why) : printer;
    if (queue.isEmpty())
        throw Error(ErrNoPrinter, why);
    if (const QString refused = Printers::refusal(queue); !refused.isEmpty())
        throw Error(ErrNoPrinter, refused);
    // The pages go to the queue as the document lays them out, as one job of our own: the
    // program's own print names the paper by its printer's nearest size (a landscape A3 goes
    // out as Ledger where the driver lists it) and reports success for a job the system refused.
    QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("korvani-print-XXXXXX")));
    if (!dir.isValid())
        throw Error(ErrPrintFailed, QStringLiteral("印刷用の一時フォルダを作成できません。"));
    // The folder and the PDF in it are deleted when dir goes out of scope, on return as well as on
    // an exception, so dir must outlive the submit call.
    const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
    exportPdf(pdf);
    const auto [title, media] = guard(d->app, [&] {
        const QString t = qs(Reference<css::frame::XTitle>(d->doc, UNO_QUERY_THROW)->getTitle());
        Reference<css::beans::XPropertySet> sheet(d->activeSheet(), UNO_QUERY_THROW);
        const OUString styleName = sheet->getPropertyValue(ou("PageStyle")).get<OUString>();
        Reference<css::style::XStyleFamiliesSupplier> fam(d->doc, UNO_QUERY_THROW);
        Reference<css::container::XNameAccess> styles(fam->getStyleFamilies()->getByName(ou("PageStyles")), UNO_QUERY_THROW);
        Reference<css::beans::XPropertySet> st(styles->getByName(styleName), UNO_QUERY_THROW);
        // Page styles measure in hundredths of a millimetre: 29700 becomes 297.0. The active
        // sheet's style names the paper for the entire job, even if other sheets use a different
        // size.
        const double w = st->getPropertyValue(ou("Width")).get<sal_Int32>() / 100.0;
        const double h = st->getPropertyValue(ou("Height")).get<sal_Int32>() / 100.0;
        return std::pair{t, Printers::mediaName(w, h)};
    });
    // A job number of 0 means that no job was made; why then supplies the error text.
    if (Printers::submit(queue, pdf, title, copies, media, &why) == 0)
        throw Error(ErrPrintFailed, why);
    stage.done();
}

// storeToURL writes a copy and leaves the document's own location alone, unlike storeAsURL. The
// path is made absolute first because a file URL cannot be relative. Failures surface as
// ErrPrintFailed, also when the export is called on its own.
void Workbook::exportPdf(const QString &path)
{
    checkOpen(d);
    guard(d->app, [&] {
        Reference<css::frame::XStorable> st(d->doc, UNO_QUERY_THROW);
        st->storeToURL(fileUrl(QFileInfo(path).absoluteFilePath()), seq({pv("FilterName", Any(ou("calc_pdf_Export")))}));
    }, ErrPrintFailed);
}

void Workbook::saveCopyAs(const QString &path, const QString &format)
{
    checkOpen(d);
    const QString ext = format.isEmpty() ? QFileInfo(path).suffix().toLower() : format;
    // The extension taken from the path is lowercased, so "Report.XLS" selects "MS Excel 97"; a
    // format passed in is compared exactly as given. Anything other than xls or xlsx is written as
    // an OpenDocument spreadsheet.
    const char *filter = ext == u"xls" ? "MS Excel 97" : ext == u"xlsx" ? "Calc MS Excel 2007 XML" : "calc8";
    guard(d->app, [&] {
        Reference<css::frame::XStorable> st(d->doc, UNO_QUERY_THROW);
        st->storeToURL(fileUrl(QFileInfo(path).absoluteFilePath()),
                       seq({pv("FilterName", Any(ou(filter))), pv("Overwrite", Any(true))}));
    }, ErrSaveFailed);
}

bool Workbook::isModified() const
{
    checkOpen(d);
    return guard(d->app, [&] { return Reference<css::util::XModifiable>(d->doc, UNO_QUERY_THROW)->isModified() != 0; });
}

void Workbook::setModified(bool on)
{
    checkOpen(d);
    guard(d->app, [&] { Reference<css::util::XModifiable>(d->doc, UNO_QUERY_THROW)->setModified(on); });
}

void Workbook::close()
{
    if (!d || d->closed)
        return;
    // Set before the program is called, so the book counts as closed even if the calls below fail,
    // and a second close() returns at once.
    d->closed = true;
    d->selection.reset();
    guard(d->app, [&] {
        // Clearing the modified flag first lets the document close without its changes being an
        // issue. With true, close hands ownership to whoever vetoes it, and that party must then
        // close the document later.
        Reference<css::util::XModifiable>(d->doc, UNO_QUERY_THROW)->setModified(false);
        Reference<css::util::XCloseable>(d->doc, UNO_QUERY_THROW)->close(true);
    });
}

// ---- Sheet ----

QString Sheet::name() const
{
    return guard(d->app(), [&] { return sheetName(d->sheet); });
}

void Sheet::setName(const QString &name)
{
    guard(d->app(), [&] {
        Reference<css::container::XNamed>(d->sheet, UNO_QUERY_THROW)->setName(ou(name));
        // The comparison is exact, so a name the program altered in any way also counts as
        // refused. This Error passes through guard unchanged, since guard catches only UNO
        // exceptions.
        if (sheetName(d->sheet) != name) // the program may refuse by keeping the old name
            throw Error(ErrCall, QStringLiteral("シート名「%1」は使えません。").arg(name));
    });
}

void Sheet::select()
{
    checkOpen(d->book);
    guard(d->app(), [&] {
        Reference<css::sheet::XSpreadsheetView>(d->book->controller, UNO_QUERY_THROW)->setActiveSheet(d->sheet);
        // The remembered selection is shared by the whole book, so it is dropped once another
        // sheet has been activated; otherwise it would outlast the switch.
        d->book->selection.reset();
    });
}

// Picks a free name, copies the sheet to the position behind the original, then fetches the copy
// by that name, because copyByName returns nothing. Selecting the copy also drops the book's
// remembered selection.
Sheet Sheet::copyAfter()
{
    checkOpen(d->book);
    return guard(d->app(), [&] {
        Reference<css::sheet::XSpreadsheets> sheets = sheetsOf(*d->book);
        const QString own = sheetName(d->sheet);
        const QStringList names = Workbook(d->book).sheetNames();
        const int pos = int(names.indexOf(own));
        // The name the program itself gives a copy: the original's name and "_2", "_3", …
        QString copyName;
        // Counts up to the first free name: with "Data" and "Data_2" present, a copy of "Data"
        // becomes "Data_3", and a copy of "Data_2" becomes "Data_2_2".
        for (int n = 2;; ++n) {
            copyName = own + QStringLiteral("_%1").arg(n);
            if (!sheets->hasByName(ou(copyName)))
                break;
        }
        // Positions count from 0. For the second of three sheets pos is 1, so the copy goes to
        // position 2 and the third sheet moves back by one.
        sheets->copyByName(ou(own), ou(copyName), sal_Int16(pos + 1));
        Sheet copy(sheetImpl(d->book, Reference<css::sheet::XSpreadsheet>(sheets->getByName(ou(copyName)), UNO_QUERY_THROW)));
        copy.select();
        return copy;
    });
}

// Sheets are removed by name, and the name is read at this moment so that an earlier rename is
// respected. Afterwards this object and ranges made from it refer to a sheet that is gone from the
// document.
void Sheet::remove()
{
    checkOpen(d->book);
    guard(d->app(), [&] { sheetsOf(*d->book)->removeByName(ou(sheetName(d->sheet))); });
}

// The layout is written to the page style the sheet uses, not to the sheet itself, so other sheets
// that name the same style change with it.
void Sheet::setPageSetup(const PageSetup &page)
{
    checkOpen(d->book);
    guard(d->app(), [&] {
        const OUString styleName = props(d->sheet)->getPropertyValue(ou("PageStyle")).get<OUString>();
        Reference<css::style::XStyleFamiliesSupplier> fam(d->book->doc, UNO_QUERY_THROW);
        Reference<css::container::XNameAccess> styles(fam->getStyleFamilies()->getByName(ou("PageStyles")), UNO_QUERY_THROW);
        Reference<css::beans::XPropertySet> st(styles->getByName(styleName), UNO_QUERY_THROW);
        // IsLandscape does not turn the paper by itself, so the sides are swapped here as well.
        // Landscape A4 gives w = 297 and h = 210, stored as 29700 and 21000 hundredths of a
        // millimetre.
        const int w = page.landscape ? page.paperHeightMm : page.paperWidthMm;
        const int h = page.landscape ? page.paperWidthMm : page.paperHeightMm;
        st->setPropertyValue(ou("IsLandscape"), Any(page.landscape));
        st->setPropertyValue(ou("Width"), Any(sal_Int32(w * 100)));
        st->setPropertyValue(ou("Height"), Any(sal_Int32(h * 100)));
        st->setPropertyValue(ou("LeftMargin"), Any(sal_Int32(page.leftMm * 100)));
        st->setPropertyValue(ou("RightMargin"), Any(sal_Int32(page.rightMm * 100)));
        st->setPropertyValue(ou("TopMargin"), Any(sal_Int32(page.topMm * 100)));
        st->setPropertyValue(ou("BottomMargin"), Any(sal_Int32(page.bottomMm * 100)));
        st->setPropertyValue(ou("HeaderIsOn"), Any(false));
        st->setPropertyValue(ou("FooterIsOn"), Any(false));
        st->setPropertyValue(ou("CenterHorizontally"), Any(page.centerHorizontally));
        // One value above 0 is enough to write both. Fitting 1 wide and 0 tall makes the sheet one
        // page across and as many pages long as it needs.
        if (page.fitWide > 0 || page.fitTall > 0) {
            st->setPropertyValue(ou("ScaleToPagesX"), Any(sal_Int16(page.fitWide)));
            st->setPropertyValue(ou("ScaleToPagesY"), Any(sal_Int16(page.fitTall)));
        }
    });
}

// Loads the file as a graphic, wraps it in a shape created by the document, adds that to the
// sheet's draw page, and then places, sizes and anchors it. The file is checked first, so a
// missing file and an unreadable picture give different errors.
void Sheet::insertPicture(const QString &path, int row, int column, double widthMm, double heightMm)
{
    checkOpen(d->book);
    if (!QFileInfo(path).isFile())
        throw Error(ErrFileNotFound, QStringLiteral("ファイル「%1」が見つかりません。").arg(path));
    guard(d->app(), [&] {
        Reference<css::graphic::XGraphic> graphic = css::graphic::GraphicProvider::create(d->app()->context)
            ->queryGraphic(seq({pv("URL", Any(fileUrl(QFileInfo(path).absoluteFilePath())))}));
        if (!graphic.is())
            throw Error(ErrOpenFailed, QStringLiteral("ファイル「%1」は画像ではありません。").arg(path));
        Reference<css::drawing::XShape> shape(
            Reference<css::lang::XMultiServiceFactory>(d->book->doc, UNO_QUERY_THROW)
                ->createInstance(ou("com.sun.star.drawing.GraphicObjectShape")),
            UNO_QUERY_THROW);
        props(shape)->setPropertyValue(ou("Graphic"), Any(graphic));
        Reference<css::drawing::XDrawPageSupplier>(d->sheet, UNO_QUERY_THROW)->getDrawPage()->add(shape);
        Reference<css::table::XCell> cell = d->sheet->getCellByPosition(column - 1, row - 1);
        // The cell's position is already in hundredths of a millimetre, the unit shapes use, so it
        // needs no conversion.
        shape->setPosition(props(cell)->getPropertyValue(ou("Position")).get<css::awt::Point>());
        css::awt::Size size(sal_Int32(std::lround(widthMm * 100)), sal_Int32(std::lround(heightMm * 100)));
        // One missing side discards both: 50 by 0 takes the picture's own size and does not scale
        // it to a width of 50. If the property yields no value, size keeps its zero side and the
        // pixel fallback still runs.
        if (size.Width <= 0 || size.Height <= 0) {
            props(graphic)->getPropertyValue(ou("Size100thMM")) >>= size;
            // A picture that carries no resolution of its own reports no size in mm: its pixels
            // at the screen's 96 dots per inch, as a spreadsheet inserts it.
            if (size.Width <= 0 || size.Height <= 0) {
                css::awt::Size pixels;
                props(graphic)->getPropertyValue(ou("SizePixel")) >>= pixels;
                // An inch is 2540 hundredths of a millimetre, so 192 pixels become 5080, or 50.8
                // mm.
                size = css::awt::Size(sal_Int32(std::lround(pixels.Width * 2540.0 / 96)),
                                      sal_Int32(std::lround(pixels.Height * 2540.0 / 96)));
            }
        }
        shape->setSize(size);
        props(shape)->setPropertyValue(ou("Anchor"), Any(cell));
    });
}

// Walks the sheet's draw page and reports each shape on it, with sizes rounded to whole
// millimetres: a width of 5080 is given as 51.
QList<Sheet::Picture> Sheet::pictures() const
{
    checkOpen(d->book);
    return guard(d->app(), [&] {
        QList<Picture> out;
        Reference<css::drawing::XDrawPage> page = Reference<css::drawing::XDrawPageSupplier>(d->sheet, UNO_QUERY_THROW)->getDrawPage();
        for (sal_Int32 i = 0; i < page->getCount(); ++i) {
            Reference<css::drawing::XShape> shape(page->getByIndex(i), UNO_QUERY);
            if (!shape.is())
                continue;
            Picture p;
            // The anchor may be the sheet instead of a cell. It then has no cell address, and the
            // entry keeps an empty anchor.
            Reference<css::sheet::XCellAddressable> cell(props(shape)->getPropertyValue(ou("Anchor")), UNO_QUERY);
            if (cell.is()) {
                const css::table::CellAddress a = cell->getCellAddress();
                p.anchor = areaText(cellArea(a.Row + 1, a.Column + 1));
            }
            const css::awt::Size size = shape->getSize();
            p.widthMm = int(std::lround(size.Width / 100.0));
            p.heightMm = int(std::lround(size.Height / 100.0));
            out << p;
        }
        return out;
    });
}

Range Sheet::range(const QString &address) const { return Range(makeRange(d, parseAddress(address))); }
Range Sheet::range(int row1, int column1, int row2, int column2) const
{
    return Range(makeRange(d, {cornerArea(row1, column1, row2, column2)}));
}
Range Sheet::cell(int row, int column) const { return Range(makeRange(d, {cellArea(row, column)})); }
Range Sheet::cells() const
{
    // kMaxRow and kMaxColumn are the last indexes counted from 0, while cornerArea counts from 1,
    // hence the + 1.
    Area all = cornerArea(1, 1, kMaxRow + 1, kMaxColumn + 1);
    all.wholeRows = all.wholeColumns = true;
    return Range(makeRange(d, {all}));
}
// Keeps the rows of each parsed area and widens it to all columns: "B3:D5" becomes rows 3 to 5 in
// full. Area fields count from 0, so 0 to kMaxColumn spans the sheet.
Range Sheet::rows(const QString &address) const
{
    QList<Area> areas = parseAddress(address);
    for (Area &a : areas) {
        a.firstColumn = 0, a.lastColumn = kMaxColumn, a.wholeRows = true;
    }
    return Range(makeRange(d, areas));
}
// The counterpart of rows(): "B3:D5" becomes columns B to D from the first row to the last.
Range Sheet::columns(const QString &address) const
{
    QList<Area> areas = parseAddress(address);
    for (Area &a : areas) {
        a.firstRow = 0, a.lastRow = kMaxRow, a.wholeColumns = true;
    }
    return Range(makeRange(d, areas));
}

} // namespace Calc
