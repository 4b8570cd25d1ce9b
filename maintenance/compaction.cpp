#include "maintenance/compaction.h"
#include "core/cado.h"
#include "core/haita.h"
#include "core/login.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "maintenance/dbfile.h"
#include <QFile>
#include <QFileInfo>

namespace Compaction {

namespace {

std::function<void(bool)> &clockSwitch()
{
    static std::function<void(bool)> f;
    return f;
}

std::function<bool()> &beforeSwap()
{
    static std::function<bool()> f;
    return f;
}

void clocks(bool running)
{
    if (clockSwitch())
        clockSwitch()(running);
}

// The copy written beside the database, so that the rename stays on one file system.
QString copyPath(const QString &path) { return path + QStringLiteral(".compact"); }

void failed(const QString &description)
{
    Login::reportUnexpectedError(0, QStringLiteral("GsubCompactDatabase"), description);
}

} // namespace

bool allowed() { return GblnAccess && GintKojinKoushin >= 4 && GblnMasterKoushin; }

void setClockSwitch(std::function<void(bool)> f) { clockSwitch() = std::move(f); }
void setBeforeSwap(std::function<bool()> hook) { beforeSwap() = std::move(hook); }

} // namespace Compaction

void GsubCompactDatabase(bool confirm)
{
    using namespace Compaction;
    if (!GobjCADO || !GobjCADO->isEmbedded())
        return;
    CADO &db = *GobjCADO;
    const QString path = QFileInfo(db.GstrDB).absoluteFilePath();
    if (confirm
        && !MsgBox::askYesNo(QStringLiteral("データベース「") + db.GstrDB + QStringLiteral("」の最適化を行います。")
                                 + u'\r' + QStringLiteral("よろしいですか？"),
                             QStringLiteral("最適化確認")))
        return;
    const QString others = GfncstrGetHaitaShain();
    if (!others.isEmpty()
        && !MsgBox::askYesNo(others + QStringLiteral("がログインしています。排他情報をクリアして最適化を続行しますか？"),
                             QStringLiteral("最適化続行"), true))
        return;
    // The user's own rows come back afterwards: his open screens still count on them.
    const Haita::Holder me{GstrKaishaCd, GstrShainBng, GstrShainName};
    QList<QVariantList> own;
    if (!Haita::heldRows(db, me, &own))
        return;
    if (!DbFile::claimAlone(db)) {
        MsgBox::warn(QStringLiteral("他のプログラムがデータベースを使用しているため、最適化できません。"),
                     QStringLiteral("最適化不可"));
        return;
    }
    if (!db.GfncblnExecute(QStringLiteral("delete from 排他制御"), false)) {
        db.GfncblnConnection(false);
        db.GfncblnConnection(true);
        return;
    }
    clocks(false);
    const QString copy = copyPath(path);
    QFile::remove(copy);
    QString error;
    bool ok = DbFile::writeCopy(db, copy);
    if (!ok)
        error = db.lastErrorText();
    else if (DbFile::versionOf(copy).isEmpty())
        ok = false, error = QStringLiteral("最適化したデータベースを確認できません。");
    db.GfncblnConnection(false);
    if (ok && beforeSwap() && !beforeSwap()())
        ok = false, error = QStringLiteral("ファイルを置き換えられません。");
    if (ok && !DbFile::swapIn(path, copy, &error))
        ok = false;
    bool swapped = ok;
    if (ok) {
        db.GfncblnConnection(true);
        if (!db.GfncblnConnection()) {
            // The original goes back where it was, and the session on it.
            ok = false;
            DbFile::restoreOld(path);
            swapped = false;
        }
    }
    if (swapped)
        DbFile::dropOld(path);
    QFile::remove(copy);
    if (!db.GfncblnConnection())
        db.GfncblnConnection(true);
    if (db.GfncblnConnection())
        Haita::putBack(db, own);
    clocks(true);
    if (!ok) {
        failed(error);
        return;
    }
    if (confirm)
        MsgBox::show(QStringLiteral("最適化が正常に終了しました。"), QStringLiteral("最適化終了"), MsgBox::Information);
}
