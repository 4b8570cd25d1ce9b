#pragma once
#include "core/haita.h"
#include "rules/kinmu_records.h"
#include <QString>
#include <QStringList>
#include <optional>

// The selected day slot (0..30, -1 before a month has been shown) and the input column of that
// day (0 clock-in, 1 going-out, 2 return, 3 clock-out, 4 work pattern), shared by the monthly
// timesheet, the detailed sheet and the day dialog.
extern int GintSelDayIdx;
extern int GintSelFocusKind;

// What the monthly timesheet 勤務表 does with the shown month, without a window: the rights and
// the exclusive-use row of the month, loading, the edits of times and reasons with the automatic
// reasons that follow from the times, approval, bulk input, storing when the user leaves the
// month, and the user's time settings. It works on the month document it is given (the screen
// gives it the session's, rules/kinmu_session.h) and the paid-leave counters of core/yukyu.h.
//
// Showing a day never changes it: only the operations below change the records. Every operation
// that changes a time or a reason recalculates the whole month.
class KinmuHyoLogic
{
public:
    enum TimeBox { Shukkin = 0, Gaishutu = 1, Sainyuu = 2, Taikin = 3 };

    // What goes with the month besides its days: the screen under which its exclusive-use row is
    // taken, the month key and closing day that date its days, and the shown employee's
    // paid-leave counters (a reason cleared gives its day back to them). The monthly timesheet's
    // are the session's; the detailed sheet keeps its own.
    struct Context
    {
        QString gamen;
        const QString *nengetsudo = nullptr;
        const int *shimebi = nullptr;
        int *yukyuHoyu = nullptr, *yukyuZan = nullptr, *hanYukyuHoyu = nullptr, *hanYukyuZan = nullptr;
        static Context session();
    };

    explicit KinmuHyoLogic(KinmuDocument &document) : KinmuHyoLogic(document, Context::session()) {}
    KinmuHyoLogic(KinmuDocument &document, const Context &context) : m_doc(document), m_ctx(context) {}
    const Context &context() const { return m_ctx; }
    // Whether the counters hold the employee's balance (false: the taken counts are not rewritten).
    void setYukyuRead(bool read) { m_yukyuRead = read; }
    KinmuDocument &document() { return m_doc; }
    const KinmuDocument &document() const { return m_doc; }

    // The shown employee as the employee combo's item gives him (an empty number: none).
    struct Shain
    {
        QString shainBng;
        int shimebi = 31;
        QString kyujitsuPtnCd;
        QString heijitsuTaikeiCd;
        QString kyujitsuTaikeiCd;
    };
    Shain shain;

    // Rights of the shown month, set by decideRights.
    bool MblnKngnUpdKinmu = false; // may change the month: update right and the exclusive-use row held
    bool MblnKngnShonin = false;   // may approve days of the shown employee
    QString MstrHaitaUser;         // "number：name" of another holder of the month, else empty

    static const QString kGamen; // "勤務表"

    // --- rights, lock and caption ---

    // Decides the rights on the shown employee and month (Soshiki::reaches on the month's closing
    // date under the context's closing day), takes the month's
    // exclusive-use row when the user may update it, and returns the caption suffix ("" when
    // editable, "　（読み取り専用）" without update right, "　「holder」使用中" when another user
    // holds the month or the row could not be taken). The row is taken again only when the key
    // changes, so that a redisplay never gives up a row already held.
    QString decideRights(const QString &shainBng, const QString &nengetsudo);
    static QString haitaKey(const QString &shainBng, const QString &nengetsudo) { return shainBng + nengetsudo; }
    // Forgets the row (another screen took it over).
    void forgetLock() { m_row.forget(); }
    // Gives up the screen's rows as it closes.
    void releaseLock() { m_row.releaseScreen(); }
    bool approvable() const { return MblnKngnUpdKinmu && MblnKngnShonin; }

    // --- loading ---

    // Loads the shown employee's month GstrTargetNengetsudo (stored rows or a fresh calendar),
    // his holiday pattern and paid-leave balance, makes it the stored copy and totals it.
    void loadShownMonth();
    // An empty calendar of the month from the holiday pattern and closing day given.
    void MsubMakeCalendar(const QString &kyujitsuPtnCd, int shimebi);

    // --- day rows ---

    // Are the row's time boxes editable?
    bool rowEditable(int idx) const;

    // The box of a day shows text: when it differs from the day's time, the time becomes the
    // text and the change step runs (recalculation, automatic reasons, a holiday-work day emptied
    // again turning back into a holiday).
    void enterTime(int idx, TimeBox box, const QString &text);
    // The recalculation after a time change of the day, with the automatic reasons.
    void MsubChangeTime(int idx);
    // The reason label of the day shows caption: slot 1 becomes that reason, then the month is
    // recalculated.
    void setReasonCaption(int idx, const QString &caption);
    // Puts the reason with that short name into slot 1 of the day, with the times and work
    // pattern that go with it ("" removes slot 1).
    void MsubSetJiyuu(int idx, const QString &shortName);
    // Empties the day's going-out and return times.
    void MsubClearGaishutu(int idx);

    // --- the reason popup ---

