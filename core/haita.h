#pragma once
#include <QHash>
#include <QList>
#include <QVariantList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class CADO;

// Exclusive use of records between copies of the program, through the rows of 排他制御.
// A row (company, screen, key) names the one user who may change that record in that screen.
// The timesheet screens "勤務表" and "勤務表詳細", and the day dialog "詳細設定" opened from the
// schedule list, share their keys: a row of any keeps other users out of all.

// Releases the logged-in user's rows of the session's company for the screen; with an empty
// screen name, all his rows of the company. Silent.
void GsubDeleteHaita(const QString &gamen);

// Takes the row (screen, key) for the logged-in user. Returns the empty text when the key is his,
// otherwise the holder text ("number：name") of the user who holds it. Whenever the row could not
// be written or the holder could not be read, the result is not empty (the screen must then be
// read-only): HaitaUnknownHolder() when nobody can be named, Haita::notWritable() when the database
// takes no writes. Refused inside an open transaction (the row would be invisible to others).
QString GfncstrSetHaita(const QString &gamen, const QString &keyCode);

// The other users of the company holding any row: "社員" CR, then "number：name" CR per user in
// employee-number order; the empty text when there is none (or the query failed).
QString GfncstrGetHaitaShain();

// The holder shown when the key could not be taken and no holder could be read back.
QString HaitaUnknownHolder();

// The same operations for an explicit connection and holder (the session forms above use
// GobjCADO, GstrKaishaCd, GstrShainBng and GstrShainName).
namespace Haita
{

struct Holder {
    QString kaishaCd;
    QString shainBng;
    QString shainName;
};

// "number：name"
QString holderText(const QString &shainBng, const QString &shainName);
// The screens whose rows guard the same keys as this screen's (itself included).
QStringList sharedScreens(const QString &gamen);

void release(CADO &db, const Holder &me, const QString &gamen);
QString take(CADO &db, const Holder &me, const QString &gamen, const QString &keyCode);
QString otherHolders(CADO &db, const Holder &me);
// The rows of many keys of one screen at once, for a run over many records that gives them all
// up again when it ends (release): the user's rows of the screen are released first, the free
// keys are written in one transaction, and the result names the holder of each key another user
// holds (as take() would; the key absent or mapped to the empty text is the user's).
QHash<QString, QString> takeMany(CADO &db, const Holder &me, const QString &gamen, const QStringList &keyCodes);

// The user's rows of his company, whole (to be put back once the database under them was replaced);
// false when they could not be read.
bool heldRows(CADO &db, const Holder &me, QList<QVariantList> *rows);
// Those rows written again (silent; the ones already there stay).
void putBack(CADO &db, const QList<QVariantList> &rows);

// What take() returns when the database takes no writes (read-only, full): no user holds the key,
// but the screen must be read-only all the same; the cause has been shown to the user.
QString notWritable();

// The caption marks of a screen the user may not change: "　（読み取り専用）", and for a key that
// take() did not give, "　「number：name」使用中" (a database that takes no writes is read-only,
// no one's lock).
QString readOnlyMark();
QString heldMark(const QString &holder);

// The one owner of a screen's exclusive-use row (the session's user and company): taking it for the
// record shown, keeping it while that record stays, moving it with the record and giving it up,
// with the caption mark that says why a record is read-only. A key is taken once the user has the
// right to change its record; the key already held is kept without a second write, and taking
// another one gives up the row held before (take() releases the user's rows of the screen first).
// A record the user may not change, or none, gives the row held up: no record stays "使用中" for
// the others while the screen shows another one.
class ScreenRow
{
public:
    explicit ScreenRow(QString gamen) : m_gamen(std::move(gamen)) {}

    struct Access
    {
        bool editable = false;
        QString mark;   // the caption mark: empty, readOnlyMark() or heldMark(holder)
        QString holder; // "number：name" of another user holding the key, else empty
    };
    // The screen shows the record of `key`; a screen that shows none gives its row up (release).
    Access take(const QString &key, bool mayUpdate);
    // The rows of many keys for a run over many records (Haita::takeMany), given up with release().
    QHash<QString, QString> takeMany(const QStringList &keys);
    // The row held given up; nothing when none is held.
    void release();
    // Every row of the user for the screen given up (silent), held here or not: the screen closes.
    void releaseScreen();
    // The row is gone already (released with the screen's rows by its owner).
    void forget()
    {
        m_held.reset();
        m_many = false;
    }
    bool holds(const QString &key) const { return m_held && *m_held == key; }
    bool holdsAny() const { return m_held.has_value(); }
    const QString &screen() const { return m_gamen; }

private:
    QString m_gamen;
    std::optional<QString> m_held;
    bool m_many = false; // rows of a run (takeMany) are held
};

// Test seam: called between the steps of take(), so a test can let a second connection act in
// the window before the insert (take() looks the key up as it inserts), or between the insert and
// its re-check; and between the look-up and the write of takeMany().
enum class Step { BeforeInsert, BeforeRecheck };
void setStepHook(std::function<void(Step)> hook);

} // namespace Haita
