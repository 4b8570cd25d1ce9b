#pragma once
#include "core/failure.h"
#include "employees/shainlist.h"
#include <QString>
#include <QUrl>
#include <functional>

class CADO;

// The checks and saves of the employee editor's two pages, on the editor's working copy.
namespace ShainSave {

// The first failed check: message, title and the object name of the control to focus. dbError:
// a query of the check failed (the database class has said so); refused without a message.
using Failure = ::Failure;

// What the checks and saves know besides the working copy.
struct Context
{
    QString kaishaCd;
    QString me;                // the login user's number
    bool masterRight = false;  // the login user may update master data
    bool stored = false;       // the employee's row exists (an existing employee, or saved here)
    QString oldBng;            // the number as loaded or last saved: the key of the row saved
    QString oldKengenCd;       // the rights code as loaded or last saved
};

Failure checkKihon(CADO &db, const GtypShainRec &w, const Context &c, const QString &password = QString(),
                   const QString &passwordAgain = QString());
Failure checkRenraku(const GtypShainRec &w);

// The basic page in one transaction: the employee row (all columns with their defaults for a new
// one, whose password is stored hashed), his one affiliation row from his joining date (closed on
// his leaving date), the number carried into the other tables, a new employee's template rows
// and the re-pricing of his work records. Either all of it is kept or nothing. Failures are
// reported.
bool saveKihon(CADO &db, const GtypShainRec &w, const Context &c, const QString &password = QString());
// The session's own and representative numbers after a kept change of number (saveKihon does it
// itself unless it runs inside a caller's transaction: the caller then calls it once it has committed).
void followNumber(const QString &oldBng, const QString &newBng);
// The contact columns of the row stored under c.oldBng; the number is not written.
bool saveRenraku(CADO &db, const GtypShainRec &w, const Context &c);

// The re-pricing of an employee's work-sheet amounts from a month on (it comes with the work
// sheets); none: nothing to re-price. Runs inside the save's transaction.
using Repricing = std::function<bool(CADO &, const QString &shainBng, const QString &nengetsudo, int tanka)>;
void setRepricing(Repricing r);

// "35歳11ヶ月" / "3年 0ヶ月": whole months from the date to the reference date, as years and months
// (negative when the date is later); empty for an empty, invalid or open (4712/12/31) date.
QString ageText(const QString &date, const QString &reference, const QString &unit);

// The address the home-page button may open: http or https ("http://" put in front of an
// address without a scheme); an empty URL for anything else.
QUrl homePageUrl(const QString &text);
// The mailto address of the mail button; empty for an empty or unusable address.
QUrl mailUrl(const QString &text);

// The photo file of a stored name inside the photo folder; empty when the name is empty or
// leads outside the folder (an absolute path, "..", a symbolic link that points out).
QString photoPath(const QString &folder, const QString &name);
// The name a photo from outside the folder is copied under: its file name, or, when that is
// taken, the same name with "_2", "_3" … before the extension.
QString photoCopyName(const QString &folder, const QString &fileName);

} // namespace ShainSave
