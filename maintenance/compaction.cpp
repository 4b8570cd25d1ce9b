#include "maintenance/compaction.h"
#include "core/cado.h"
#include "core/haita.h"
#include "core/login.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "maintenance/dbfile.h"

namespace Compaction {

namespace {

std::function<void(bool)> &clockSwitch()
{
    static std::function<void(bool)> f;
    return f;
}

std::function<bool()> &beforeRewrite()
{
    static std::function<bool()> f;
    return f;
}

void clocks(bool running)
{
    if (clockSwitch())
        clockSwitch()(running);
}

void failed(const QString &description)
{
    Login::reportUnexpectedError(0, QStringLiteral("GsubCompactDatabase"), description);
}

} // namespace

bool allowed() { return GblnAccess && GintKojinKoushin >= 4 && GblnMasterKoushin; }

void setClockSwitch(std::function<void(bool)> f) { clockSwitch() = std::move(f); }
void setBeforeRewrite(std::function<bool()> hook) { beforeRewrite() = std::move(hook); }

} // namespace Compaction

void GsubCompactDatabase(bool confirm)
{
    using namespace Compaction;
    if (!GobjCADO || !GobjCADO->isEmbedded())
        return;
    CADO &db = *GobjCADO;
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
    DbFile::removeEarlierCopies(db);
    clocks(false);
    // In place, under the claim, through the engine's own transaction: the file keeps its identity
    // and its locks, a program starting meanwhile waits at the lock, and a killed run leaves the
    // database as it was.
    QString error;
    bool ok = !beforeRewrite() || beforeRewrite()();
    if (!ok)
        error = QStringLiteral("データベースを最適化できません。");
    else
        ok = DbFile::compactInPlace(db, &error);
    // The user's own rows come back before any other program may log in.
    Haita::putBack(db, own);
    DbFile::releaseClaim(db);
    clocks(true);
    if (!ok) {
        failed(error);
        return;
    }
    if (confirm)
        MsgBox::show(QStringLiteral("最適化が正常に終了しました。"), QStringLiteral("最適化終了"), MsgBox::Information);
}
