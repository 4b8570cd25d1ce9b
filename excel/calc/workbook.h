#pragma once
#include "excel/calc/range.h"
#include <QString>
#include <QStringList>
#include <memory>

namespace Calc {

class Sheet;

// Page layout of a sheet for printing.
struct PageSetup
{
    bool landscape = false;
    int paperWidthMm = 210, paperHeightMm = 297; // portrait measures (A4)
    int fitWide = 0, fitTall = 0;                // pages to fit on (0: no limit); both 0: 100 %
    int leftMm = 15, rightMm = 15, topMm = 15, bottomMm = 15;
    bool centerHorizontally = false;
};

// One open workbook.
class Workbook
{
public:
    Workbook() = default;
    bool isNull() const { return !d; }

    // Sheet names in sheet order.
    QStringList sheetNames() const;
    // The sheet of that name (sheet names compare without regard to case); ErrNoSheet when
    // there is none.
    Sheet worksheet(const QString &name) const;
    Sheet activeSheet() const;
    // The address of what the workbook's window has selected ("A1"), as the program reports it.
    QString selectionAddress() const;

    // Prints every sheet once per copy on the named printer, or on the installation's printer
    // (Printers::forPrinting) when the name is empty, as one job on the paper of the active
    // sheet's page. ErrNoPrinter when the system has no printer, not that one, or one that takes
    // no jobs; ErrPrintFailed when the print system made no job.
    void printOut(int copies = 1, const QString &printer = {});
    // All sheets as one PDF file.
    void exportPdf(const QString &path);
    // Saves a copy in the format named by format ("xls", "xlsx", "ods"), or when that is empty
    // by the file name's extension; the workbook stays as it is.
    void saveCopyAs(const QString &path, const QString &format = {});
    bool isModified() const;
    void setModified(bool on);
    // Closes the workbook, discarding changes.
    void close();

    struct Impl;
    explicit Workbook(std::shared_ptr<Impl> impl) : d(std::move(impl)) {}
    const std::shared_ptr<Impl> &impl() const { return d; }

private:
    std::shared_ptr<Impl> d;
};

// One sheet of a workbook. Rows and columns are counted from 1.
class Sheet
{
public:
    Sheet() = default;
    bool isNull() const { return !d; }

    QString name() const;
    // Renames the sheet; ErrCall when the name is refused (taken, empty or holding a
    // character that sheet names may not contain).
    void setName(const QString &name);
    // Makes the sheet the active one of its workbook.
    void select();
    // A copy directly after this sheet, named by the program; the copy becomes active.
    Sheet copyAfter();
    void remove();
    // Page layout; the page has no header and no footer.
    void setPageSetup(const PageSetup &page);

    // Inserts a picture file (PNG, JPEG, …) with its top-left corner at the cell (row, column
    // from 1), anchored to it so that it moves when rows or columns before it are removed.
    // Sized widthMm × heightMm, or its own size when either is 0. ErrFileNotFound when the file
    // is missing, ErrOpenFailed when it is no picture.
    void insertPicture(const QString &path, int row, int column, double widthMm = 0, double heightMm = 0);
    struct Picture
    {
        QString anchor;       // the cell it is anchored at ("B3")
        int widthMm = 0, heightMm = 0;
    };
    QList<Picture> pictures() const;

    Range range(const QString &address) const;
    Range range(int row1, int column1, int row2, int column2) const;
    Range cell(int row, int column) const;
    Range cells() const;
    Range rows(const QString &address) const;
    Range columns(const QString &address) const;

    struct Impl;
    explicit Sheet(std::shared_ptr<Impl> impl) : d(std::move(impl)) {}

private:
    std::shared_ptr<Impl> d;
};

} // namespace Calc