    enum class Kyuka {
        SetteiNashi,
        HeijitsuKinmu, // one of the weekday-work reasons, by caption
        Kyujitsu,
        KyujitsuShukkin,
        FurikaeShukkin,
        Yuukyu,
        GozenYuukyu,
        GogoYuukyu,
        Daikyu,
        GozenDaikyu,
        GogoDaikyu,
        Kekkin,
        TokubetsuKyuka,
        FurikaeKyujitsu,
    };
    struct KyukaMenu
    {
        bool offered = false; // the popup opens at all
        bool holiday = false; // 休日, 休日出勤, 振替出勤 only
        QStringList heijitsu; // captions of the weekday-work items (at most 100)
        bool yuukyu = false, hanYuukyu = false, yuukyuSeparator = false;
    };
    KyukaMenu kyukaMenu(int idx) const;
    // Runs a popup item on the day.
    void applyKyuka(int idx, Kyuka item, const QString &caption = QString());
    // Where the focus goes after the popup: the clock-out box after a morning half day.
    TimeBox focusAfterKyuka(int idx) const;

    // The reasons other screens put on the day GintSelDayIdx, as the popup's items do (the leave
    // linking dialogs); nothing is stored.
    void 代休_Click() { applyKyuka(GintSelDayIdx, Kyuka::Daikyu); }
    void 午前半代休_Click() { applyKyuka(GintSelDayIdx, Kyuka::GozenDaikyu); }
    void 午後半代休_Click() { applyKyuka(GintSelDayIdx, Kyuka::GogoDaikyu); }
    void 振替休日_Click() { applyKyuka(GintSelDayIdx, Kyuka::FurikaeKyujitsu); }

    // --- the time popup of the worked-time label ---

    void clearTime(int idx);
    void timeIkkatsu(int idx); // the user's bulk clock-in and clock-out times
    void timeShotei(int idx);  // the prescribed times of the day's work pattern

    // --- the whereabouts board ---

    // Reads the board's record of the day (times and up to two reasons) into it, then
    // recalculates as after a time edit. False when the board holds no record of the day (or
    // has no table here): only the recalculation runs.
    bool readPelorin(int idx);
    // Applies two reason short names from the board to the day, by the holiday and workday
    // rules and within the paid-leave balances.
    void MsubSetReadJiyuu(const QStringList &jiyuu, int idx);

    // --- approval ---

    // Toggles the approval of one day; false when the user may not approve or the slot is spare.
    bool toggleShonin(int idx);
    // Approves (or, with mishonin, unapproves) the days from..to; from > to spans the calendar
    // month boundary of the period.
    void setShoninRange(int from, int to, bool mishonin);
    static bool inRange(int day, int from, int to);

    // The checks of a day range typed as two day numbers (bulk input and range approval).
    struct RangeCheck
    {
        bool ok = false;
        int from = 0, to = 0;
        QString message, title;
        int focus = -1; // the box to correct: 0 from, 1 to
    };
    static RangeCheck checkRange(const QString &from, const QString &to);

    // --- bulk input ---

    // Gives every workday of the range that is not approved the user's bulk times.
    void ikkatsuSet(int from, int to);

    // --- the user's time settings ---

    // The time step of a combo text: its leading number rounded half to even; the previous
    // step when the text's number does not fit 16 bits.
    static int parseJikanKankaku(const QString &text, int previous);
    void rememberJikanSettei();
    // Writes the time step and bulk times into the login user's 社員一覧 row when they changed.
    // False when the update failed (reported by the database class).
    bool MsubSaveJikanSettei();

    // --- storing ---

    // Stores the month when it differs from its stored copy and the user holds it; then the
    // follow-ups (the work sheet, its unapproved-day count, the paid leave taken). False when the
    // store failed: the month stays changed, no follow-up runs, the caller stays on the month.
    bool MsubSaveKinmuData();

private:
    GtypKinmuDay &day(int idx) { return m_doc.day(idx); }
    const GtypKinmuDay &day(int idx) const { return m_doc.day(idx); }
    static bool validIdx(int idx) { return idx >= 0 && idx <= 30; }
    void boxChanged(int idx, TimeBox box);
    void autoReason(int idx, const QString &r);
    void clearAutoReason(int idx, const QString &r);
    void resetKyujitu(int idx);
    void removeAll(int idx);   // 設定なし
    void clearSlot2(int idx);
    void recalc();
    bool enter();
    void leave() { --m_depth; }

    int &zan() { return *m_ctx.yukyuZan; }
    int &hanZan() { return *m_ctx.hanYukyuZan; }

    KinmuDocument &m_doc;
    Context m_ctx;
    Haita::ScreenRow m_row{m_ctx.gamen};
    bool m_yukyuRead = false; // the shown employee's paid-leave balance was read
    int m_depth = 0;
    int m_jikanKankakuBak = 0;
    QString m_ikkatsuShukkinBak, m_ikkatsuTaikinBak;
};

// A screen the timesheet opens to change its month in memory (a workday list's leave links): the
// timesheet hands its logic over as it opens the screen.
struct TimesheetHandOver
{
    KinmuHyoLogic *timesheet = nullptr;
};
