#pragma once
#include <QString>
#include <exception>

namespace Calc {

// Why a call into the spreadsheet program failed. The numbers are ours (the spreadsheet
// program reports exceptions, not numbers); the report class shows them in its error box.
enum ErrorNumber {
    ErrNotInstalled = 1001, // the program file is missing
    ErrStartFailed = 1002,  // the process could not be started or ended during its start
    ErrStartTimeout = 1003, // no connection within the start timeout
    ErrFileNotFound = 1004, // a workbook file that does not exist
    ErrOpenFailed = 1005,   // a workbook file the program could not load
    ErrNoSheet = 1006,      // no sheet of that name
    ErrBadAddress = 1007,   // an address text we cannot read
    ErrNoPrinter = 1008,    // no printer, or not the one the settings name
    ErrPrintFailed = 1009,
    ErrSaveFailed = 1010,
    ErrDisconnected = 1011, // the program went away
    ErrCall = 1012,         // any other failed call
    ErrNoDisplay = 1013,    // a window was asked for where no window system is
    ErrTimeout = 1014       // the program did not answer in time and was ended
};

class Error : public std::exception
{
public:
    Error(int number, QString description, QString source = QStringLiteral("LibreOffice Calc"))
        : m_number(number), m_description(std::move(description)), m_source(std::move(source)),
          m_what(m_description.toUtf8())
    {
    }
    int number() const { return m_number; }
    const QString &description() const { return m_description; }
    const QString &source() const { return m_source; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    int m_number;
    QString m_description;
    QString m_source;
    QByteArray m_what;
};

} // namespace Calc
