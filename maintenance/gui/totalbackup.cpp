/*
 * Leads the full backup and the full restore from the first question to the closing message, while
 * FullBackup does the copying and replacing. Both pass confirmed() first and stop at the first
 * cancel or refusal. The restore begins with checks that change nothing, then has the open month
 * stored, closes the sibling programs, stops the clocks and replaces the database. Afterwards
 * clocks and programs come back in the reverse order, with the list of closed siblings deciding
 * which ones are started.
 */
#include "maintenance/gui/totalbackup.h"
#include "core/cado.h"
#include "core/gui/fields.h"
#include "core/gui/filedialog.h"
#include "core/gui/screens.h"
#include "core/login.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "core/settings.h"
#include "maintenance/fullbackup.h"
#include "maintenance/siblings.h"
#include "rules/kinmu_session.h"
#include <QDir>
#include <QFileInfo>

namespace {

const QString kExtension = QStringLiteral(".BAK");
const QString kFilter = QStringLiteral("バックアップ ファイル (*.BAK);;すべてのファイル (*.*)");
// Kept out of kSiblings because it is handled differently: the user is asked before it is closed,
// and startAgain does not bring it back.
const QString kBoard = QStringLiteral("Pelorin");
const QString kRefused = QStringLiteral("全データリストア不可");
const QString kOthersText = QStringLiteral("がログインしているため、全データリストアできません。");
// How long a sibling program may take to let go of the database once asked to close.
constexpr int kSiblingWaitMs = 15000;

// The programs closed without asking, in their order, with the command that starts them again.
struct Sibling
{
    QString title;
    // A function and not its result, so that the setting is read when the program is started again
    // and not while this table is built, before main.
    QString (*command)();
};
const Sibling kSiblings[] = {{QStringLiteral("Tavimo"), &Settings::tavimoCommand},
                             {QStringLiteral("Pelorinタイマー"), &Settings::pelorinTimerCommand}};

// Needs an open database; both callers have passed confirmed(), which tests that.
QString folderOfDatabase() { return QFileInfo(GobjCADO->GstrDB).absolutePath(); }

void startAgain(const QList<const Sibling *> &closed)
{
    // The first program that fails to start is reported and ends the loop; those after it are not
    // tried. The pointers lead into kSiblings, which lasts as long as the program.
    for (const Sibling *s : closed)
        if (!Siblings::start(s->command())) {
            Login::reportUnexpectedError(0, QStringLiteral("cmdTotalRestore"),
                                         QStringLiteral("「") + s->title + QStringLiteral("」を起動できません。"));
            return;
        }
}

void refuse(const QString &text) { MsgBox::warn(text, kRefused); }

// Whether a run over all data may go on: open, allowed to this user, and confirmed by him.
bool confirmed(const QString &text, const QString &title)
{
    // Tested in this order so that no question appears without a database or without the right;
    // the run then ends silently.
    return GobjCADO && FullBackup::allowed() && MsgBox::askYesNo(text, title);
}

} // namespace

void runTotalBackUp(QWidget *parent)
{
    if (!confirmed(QStringLiteral("全データをバックアップします。\rよろしいですか？"),
                   QStringLiteral("全データバックアップ確認")))
        return;
    CADO &db = *GobjCADO;
    QString target;
    QString error;
    // Only the server backup fills this in; an embedded failure is reported with 0.
    int number = 0;
    bool ok = false;
    if (db.isEmbedded()) {
        // Month and day are padded to two digits, so month 3 appears as 03 and the names of one
        // year sort by date.
        const QString proposed =
            QDir(folderOfDatabase()).filePath(GdatSysDate.toString(QStringLiteral("yyyy年MM月dd日")) + kExtension);
        target = FileDialog::getSaveFileName(parent, QString(), proposed, kFilter, false);
        if (target.isEmpty())
            return;
        // A name typed without an extension gets one: "data" becomes "data.BAK", while "data.old"
        // stays. This comes before the test for an existing file, as the completed name may be
        // another file than the one picked.
        if (QFileInfo(target).suffix().isEmpty())
            target += kExtension;
        if (QFileInfo::exists(target)
            && !MsgBox::askYesNo(QStringLiteral("同名のバックアップファイルが存在します。上書きしてよろしいですか？"),
                                 QStringLiteral("上書き確認")))
            return;
        // Begins after the last question and ends with the branch, so the wait pointer covers the
        // work but not the message that follows.
        WaitPointer wait;
        ok = FullBackup::backupEmbedded(db, target, &error);
    } else {
        // The server's file comes from the settings: no dialog, and no question before an existing
        // one is replaced.
        target = Settings::serverBackupFile();
        WaitPointer wait;
        ok = FullBackup::backupServer(db.GstrDB, target, &error, &number);
    }
    if (!ok) {
        Login::reportUnexpectedError(number, QStringLiteral("cmdTotalBackUp"), error);
        return;
    }
    MsgBox::show(QStringLiteral("全データバックアップが正常に終了しました。\r") + QDir::toNativeSeparators(target),
                 QStringLiteral("全データバックアップ終了"), MsgBox::Information);
}

