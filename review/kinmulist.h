#pragma once
#include "rules/kinmu_records.h"
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// The data of 勤務表一覧 without a window: which employees of a unit are listed for a month, the
// month totals and day counts of each, the column totals, their order, and the approval of months
// one by one or over a range of employee numbers.

// One listed employee: his month row's totals (the month record) and what the list adds to it.
// An empty 最終更新日時 is the only mark of an employee without a stored month.
struct KinmuListEntry
{
    GtypKinmuMonth month; // 社員番号, 締日; 年月度, totals and counts only with a stored month
    QString 氏名;          // 名字 "　" 名前
    QString 氏名ｶﾅ;
    QString 休日パターンコード;
    QString 最終更新日時; // "mm/dd  hh:mm:ss", empty without a stored month
    // The work patterns a month created for him starts with.
    QString heijitsuTaikeiCd, kyujitsuTaikeiCd;

    bool stored() const { return !最終更新日時.isEmpty(); }
    bool approved() const { return stored() && month.未承認日数 == 0; }
    const QString &shainBng() const { return month.社員番号; }
};

class KinmuList
{
public:
    // The twelve column totals, in the order of MlngTotal.
    enum Total {
        KinmuTime,
        TujyoKinmu,
        ZangyoKinmu,
        FutuZangyoKinmu,
        SinKyuZangyoKinmu,
        Yuukyu,
        YuukyuGozen,
        YuukyuGogo,
        Kekkin,
        Kyushutu,
        Minyuu,
        Mishonin,
        TotalCount
    };

    // The public variables the text export and the timesheet read.
    QString MstrNenGetudo;
    QString MstrJigyoshoCd, MstrBumonCd, MstrBukaCd;
    QString MstrSimeDate;

    QList<KinmuListEntry> MtypKinmuList;
    QStringList MstrShainList; // 社員番号 "：" 氏名, in 社員番号 order
    std::array<qint64, TotalCount> MlngTotal{};

    // The chosen sort key (0..14, as sortItems) and direction (0 昇順, 1 降順).
    int sortKey = 0;
    int sortDirection = 0;

    static const QStringList &sortItems();
    static const QStringList &directionItems();
    static const QString kGamen; // the timesheet's exclusive-use screen, "勤務表"

    // Switches to the month: its closing date under the company's closing day.
    void setMonth(const QString &nengetsudo);
    // The login user's own unit on the closing date, for codes still "　" (not chosen yet). False
    // when he has none on that date (the codes stay as they are).
    bool takeOwnUnit();

    // Reloads the list, the employee items and the totals for the month and the unit codes (an
    // empty code leaves that level unrestricted). Employees outside the login user's view scope
    // are never listed. False after a failed query (reported; the list is then empty).
    bool MsubGetKinmuList(const QString &jigyoshoCd, const QString &bumonCd, const QString &bukaCd);
    // Orders the list by sortKey and sortDirection, as the exchange passes of the lists do.
    void MsubSortJikanNissuu();
    // The comparator of those passes: true when elements i and j are to exchange places.
    bool MfncblnSortCheck(int i, int j, int key, int direction) const;
    // The list's whole rebuild for its own codes: load and sort.
    bool reload();

    // May the login user change approvals of the unit shown?
    bool mayApprove() const;
    // And of this employee's month: his update scope reaches the employee on the list's closing
    // date (Soshiki::reaches), whatever unit is asked.
    bool mayApprove(const KinmuListEntry &e) const;
    // "更新権限がありません。" for one row, "勤務データ number：name は更新権限がありません。" in a
    // bulk run; titled "権限不足".
    static QString refusedText();
    static QString refusedText(const KinmuListEntry &e);
    // The days of the employee's period of the list month.
    int periodDays(int shimebi) const;

    // The outcome of one employee's approval.
    enum class Outcome {
        Written,   // stored
        Unchanged, // nothing to do
        Held,      // another user holds the month: nothing written (holder says who)
        Refused,   // the user may not approve this employee's month: nothing written (told)
        Failed     // a statement failed (reported): nothing written, the element as before
    };
    struct Result
    {
        Outcome outcome = Outcome::Unchanged;
        QString holder;
    };
    // The approval of the element at row (index 0 " 未", 1 " 済"): the month's exclusive-use row
    // is taken first and given up afterwards; a month never stored is created first for 済.
    Result cmbShonin_Click(int row, int index);
    // Approval of every listed employee whose number lies between from and to (text order, both
    // included): one message per employee held by another user, the others approved, each month
    // whole. A lost connection, or a transaction of the run that could not be begun or kept,
    // ends the run with one message naming the months set before it.
    // The list is read again once at the end when a month was created.
    void cmdIkkatuSet_Click(const QString &from, const QString &to, int index);

    // Creates the element's month as an empty calendar and, in the same transaction, its
    // approval; the element then shows the stored month. Runs inside the caller's scope.
    bool MsubMakeKinmuHyo(int row, int index);
    // Writes the approval of an element that has a stored month, in one transaction with the
    // month row and the work sheet's count; the element changes only when all was committed.
    Outcome MsubSetShonin(int row, int index);

    // "「holder」が使用中のため、更新できません。" for one row, "勤務データ number：name は「holder」が
    // 使用中のため、更新できません。" in a bulk run; titled "更新不可".
    static QString heldText(const QString &holder);
    static QString heldText(const KinmuListEntry &e, const QString &holder);

    // After each transaction of a bulk run and its messages (the screen repaints there).
    std::function<void()> onBulkStep;

private:
    void addTotals(const KinmuListEntry &e, int sign);
    // A month never stored is made from the fresh calendar given, else from its own reads.
    Outcome approveOne(int row, int index, const KinmuDays *freshDays = nullptr,
                       const GtypKinmuMonth *freshMonth = nullptr);
    bool makeMonth(int row, int index, const KinmuDays *freshDays, const GtypKinmuMonth *freshMonth);
    // One transaction of a bulk run over the rows given. Empty when it was kept, else the one
    // message that ends the run (the connection lost, the transaction not begun or not kept).
    QString approveBatch(const QList<int> &rows, const QHash<QString, QString> &held, int index, int &written,
                         bool &created);
};
