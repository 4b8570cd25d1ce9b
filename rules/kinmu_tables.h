#pragma once
#include "rules/kinmu_records.h"
#include <QList>
#include <QString>
#include <QVariantList>
#include <array>

// The company's work patterns, reasons and holiday patterns as loaded at login and after every
// change of their masters. The engine reads only these, never the tables. Each load replaces a
// table whole; rules/db/ holds the loaders that read the database.

// --- Work patterns: parallel arrays by pattern index (ascending 勤務体系コード). ---
// Times after midnight are held shifted (1440 more when at or before the day-change time).
inline QList<QString> GstrKinmuTaikeiCd, GstrKinmuTaikeiNm;
inline QList<qint16> GintKinmuSbt;   // 0 時間帯, 1 フレックス, 2 時間数
inline QList<qint16> GintShukkinKbn; // 0 平日, 1 休日
inline QList<QString> GstrShoteiShukkin;
inline QList<qint16> GintShoteiShukkin; // not shifted
inline QList<QString> GstrShoteiTaikin;
inline QList<qint16> GintShoteiTaikin;
inline QList<qint16> GintShoteiTime; // scheduled minutes of a day
inline QList<QString> GstrCoreStart, GstrCoreEnd;
inline QList<qint16> GintCoreStart, GintCoreEnd; // −1 when no core time
inline QList<QString> GstrSinyaStart, GstrSinyaEnd;
inline QList<qint16> GintSinyaStart, GintSinyaEnd;
inline QList<QString> GstrHigawari;
inline QList<qint16> GintHigawari; // the day-change time, not shifted
inline QList<qint16> GintYuukyuGozen, GintYuukyuGogo;
inline QList<qint16> GintTuujyoUnit, GintZangyoUnit, GintSinyaUnit; // rounding units, at least 1
inline QList<qint16> GintTisouCalc;                                 // 0 lateness counted, 1 not
inline QList<qint16> GintTikokuLimit, GintTikokuYuuyo, GintSoutaiLimit;
inline QList<QString> GstrLunchStart, GstrLunchEnd;
inline QList<qint16> GintLunchStart, GintLunchEnd;
inline QList<std::array<QString, 8>> GstrKyukeiName, GstrKyukeiStart, GstrKyukeiEnd;
inline QList<std::array<qint16, 8>> GintKyukeiStart, GintKyukeiEnd; // −1/−1 when not set
inline QList<qint16> GintZangyoStart; // worked minutes after which a weekday 時間数 day has overtime

// --- Reasons: one entry per reason and detail, ordered by 事由区分, 事由コード, 事由詳細コード. ---
struct GtypJiyuuRec {
    QString 事由区分;
    QString 事由コード;
    QString 事由名称;
    QString 事由略称;
    QString 事由詳細コード; // empty for a reason without details
    QString 事由詳細名称;
    QString 事由詳細略称;
    qint16 休日区分 = 0;
};
inline QList<GtypJiyuuRec> GtypJiyuu;

// --- Holiday patterns, by ascending 休日パターンコード. ---
// Colour of day class 0 national holiday, 1..7 Sunday..Saturday, 8 company holiday; kind of
// classes 0..7: 0 workday, 1 prescribed, 2 statutory holiday.
inline QList<QString> GstrKyujituPtnCd, GstrKyujituPtnName;
inline QList<std::array<qint32, 9>> GlngKyujituColor;
inline QList<std::array<qint16, 8>> GintKyujituKbn;
// The shown employee's holiday pattern on the timesheet.
inline std::array<qint32, 9> GlngShainKyujituColor{};
inline std::array<qint16, 8> GintShainKyujituKbn{};

// Fill the tables from rows in the stored column order (select * of 勤務体系一覧 and of
// 休日パターン一覧; the eight reason columns of the loader's join). Every table is replaced.
void GsubSetKinmuTaikeiRows(const QList<QVariantList> &rows);
void GsubSetJiyuRows(const QList<QVariantList> &rows);
void GsubSetKyujitsuPatternRows(const QList<QVariantList> &rows);

// Index of the pattern code; 0 when it is not loaded.
qint16 GfncintGetKinmuTaikeiIndex(const QString &code);
// True when the index names a loaded pattern.
bool GfncblnKinmuTaikeiLoaded(int index);

// Copies one holiday pattern's colours and kinds; pattern 0 when the code is not loaded, and
// nothing when no pattern is loaded.
void GsubGetKyujitsuPattern(const QString &code, std::array<qint32, 9> &colors, std::array<qint16, 8> &kinds);

// Names of a reason, or of one of its details when a detail code is given; empty when not found.
void GsubGetJiyuName(const QString &code, QString &name, QString &shortName, const QString &detailCode = {});

// Puts the first reason whose short name (or detail short name) matches into slot 0 or 1;
// 対応出勤日 and 代休時間 stay. No match changes nothing.
void GsubSetJiyuCode(GtypKinmuDay &day, int slot, const QString &shortName, bool byDetail);

// Empties the slot, giving back a paid-leave day or half day to the counters it came from.
void GsubClearJiyu(GtypKinmuDay &day, int slot, int &wholeDays, int &halfDays);

// Colour (0xBBGGRR) of a reason's text by its 事由区分, the same on the screen and in the reports:
// red for 1 and 2, purple for 3, blue for any other class.
qint32 GfnclngJiyuuColor(const QString &jiyuKubun);
