#pragma once
#include <QString>
#include <optional>

class CADO;

// A list's sort choice kept per user in his 社員一覧 row: the chosen key (表示順) and the
// direction (昇降区分: 0 "昇順", 1 "降順").
namespace SortKeys {

struct Choice
{
    int key = 0;
    int direction = 0;
};

// The column pair of a list, such as 社員一覧表示順1 / 社員一覧昇降区分1; valid() only for the
// pairs 社員一覧 has (the names go into the statement text, so nothing else is accepted).
struct Columns
{
    QString order;
    QString direction;
    bool valid() const;
};

// The list "社員一覧" and slot 1 → 社員一覧表示順1 / 社員一覧昇降区分1; slot 0: no number.
Columns columnsOf(const QString &list, int slot = 0);

// The user's stored choice; nothing when the row or the columns hold none (or the read failed).
std::optional<Choice> load(CADO &db, const QString &kaishaCd, const QString &shainBng, const Columns &c);
// A failed write is reported to the user only when `report` is set.
bool store(CADO &db, const QString &kaishaCd, const QString &shainBng, const Columns &c, Choice choice,
           bool report = false);

QString directionText(int direction);

} // namespace SortKeys
