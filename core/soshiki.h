#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

class CADO;

// Look-ups on the dated organisation of the session's company (本社支店一覧, 事業所一覧, 部門一覧,
// 部課一覧) and on the affiliation history 所属履歴. A date argument is a QDate or a date text
// ("yyyy/mm/dd", or a period text such as "2010/ 4/20"); it is bound as a parameter.
//
// Two validity tests for a unit version on a date d:
//   current              設置開始日 <= d <= 設置終了日
//   valid for look-up    設置開始日 <= d <= 設置有効日 (the closing date of the period holding the end)
// and two for an affiliation row: up to 履歴終了日, or up to 履歴有効日.
// Every company, office and department owns a placeholder child with the empty code; counts and
// combos leave those out.

// Counts of units valid for look-up on the date (sections: current on the date), placeholders left out.
int GfnclngCountJigyosho(const QVariant &date);
int GfnclngCountBumon(const QVariant &date, const QString &jigyoshoCd);
int GfnclngCountBuka(const QVariant &date, const QString &jigyoshoCd, const QString &bumonCd);
// Employees whose affiliation row covers the date (to 履歴終了日), in the unit when codes are given:
// a department code counts only with an office code, a section code only with both.
int GfnclngCountShain(const QVariant &date, const QString &jigyoshoCd = QString(), const QString &bumonCd = QString(),
                      const QString &bukaCd = QString());

// The head office or branch of the section on the date; without such a section the first one
// current on the date; the empty text when there is none.
QString GfncstrGetHonshaShitenCd(const QString &jigyoshoCd, const QString &bumonCd, const QString &bukaCd,
                                 const QVariant &date);
// The company's lowest head-office/branch code over all versions (empty when there is none).
QString GfncstrGetHonshaCd();

// Affiliation rows of the employee covering the date (to 履歴有効日). From the first row, fills each
// of the three variables that does not hold the empty text on entry (callers put "　" into those
// they want). Returns the number of rows, -1 when the query failed (variables untouched).
int GfnclngGetShozoku(const QVariant &shainBng, const QVariant &date, QString &jigyoshoCd, QString &bumonCd,
                      QString &bukaCd);

// Do the unit's affiliation rows current on the reference date fit the new period? False with
// startFailed True when a row starts before newStart, False with startFailed False when a row
// ends after newEnd (newStart and newEnd "yyyy/mm/dd"; an empty newEnd checks the starts only).
// A failed query is a refusal: False, startFailed False, and queryFailed (when given) True, so
// that a caller does not blame a row that was never read.
bool GfnclngGetShozokuShain(const QString &newStart, const QString &newEnd, bool &startFailed, const QVariant &refDate,
                            const QString &jigyoshoCd, const QString &bumonCd, const QString &bukaCd,
                            const QString &honshaShitenCd, bool *queryFailed = nullptr);

// Ends the employee's latest affiliation row on endDate ("yyyy/mm/dd"), its effective end being
// the closing date of the period holding endDate under the employee's closing day.
void GsubCloseShozokuRireki(const QString &shainBng, const QString &endDate, int shimebi);

// The code of a combo item "code：name": the text before the first "：", else the whole text.
QString GfncstrGetCode(const QString &item);