void runTotalRestore(QWidget *parent)
{
    if (!confirmed(QStringLiteral("全データをリストアします。\rよろしいですか？"),
                   QStringLiteral("全データリストア確認")))
        return;
    // The answer doubles as the beginning of the message, with kOthersText following it.
    // replaceSession can still return Others later, if someone logs in meanwhile.
    const QString others = FullBackup::othersLoggedIn(*GobjCADO, GstrKaishaCd, GstrShainBng);
    if (!others.isEmpty()) {
        refuse(others + kOthersText);
        return;
    }
    // The backup is chosen and looked at before anything is closed, so that a cancel or a wrong
    // file leaves the programs, the clocks and every row as they were.
    const bool embedded = GobjCADO->isEmbedded();
    QString backup;
    if (embedded) {
        backup = FileDialog::getOpenFileName(parent, QString(), folderOfDatabase(), kFilter);
        if (backup.isEmpty())
            return;
    } else {
        backup = Settings::serverBackupFile();
    }
    const QString shown = QStringLiteral("「") + QDir::toNativeSeparators(backup) + QStringLiteral("」");
    switch (embedded ? FullBackup::examine(backup) : FullBackup::examineDump(backup)) {
    case FullBackup::Kind::NotOurs:
        refuse(shown + QStringLiteral("はデータベースのバックアップではありません。"));
        return;
    case FullBackup::Kind::Newer:
        refuse(shown + QStringLiteral("はこのプログラムより新しい版のバックアップです。"));
        return;
    case FullBackup::Kind::Ours:
        break;
    }
    // What the open timesheet holds unstored goes to the database first, never over the restored one.
    if (!KinmuSessionNotice::instance().storeShownMonth())
        return;
    // Read once and used again below, so that only a program the user was asked about is closed as
    // the board.
    const bool board = Siblings::running(kBoard);
    if (board
        && !MsgBox::askYesNo(QStringLiteral("「Pelorin」が起動しています。終了してよろしいですか？"),
                             QStringLiteral("「Pelorin」終了確認")))
        return;

    WaitPointer wait;
    QList<const Sibling *> closed;
    QString stuck;
    if (board && !Siblings::close(kBoard, kSiblingWaitMs))
        stuck = kBoard;
    // Once one program is stuck, the rest are left running. If Tavimo closes and the timer does
    // not, closed holds Tavimo alone: the restore is refused and Tavimo is started again. A stuck
    // board means no sibling is touched.
    for (const Sibling &s : kSiblings) {
        if (!stuck.isEmpty() || !Siblings::running(s.title))
            continue;
        // Only one that has gone is started again: one still open would run twice.
        if (Siblings::close(s.title, kSiblingWaitMs))
            closed << &s;
        else
            stuck = s.title;
    }
    if (!stuck.isEmpty()) {
        refuse(QStringLiteral("「") + stuck + QStringLiteral("」が終了しないため、全データリストアできません。"));
        startAgain(closed);
        return;
    }

    ClockLabel::setAllRunning(false);
    QString error;
    // error has two uses: for Others it holds the text put before kOthersText, for Failed the
    // description to report.
    const FullBackup::Replaced outcome = FullBackup::replaceSession(backup, GstrKaishaCd, GstrShainBng, &error);
    if (outcome == FullBackup::Replaced::Done)
        emit KinmuSessionNotice::instance().monthStoredElsewhere(GstrTargetNengetsudo);
    // No return lies between stopping and this line, so the clocks run again whatever the outcome.
    // They and the programs come back before any message, which would otherwise hold them up until
    // it is answered.
    ClockLabel::setAllRunning(true);
    startAgain(closed);
    if (outcome == FullBackup::Replaced::Busy)
        refuse(QStringLiteral("他のプログラムがデータベースを使用しているため、全データリストアできません。"));
    else if (outcome == FullBackup::Replaced::Others)
        refuse(error + kOthersText);
    else if (outcome == FullBackup::Replaced::Failed)
        Login::reportUnexpectedError(0, QStringLiteral("cmdTotalRestore"), error);
}
