#pragma once
#include <QString>
#include <QVariant>

namespace Calc {

// How a value written into a cell that is not formatted as text is taken: as if typed. A text
// that reads as a number, a date "yyyy/mm/dd" or a time "hh:mm" becomes that number, date or
// time; a cell still in the general format then also gets the format the typed form implies
// ("1,234" → "#,##0", "2010/04/05" → "yyyy/m/d", "08:30" → "h:mm"), as typing it would.
struct TypedInput
{
    QString input;      // what the program is given, in its neutral (English) notation
    QString autoFormat; // the implied number format, or empty
};

TypedInput typedInput(const QVariant &value);

// True for the general number format's code in any of the spellings the program uses.
bool isGeneralFormat(const QString &code);

} // namespace Calc
