#pragma once
#include <QList>
#include <QString>
#include <optional>

class CADO;

// A list's sort choice kept per user in his 社員一覧 row: the chosen key (表示順) and the
// direction (昇降区分: 0 "昇順", 1 "降順"), one pair of columns per sort slot.
namespace SortKeys
{

struct Choice {
    int key = 0;
    int direction = 0;
    bool operator==(const Choice &) const = default;
};

// The column pair of a list, such as 社員一覧表示順1 / 社員一覧昇降区分1; valid() only for the
// pairs 社員一覧 has (the names go into the statement text, so nothing else is accepted).
struct Columns {
    QString order;
    QString direction;
    bool valid() const;
};

// The list "社員一覧" and slot 1 → 社員一覧表示順1 / 社員一覧昇降区分1; slot 0: no number.
Columns columnsOf(const QString &list, int slot = 0);

// The user's stored choice of each slot, read in one query into `choice` (grown to a choice per
// slot): a slot whose columns hold none keeps its own, and so does every slot when the row is
// missing or the read failed (ok false then). A stored direction other than 0 reads as 降順.
void load(CADO &db, const QString &kaishaCd, const QString &shainBng, const QList<Columns> &pairs,
          QList<Choice> &choice, bool *ok = nullptr);
// One slot's stored choice; nothing when it holds none.
std::optional<Choice> load(CADO &db, const QString &kaishaCd, const QString &shainBng, const Columns &c);
// The slots' choices in one statement; a failed write is reported to the user only when
// `report` is set.
bool store(CADO &db, const QString &kaishaCd, const QString &shainBng, const QList<Columns> &pairs,
           const QList<Choice> &choice, bool report = false);
bool store(CADO &db, const QString &kaishaCd, const QString &shainBng, const Columns &c, Choice choice,
           bool report = false);

// A slot whose key is none the list offers (keys 0 … keyCount − 1) takes its default, direction
// and all, as a list shows it.
QList<Choice> offered(QList<Choice> choice, const QList<Choice> &defaults, int keyCount);

// The slots of one list as one user keeps them: read once, and written back only where the
// choice has changed since (another hand's write to an unchanged slot stays).
class Store
{
public:
    void setColumns(const QList<Columns> &columns) { m_columns = columns; }
    // load() above, remembering what the slots hold.
    void load(CADO &db, const QString &kaishaCd, const QString &shainBng, QList<Choice> &choice);
    // The changed slots in one statement; true when there was nothing to write or it was written.
    bool store(CADO &db, const QString &kaishaCd, const QString &shainBng, const QList<Choice> &choice,
               bool report = false);

private:
    QList<Columns> m_columns;
    QList<Choice> m_stored;
};

QString directionText(int direction);

} // namespace SortKeys
