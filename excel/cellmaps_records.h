#pragma once
#include <QString>

// Where the work-sheet, timesheet-list, paid-leave, holiday-work, substitute-workday and history
// reports write into their templates (templates/*.txt keep their fixed texts out of these cells).
// Rows and columns count from 1.
namespace CellMap {

namespace Sagyo { // テンプレート/作業表.xls
inline const QString kFile = QStringLiteral("テンプレート/作業表.xls");
inline const QString kTitle = QStringLiteral("A1");
inline const QString kTitleSuffix = QStringLiteral("　作業表");
inline const QString kShozoku = QStringLiteral("C2:C5");
inline const QString kSagyoName = QStringLiteral("B9:D107");
inline const QString kSagyoTime = QStringLiteral("E7:AI109");
inline const QString kSagyoTotal = QStringLiteral("AJ9:AJ110");
inline const QString kTimeCells = QStringLiteral("E9:AJ110");
inline constexpr int kDateRow = 7, kJiyuuRow = 8, kFirstDayColumn = 5; // E
inline constexpr int kSlots = 31;
inline constexpr int kFirstJobRow = 9, kLastJobRow = 107, kKeptJobRows = 10, kJobRows = 99;
} // namespace Sagyo

namespace KinmuList { // テンプレート/勤務表一覧.xls
inline const QString kFile = QStringLiteral("テンプレート/勤務表一覧.xls");
inline const QString kTitleSuffix = QStringLiteral("　勤務表一覧");
inline const QString kTitle = QStringLiteral("A1");
inline const QString kShozoku = QStringLiteral("B3:B5");
inline const QString kCount = QStringLiteral("E3");
inline const QString kSort = QStringLiteral("E4");
inline const QString kSortUpDown = QStringLiteral("G4");
inline constexpr int kFirstRow = 10, kColumns = 16;
inline constexpr int kTotalColumn = 4;                     // D: "合　計" under the fourth column
inline constexpr int kFirstTimeColumn = 7, kLastTimeColumn = 11; // G to K
} // namespace KinmuList

namespace YuukyuList { // テンプレート/有休一覧.xls
inline const QString kFile = QStringLiteral("テンプレート/有休一覧.xls");
inline const QString kTitle = QStringLiteral("A1");
inline const QString kShozoku = QStringLiteral("B3:B6");
inline const QString kCounts[3] = {QStringLiteral("I4"), QStringLiteral("I5"), QStringLiteral("I6")};
inline const QString kMarks[3] = {QStringLiteral("B8"), QStringLiteral("D8"), QStringLiteral("G8")};
inline const QString kMark = QStringLiteral("○");
inline constexpr int kFirstRow = 12, kColumns = 6;
// The three column groups the borders frame: the line number, the day, the kind.
inline constexpr int kGroups[3][2] = {{1, 1}, {2, 5}, {6, 8}};
} // namespace YuukyuList

namespace YuukyuShutoku { // テンプレート/有休取得数.xls
inline const QString kFile = QStringLiteral("テンプレート/有休取得数.xls");
inline const QString kTitle = QStringLiteral("A1");
inline const QString kShozoku = QStringLiteral("B3:B6");
inline const QString kBalance = QStringLiteral("B10:F11");
} // namespace YuukyuShutoku

namespace Kyushutu { // テンプレート/休出一覧.xls
inline const QString kFile = QStringLiteral("テンプレート/休出一覧.xls");
inline const QString kTitle = QStringLiteral("A1");
inline const QString kShozoku = QStringLiteral("B3:B6");
inline const QString kKyushutu = QStringLiteral("F4");
inline const QString kKinmuTotal = QStringLiteral("G4");
inline const QString kMishokaTotal = QStringLiteral("H4");
inline const QString kTaisho = QStringLiteral("G6");
inline constexpr int kFirstRow = 10, kLastColumn = 8; // A to H
} // namespace Kyushutu

namespace Furishutu { // テンプレート/振替出勤一覧.xls
inline const QString kFile = QStringLiteral("テンプレート/振替出勤一覧.xls");
inline const QString kTitle = QStringLiteral("A1");
inline const QString kShozoku = QStringLiteral("B3:B6");
inline const QString kFurishutu = QStringLiteral("E4");
inline const QString kTaisho = QStringLiteral("F6");
inline constexpr int kFirstRow = 10, kLastColumn = 6; // A to F
} // namespace Furishutu

namespace KinmuRireki { // テンプレート/勤務表履歴.xls
inline const QString kFile = QStringLiteral("テンプレート/勤務表履歴.xls");
inline const QString kTitle = QStringLiteral("A1");
inline const QString kShozoku = QStringLiteral("C3:C6");
inline constexpr int kHeadRow = 9, kFirstTimeRow = 10, kLastTimeRow = 20, kFirstCountRow = 21, kLastRow = 37;
inline constexpr int kFirstMonthColumn = 5; // E
inline const QString kCaptions = QStringLiteral("A9:D37");
} // namespace KinmuRireki

namespace SagyoRireki { // テンプレート/作業表履歴.xls
inline const QString kFile = QStringLiteral("テンプレート/作業表履歴.xls");
inline const QString kTitle = QStringLiteral("A1");
inline const QString kShozoku = QStringLiteral("B3:B6");
inline const QString kCount = QStringLiteral("F3");
inline const QString kHyoji = QStringLiteral("F4");
inline const QString kSortUpDown = QStringLiteral("H4");
inline const QString kCaptionHeads = QStringLiteral("A9:E9");
inline constexpr int kHeadRow = 9, kFirstRow = 10;
inline constexpr int kLastCaptionColumn = 5, kFirstMonthColumn = 6; // E, F
} // namespace SagyoRireki

} // namespace CellMap
