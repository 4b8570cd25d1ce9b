#pragma once
#include "rules/kinmu_records.h"
#include <QList>
#include <QString>
#include <QVariantList>
#include <array>

// The company's work patterns, reasons and holiday patterns as loaded at login and after every
// change of their masters. The engine reads only these, never the tables. Each load replaces a
// table whole; rules/db/ holds the loaders that read the database.

// --- Work patterns: one record per row of 勤務体系一覧, in ascending 勤務体系コード. ---
// A pattern's position in the table is its pattern index. Times after midnight are held shifted
// (1440 more when at or before the day-change time).

// A time of day of a pattern: the text as stored ("hh:mm", "__:__" when not entered) and its
// minutes.
struct KinmuJikoku {
    QString text;
    qint16 minutes = 0;
};

// One of the eight breaks; minutes −1/−1 when the break is not set.
struct KinmuKyukei {
    QString 名称;
    KinmuJikoku 開始時刻, 終了時刻;
};

struct KinmuTaikei {
    QString 勤務体系コード;
    QString 勤務体系名称;
    qint16 勤務種別 = 0; // 0 時間帯, 1 フレックス, 2 時間数
    qint16 出勤区分 = 0; // 0 平日, 1 休日
    KinmuJikoku 所定出勤時刻; // not shifted
    KinmuJikoku 所定退勤時刻;
    qint16 所定勤務時間 = 0; // scheduled minutes of a day
    KinmuJikoku コアタイム開始時刻, コアタイム終了時刻; // −1 when no core time
    KinmuJikoku 深夜開始時刻, 深夜終了時刻;
    KinmuJikoku 日替時刻; // the day-change time, not shifted
    qint16 午前半有休時間 = 0, 午後半有休時間 = 0;
    qint16 通常勤務計算単位 = 1, 普通残業計算単位 = 1, 深夜残業計算単位 = 1; // at least 1
    qint16 遅早計算 = 0; // 0 lateness counted, 1 not
    qint16 遅刻限度時間 = 0, 遅刻猶予時間 = 0, 早退限度時間 = 0;
    KinmuJikoku 昼休憩開始時刻, 昼休憩終了時刻;
    std::array<KinmuKyukei, 8> 休憩;
    qint16 残業開始時間 = 0; // worked minutes after which a weekday 時間数 day has overtime
};

namespace KinmuTaikeiTable {
// The loaded patterns in index order.
const QList<KinmuTaikei> &all();
// The pattern of a code, null when the code is not loaded.
const KinmuTaikei *find(const QString &code);
// The pattern of an index, null when the index names no loaded pattern.
const KinmuTaikei *at(int index);
} // namespace KinmuTaikeiTable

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
extern QList<GtypJiyuuRec> GtypJiyuu;

// --- Holiday patterns, by ascending 休日パターンコード. ---
// Colour of day class 0 national holiday, 1..7 Sunday..Saturday, 8 company holiday; kind of
// classes 0..7: 0 workday, 1 prescribed, 2 statutory holiday.
extern QList<QString> GstrKyujituPtnCd, GstrKyujituPtnName;
extern QList<std::array<qint32, 9>> GlngKyujituColor;
extern QList<std::array<qint16, 8>> GintKyujituKbn;
// The shown employee's holiday pattern on the timesheet.
extern std::array<qint32, 9> GlngShainKyujituColor;
extern std::array<qint16, 8> GintShainKyujituKbn;

// Fill the tables from rows in the stored column order (select * of 勤務体系一覧 and of
// 休日パターン一覧; the eight reason columns of the loader's join). Every table is replaced.
void setKinmuTaikeiRows(const QList<QVariantList> &rows);
void setJiyuRows(const QList<QVariantList> &rows);
void setKyujitsuPatternRows(const QList<QVariantList> &rows);

// Index of the pattern code; 0 when it is not loaded.
qint16 GfncintGetKinmuTaikeiIndex(const QString &code);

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
qint32 jiyuuColor(const QString &jiyuKubun);
