#pragma once
#include "core/cado.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

class QObject;

// Session state: set at login, read everywhere. Plain values on the one GUI thread.
inline std::unique_ptr<CADO> GobjCADO;
inline bool GblnAccess = false;       // the embedded database file rather than a server
inline QString GstrDateKugiri;        // "#" embedded, "'" server
inline QDate GdatSysDate;             // "today" from the login on
inline QString GstrKaishaCd;
inline QString GstrShainBng;
inline QString GstrShainName;
inline QString GstrConnect;
inline int GintShimebi = 0;
inline QString GstrKyujitsuPatternCd;
inline int GintJikanKankaku = 0;
inline QString GstrIkkatsuShukkin;
inline QString GstrIkkatsuTaikin;
inline QString GstrKinmuRirekiKikan;
inline QString GstrKyushutsuIchiranKikan;
inline QString GstrSagyoRirekiKikan;
inline QString GstrNengetsudo;
inline QString GstrJigyoshoCd, GstrBumonCd, GstrBukaCd;
inline QString GstrTitle;
inline int GintKojinKoushin = 0;      // update scope 0..4
inline int GintKojinSansho = 0;       // view scope 0..4
inline bool GblnMasterKoushin = false;
inline QStringList GstrKaishaList;

// Hand-over and mode globals.
inline QString GstrTargetShainBng, GstrTargetNengetsudo;
inline int GintTargetShimebi = 0;
inline int GintTargetNendo = 0;
inline QString GstrTargetShimeDate;
inline QString GstrTargetJigyoshoCd, GstrTargetBumonCd, GstrTargetBukaCd;
inline bool GblnKaishaChange = false, GblnKaishaShinki = false, GblnReLogin = false;
inline bool GblnSystemEnd = false;

// Company settings of the session's company.
inline QString GstrKaishaName, GstrKaishaKana, GstrDaihyosha;
inline int GintNendoMatsu = 0, GintKaishaShimebi = 0, GintYukyuFuyo = 0, GintHanYukyuFuyo = 0;
inline int GintNinGetsuNissu = 0, GintSagyoMax = 0, GintKingakuKeta = 0, GintKingakuHoho = 0;
inline int GintJikanHyoji = 0;
inline QString GstrTimeFormat;

// The caption prefix of every screen.
QString productTitle();

// Loads 会社一覧 into GstrKaishaList and the settings of GstrKaishaCd. False when the query failed
// or the company has no row (nothing changed then).
bool GsubGetKaisha();
// Loads the user's rights; a failed or empty read gives the smallest rights.
void GsubGetKengen();
// May the user update the personal data of the employee with this affiliation and number?
bool GfncblnKoushinKengen(const QString &jigyosho, const QString &bumon, const QString &buka,
                          const QString &shainBng);
// Lock the organisation filters of a screen (found by object name) by the update or view scope.
void GsubLockComboKoushin(QObject *screen);
void GsubLockComboSansho(QObject *screen);
// The controls a scope locks, outermost first.
QStringList lockedCombos(int scope);

// Clears every session value (before a new login, and between tests).
void clearSession();
