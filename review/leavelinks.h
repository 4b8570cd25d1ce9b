#pragma once
#include "core/failure.h"
#include "review/workdaylists.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class KinmuHyoLogic;

// The two dialogs that put leave on days of the month the timesheet holds open and link it to
// the day worked for it, without a window. Both work on the timesheet's own logic and month
// (the reasons go on through its reason handlers, so the day is recalculated and its balances
// kept), and store that month through the month store with its follow-ups.
namespace LeaveLinks {

enum class Outcome {
    Unchanged,  // nothing to change (every entry fixed): nothing was done
    Stored,     // changed in the timesheet's month and stored
    StoreFailed // changed in the timesheet's month only; the store has told the user
};

// One offered day of the timesheet's month: its item text (" 2010/ 4/ 5(月)") and its slot.
struct Offer
{
    QString text;
    int slot = -1;
};

// 代休設定: up to two compensatory days for one holiday-work day.
class DaikyuSettei
{
public:
    // The dialog over the timesheet's logic for the holiday-work row, its month key and the
    // listed employee's closing day.
    DaikyuSettei(KinmuHyoLogic &timesheet, const WorkdayLists::Kyushutu &row, const QString &nengetsudo, int shimebi);

    static const QStringList &kindTexts(); // " ", " 代休", " 前代", " 後代"

    const WorkdayLists::Kyushutu &row() const { return m_row; }
    QStringList dateItems(int k) const;
    QStringList kindItems(int k) const;
    int dateIndex(int k) const { return m_e[k].date; }
    int kindIndex(int k) const { return m_e[k].kind; }
    bool locked(int k) const { return m_e[k].locked; }
    bool kindEnabled(int k) const;
    int minutes(int k) const { return m_e[k].minutes; }
    int mishoka() const;

    // The user's choices. A day for an entry while the other has one and nothing is left is
    // refused: the date goes back to " " and the failure says why.
    Failure chooseDate(int k, int index);
    void chooseKind(int k, int index);
    // The check of ＯＫ: the same day twice.
    Failure check() const;
    Outcome accept();

private:
    struct Entry
    {
        QList<Offer> items; // item 0 is " "
        QStringList kinds;
        int date = 0;
        int kind = -1; // none selected
        bool locked = false;
        int minutes = 0;
        int openedSlot = -1; // the day linked when the dialog opened
        int openedReason = 0; // the reason slot of that day holding the link
    };
    void evaluateKind(int k);

    KinmuHyoLogic &m_logic;
    WorkdayLists::Kyushutu m_row;
    std::array<Entry, 2> m_e;
};

// 振替休日設定: the substitute holiday of one substitute workday.
class FurikyuSettei
{
public:
    FurikyuSettei(KinmuHyoLogic &timesheet, const WorkdayLists::Furishutu &row, const QString &nengetsudo, int shimebi);

    const WorkdayLists::Furishutu &row() const { return m_row; }
    QStringList items() const;
    int index() const { return m_index; }
    bool locked() const { return m_locked; }
    void choose(int index);
    Outcome accept();

private:
    KinmuHyoLogic &m_logic;
    WorkdayLists::Furishutu m_row;
    QList<Offer> m_items;
    int m_index = 0;
    bool m_locked = false;
    int m_openedSlot = -1;
};

} // namespace LeaveLinks
