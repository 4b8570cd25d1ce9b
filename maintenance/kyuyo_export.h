#pragma once
#include "maintenance/kyuyo_selection.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class CADO;

// The payroll text file: one line per member of the unit on the closing date, one field per item
// of the export item list, in CP932 with CR LF after every line.
namespace KyuyoExport {

// What the timesheet list shows when the export runs: month key, unit codes (empty: the level
// above) and the month's closing date.
struct Target
{
    QString nengetsudo;
    QString jigyoshoCd, bumonCd, bukaCd;
    QString simeDate;
};

struct Options
{
    int delimiter = 0;     // 0 comma, 1 blank, 2 TAB
    bool colon = false;    // hour texts with ":" for the point (whole hours and minutes only)
    bool header = true;    // the item names as the first line
};

// The field delimiter of an option index.
QChar delimiterOf(int index);

// A field as the file writes it: "合計" items as hour text by the company's time display (with
// colon, and display 2, the point written as ":"), other numbers as digits, a null as nothing.
QString fieldText(const QString &item, const QVariant &value, bool colon);

// The fields joined by the delimiter, no quoting, then CR LF.
QString line(const QStringList &fields, QChar delimiter);

// The rows of the file, without the header: per member the fields of the items, in order. The
// members are those 勤務表一覧 shows the login user: bound by his view scope (Soshiki::scopeBound).
// unknown receives the first item that is neither a month-row column nor a derived item (no
// query is run then). False after a failed query (reported) or an unknown item.
bool rows(CADO &db, const QList<KyuyoItem> &items, const Target &target, bool colon, QList<QStringList> &out,
          QString *unknown = nullptr);

enum class Outcome {
    Written,
    NoMonth,      // the list's month or closing date is no month: nothing written
    UnknownItem,  // an item the month row does not hold: nothing written
    QueryFailed,  // reported by the database object: nothing written
    NotEncodable, // a field the code page cannot hold: nothing written
    WriteFailed   // the file could not be written: an existing one stays as it was
};
struct Result
{
    Outcome outcome = Outcome::Written;
    QString detail; // the unknown item, the field, or the system's reason
    int lines = 0;  // data lines written
};

// Runs the query first, then writes the whole file beside the target and puts it in place only
// when every line is written.
Result write(CADO &db, const QString &path, const QList<KyuyoItem> &items, const Target &target,
             const Options &options);

// The message of a failed write, and its title (no text for a failure the database object has
// already reported).
QString failureText(const Result &r);
QString failureTitle(const Result &r);

// The file name check before a write, as the screen runs it.
enum class NameCheck { Ok, Empty, Invalid };
// "abc" → "abc.txt", "abc." → "abc.txt"; a name with a point elsewhere as it is.
QString completeName(const QString &name);
// Blanks at both ends are removed first (name then holds the result).
NameCheck checkName(QString &name);

// The user's two choices in 社員一覧: item delimiter and time separator.
bool loadKugiri(CADO &db, const QString &kaishaCd, const QString &shainBng, int &item, int &time);
bool storeKugiri(CADO &db, const QString &kaishaCd, const QString &shainBng, int item, int time);

} // namespace KyuyoExport
