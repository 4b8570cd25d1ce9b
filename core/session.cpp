/*
 * Loads, applies and clears the session globals. GsubGetKaisha() and GsubGetKengen() query through
 * GobjCADO for the company in GstrKaishaCd, the second also for the employee in GstrShainBng, so
 * these must be set first. The two scopes that GsubGetKengen() loads then decide whose data the
 * user may update and which organisation combos a screen locks. clearSession() puts the globals
 * back to their starting values.
 */
#include "core/session.h"
#include "core/membership.h"
#include <QObject>

QString productTitle() { return QStringLiteral("Korvani － "); }

bool GsubGetKaisha()
{
    ResultTable t;
    // The settings below are read by position from this "select *", so the column order of 会社一覧
    // must match the indexes. All companies are read, not just the current one, because the list
    // needs them too.
    const int n = GobjCADO->GfnclngGetData(QStringLiteral("select * from 会社一覧 order by 会社コード"), t);
    if (n <= 0)
        return false;
    int mine = -1;
    for (int r = 0; r < n; ++r)
        if (t.text(0, r) == GstrKaishaCd)
            mine = r;
    // This check comes before the first global is written, so a missing company cannot leave the
    // settings half replaced.
    if (mine < 0)
        return false;
    QStringList list;
    for (int r = 0; r < n; ++r)
        list << t.text(0, r) + QStringLiteral("：") + t.text(1, r);
    GstrKaishaList = list;
    GstrKaishaName = t.text(1, mine);
    GstrKaishaKana = t.text(2, mine);
    GstrDaihyosha = t.text(3, mine);
    GintNendoMatsu = t.integer(4, mine);
    GintKaishaShimebi = t.integer(5, mine);
    GintYukyuFuyo = t.integer(6, mine);
    GintHanYukyuFuyo = t.integer(7, mine);
    GintNinGetsuNissu = t.integer(8, mine);
    GintSagyoMax = t.integer(9, mine);
    GintKingakuKeta = t.integer(10, mine);
    GintKingakuHoho = t.integer(11, mine);
    GintJikanHyoji = t.integer(12, mine);
    // 0 gives one decimal, 1 and 2 give two; another value leaves the format as it was.
    if (GintJikanHyoji == 0)
        GstrTimeFormat = QStringLiteral("#,##0.0");
    else if (GintJikanHyoji == 1 || GintJikanHyoji == 2)
        GstrTimeFormat = QStringLiteral("#,##0.00");
    return true;
}

void GsubGetKengen()
{
    // The rights drop to the smallest before the query, so the early return below cannot leave
    // those of an earlier user in force.
    GintKojinKoushin = 0;
    GintKojinSansho = 0;
    GblnMasterKoushin = false;
    ResultTable t;
    // The inner join yields no row when the employee's 権限コード has no match in the same company.
    // Selecting only 権限一覧.* keeps the employee's columns out of the positions read below.
    const int n = GobjCADO->GfnclngGetData(
        QStringLiteral("select 権限一覧.* from 権限一覧 inner join 社員一覧 on 権限一覧.会社コード = 社員一覧.会社コード"
                       " and 権限一覧.権限コード = 社員一覧.権限コード"
                       " where 社員一覧.会社コード = ? and 社員一覧.社員番号 = ?"),
        {GstrKaishaCd, GstrShainBng}, t);
    if (n <= 0)
        return;
    GintKojinKoushin = t.integer(3, 0);
    GintKojinSansho = t.integer(4, 0);
    GblnMasterKoushin = t.integer(5, 0) != 0;
}

bool GfncblnKoushinKengen(const QString &jigyosho, const QString &bumon, const QString &buka,
                          const QString &shainBng)
{
    // Users may update their own data whatever their scope, even 0; the organisation is compared
    // only for other employees.
    return shainBng == GstrShainBng || Soshiki::unitInScope(GintKojinKoushin, jigyosho, bumon, buka);
}

QStringList lockedCombos(int scope)
{
    static const QStringList all{QStringLiteral("cmbJigyosho"), QStringLiteral("cmbBumon"), QStringLiteral("cmbBuka"),
                                 QStringLiteral("cmbName")};
    // A wider scope frees combos from the innermost outwards. Scope 2, for example, takes the
    // first two names, so cmbJigyosho and cmbBumon are locked while cmbBuka and cmbName stay free.
    // Scope 4 reaches the default and locks none.
    switch (scope) {
    case 0: return all;
    case 1: return all.mid(0, 3);
    case 2: return all.mid(0, 2);
    case 3: return all.mid(0, 1);
    default: return {};
    }
}

static void lockCombos(QObject *screen, int scope)
{
    if (!screen)
        return;
    // A screen need not have all four combos: a name that is not found is skipped.
    for (const QString &name : lockedCombos(scope)) {
        // A locked combo keeps its value: nothing here unlocks it again.
        if (QObject *c = screen->findChild<QObject *>(name)) {
            c->setProperty("locked", true);
            c->setProperty("enabled", false);
        }
    }
}

// The scope is read at the moment of the call, so GsubGetKengen() must have run before; with the
// starting value 0 all four combos are locked.
void GsubLockComboKoushin(QObject *screen) { lockCombos(screen, GintKojinKoushin); }
void GsubLockComboSansho(QObject *screen) { lockCombos(screen, GintKojinSansho); }

void clearSession()
{
    // Destroys the connection object, so no query can run until a login sets a new one. A global
    // added to the header needs its own line in this function, or its value survives into the next
    // session.
    GobjCADO.reset();
    GblnAccess = false;
    GstrDateKugiri.clear();
    GdatSysDate = QDate();
    GstrKaishaCd.clear();
    GstrShainBng.clear();
    GstrShainName.clear();
    GstrConnect.clear();
    GintShimebi = 0;
    GstrKyujitsuPatternCd.clear();
    GintJikanKankaku = 0;
    GstrIkkatsuShukkin.clear();
    GstrIkkatsuTaikin.clear();
    GstrKinmuRirekiKikan.clear();
    GstrKyushutsuIchiranKikan.clear();
    GstrSagyoRirekiKikan.clear();
    GstrNengetsudo.clear();
    GstrJigyoshoCd.clear();
    GstrBumonCd.clear();
    GstrBukaCd.clear();
    GstrTitle.clear();
    GintKojinKoushin = GintKojinSansho = 0;
    GblnMasterKoushin = false;
    GstrKaishaList.clear();
    GstrTargetShainBng.clear();
    GstrTargetNengetsudo.clear();
    GintTargetShimebi = GintTargetNendo = 0;
    GstrTargetShimeDate.clear();
    GstrTargetJigyoshoCd.clear();
    GstrTargetBumonCd.clear();
    GstrTargetBukaCd.clear();
    GblnKaishaChange = GblnKaishaShinki = GblnReLogin = GblnSystemEnd = false;
    GstrKaishaName.clear();
    GstrKaishaKana.clear();
    GstrDaihyosha.clear();
    GintNendoMatsu = GintKaishaShimebi = GintYukyuFuyo = GintHanYukyuFuyo = 0;
    GintNinGetsuNissu = GintSagyoMax = GintKingakuKeta = GintKingakuHoho = GintJikanHyoji = 0;
    GstrTimeFormat.clear();
}
