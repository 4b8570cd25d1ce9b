#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

// Who belongs to a unit of the session's company on a closing date. The lists of the month's
// timesheets, histories, leave, jobs, work sheets, the text export and the deletion and backup
// selections all ask this one question; they differ only in the columns they read beside it.
//
// A member has an affiliation row that
//   - covers the date, both ends included: 履歴開始日 <= date <= 履歴有効日 (or 履歴終了日, the end
//     as entered, for the lists that test that one);
//   - lies in the unit: each non-empty code narrows it, a department code only under an office
//     code, a section code only under both;
//   - is not on leave in the month: 休職開始年月度 > the month key (text order is month order;
//     "471212" when the employee is not on leave). The employee combos keep one whose leave
//     starts in the month itself (>=).
// The date is always bound as a date: bound as a text such as "2011/ 3/31" it would compare with
// the stored dates as text, and membership would go wrong both ways without a sound.
namespace Soshiki
{

struct Membership
{
    enum class End { Effective, Entered };          // 履歴有効日 / 履歴終了日
    enum class Leave { None, AfterMonth, FromMonth }; // no test / > month key / >= month key

    QVariant date;      // the closing date: a QDate or a date text ("2011/ 3/31", "2011/03/31")
    QString nengetsudo; // the month key of the leave test
    QString jigyoshoCd, bumonCd, bukaCd;
    QString shainBng; // when not empty, only this employee (beside the unit test, not under it)
    End end = End::Effective;
    Leave leave = Leave::AfterMonth;
};

// Appends " and <shainColumn> in (select 社員番号 from 所属履歴 where …)" and its parameters. False,
// with nothing appended, when the date is not a date or the leave test has no month key: a
// query without the condition would list every employee.
bool memberFilter(QString &sql, QVariantList &params, const Membership &m, const QString &shainColumn);

// Does a rights scope (0 himself … 4 the company) reach the unit? It is measured from the user's
// unit of the login (GstrJigyoshoCd …), for every date: a right is given for where he works now,
// so a manager moved by date sees the unit he heads, not the one he left or the one he will head.
// Scope 0 reaches no unit (his own data is the caller's test). GfncblnKoushinKengen is this test
// under the update scope.
bool unitInScope(int scope, const QString &jigyoshoCd, const QString &bumonCd, const QString &bukaCd);

// Lays a rights scope of the login user (0 himself … 4 the company) over the question: as asked
// where the scope covers the unit asked for (unitInScope), else narrowed to his own unit at the
// level the scope reaches; at 0 to himself, in whatever unit he is on the date. His own unit is
// the one of the login, whatever the date (the same unit the locked filters show and every right
// is judged by). False when the session knows no unit of his: nobody may be listed then, never more.
bool scopeBound(Membership &m, int scope);

// Whether an employee's own data is his to reach whatever the scope says.
enum class OwnData { Always, AsAnyone };
// The one rule of scope, per employee: may the login user reach (list, open, approve, change) the
// data of this employee for the closing date under the scope? Yes when an affiliation row of the
// employee covering the date (to 履歴有効日) lies in the unit scopeBound leaves; his own data always
// with OwnData::Always. False after a failed query or for an empty employee number.
bool reaches(int scope, const QString &shainBng, const QVariant &date, OwnData own = OwnData::Always);

// The members' employee numbers in ascending order, each once. ok is false after a failed query
// or a date that is not one (the list is then empty).
QStringList members(const Membership &m, bool *ok = nullptr);

} // namespace Soshiki
