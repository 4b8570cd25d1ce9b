#pragma once
#include <QString>
#include <QVariant>
#include <functional>

class CADO;

// A new company of the shared database: its 会社一覧 row with default settings, placeholder
// organisation rows, copies of the template company's ("　") master tables, and the typed
// employee as its representative and first employee, with his affiliation and password.
namespace NewCompany {

// The template company and template employee whose rows new companies and employees copy.
inline const QString kTemplate = QStringLiteral("　");

// Writes a company's 会社一覧 row: the four leading values bound as given, then the settings every
// company starts with (the ones MfncblnMakeKaisha also takes into the session).
bool insertCompanyRow(CADO &db, const QVariant &code, const QVariant &name, const QVariant &kana,
                      const QVariant &daihyosha);

// Creates the company GstrKaishaCd with the representative GstrShainBng, whose password is
// stored hashed, in one transaction: either every row is written or none (failures are already
// reported), so a retry with the same code works. working() runs once the company row is
// accepted (the screen shows its "creating" notice). On success the session holds the company
// settings and the representative's personal values.
bool MfncblnMakeKaisha(const QString &password, const std::function<void()> &working = {});

// Gives an employee of the session's company the template employee's schedule lines and
// text-export items. Runs inside the caller's transaction, or in one of its own.
bool GsubInsertShainShoki(const QString &shainBng);

} // namespace NewCompany