namespace Soshiki
{

// "4712/12/31", the open end of every validity period.
QString openEnd();
// 設置有効日 / 履歴有効日 for an end date text: the open end for an empty text or the open end itself,
// else the closing date of the period holding it under the closing day.
QString effectiveEnd(const QString &endDate, int shimebi);

// Condition texts of the two validity tests, each with two '?' for the same date; prefix is a
// table name or alias with its dot ("部門一覧.") or empty.
QString currentOn(const QString &prefix = QString());       // 設置開始日 <= ? and 設置終了日 >= ?
QString validOn(const QString &prefix = QString());         // 設置開始日 <= ? and 設置有効日 >= ?
QString rirekiCurrentOn(const QString &prefix = QString()); // 履歴開始日 <= ? and 履歴終了日 >= ?
QString rirekiValidOn(const QString &prefix = QString());   // 履歴開始日 <= ? and 履歴有効日 >= ?

// The placeholder rows of a new unit, with the owner's three dates. Statements run through db
// without their own transaction (the caller's save holds one) and without the no-message flag.
// A new company: office, department and section with empty codes.
bool insertCompanyPlaceholders(CADO &db, const QString &kaishaCd, const QVariant &start, const QVariant &end,
                               const QVariant &valid, const QString &honshaCd);
// A new office: its department and section with empty codes.
bool insertOfficePlaceholders(CADO &db, const QString &kaishaCd, const QString &jigyoshoCd, const QVariant &start,
                              const QVariant &end, const QVariant &valid, const QString &honshaCd);
// A new department: its section with the empty code.
bool insertDepartmentPlaceholder(CADO &db, const QString &kaishaCd, const QString &jigyoshoCd, const QString &bumonCd,
                                 const QVariant &start, const QVariant &end, const QVariant &valid,
                                 const QString &honshaCd);

// Appends the unit conditions on 所属履歴 (事業所コード, 部門コード, 部課コード) with their
// parameters, nested by level: a lower code counts only when the upper ones are given.
void unitFilter(QString &sql, QVariantList &params, const QString &jigyoshoCd, const QString &bumonCd,
                const QString &bukaCd);

// One item of an organisation or employee combo, and the items the combo fillers add.
struct ComboItem {
    QString text;  // "code：name"
    QVariant data; // item data: closing day (employees by period), unit price (sections), or none
};
struct ShainItems {
    QList<ComboItem> items;                                  // the blank item first
    QStringList kyujitsuPtn, heijitsuTaikei, kyujitsuTaikei; // indexed like the items
};

// Units valid for look-up on the date, the blank item first; empty when not even the placeholder
// row is valid. ok is false after a failed query.
QList<ComboItem> jigyoshoItems(const QVariant &date, bool *ok = nullptr);
QList<ComboItem> bumonItems(const QVariant &date, const QString &jigyoshoCd, bool *ok = nullptr);
QList<ComboItem> bukaItems(const QVariant &date, const QString &jigyoshoCd, const QString &bumonCd, bool *ok = nullptr);
// Employees of the unit in the period whose closing-date text is given (to 履歴有効日, not on leave
// before that month), bound by the login user's rights scope (scopeBound; 4: the company). At
// scope 0 the user himself is always the one item after the blank, affiliated or not: his own
// timesheet is always his to see.
ShainItems shainItems(const QString &shimeDate, const QString &jigyoshoCd, const QString &bumonCd,
                      const QString &bukaCd, bool *ok = nullptr, int scope = 4);
// Employees of the unit on the date (to 履歴終了日), no blank item.
QList<ComboItem> shozokuShainItems(const QVariant &date, const QString &jigyoshoCd, const QString &bumonCd,
                                   const QString &bukaCd, bool *ok = nullptr);
// Latest version of each unit whose validity overlaps first..last.
QList<ComboItem> jigyoshoItemsSaishin(const QVariant &first, const QVariant &last, bool noBlank, bool *ok = nullptr);
QList<ComboItem> bumonItemsSaishin(const QVariant &first, const QVariant &last, bool noBlank, const QString &jigyoshoCd,
                                   bool *ok = nullptr);
QList<ComboItem> bukaItemsSaishin(const QVariant &first, const QVariant &last, const QString &jigyoshoCd,
                                  const QString &bumonCd, bool noBlank, bool price, bool *ok = nullptr);

// The dates around a closing date over which the unit combos and the employee combo of the filters
// show the same items: no unit version or affiliation starts or ends between them, and no leave
// starts in a month between. ok is false after a failed query (then nothing may be kept).
struct ComboWindow {
    QDate from, to;                   // the closing dates of the window, both included
    QString monthAfter, monthUpTo;    // month keys: after the first, up to the second (empty: open)
    bool ok = false;
    bool holds(const QDate &date, const QString &nengetsudo) const;
};
ComboWindow comboWindow(const QString &shimeDate);

} // namespace Soshiki
