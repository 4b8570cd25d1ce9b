/*
 * Gives each of two templates its own set of constants: the file path, A1-style addresses of
 * ranges, and row and column numbers counted from 1. Several constants describe the same cells in
 * both forms, so they have to change together, and with the template.
 */
#pragma once
#include <QString>

// Where the report methods write into their templates. The templates' descriptions
// (templates/*.txt) keep their fixed texts out of these cells.
namespace CellMap {

namespace Kinmu { // テンプレート/勤務表.xls
inline const QString kFile = QStringLiteral("テンプレート/勤務表.xls");
inline const QString kTitle = QStringLiteral("A1");
inline const QString kTitleSuffix = QStringLiteral("　勤務表");
inline const QString kShozoku = QStringLiteral("C3:C6");
inline const QString kDays = QStringLiteral("B11:G41");
// The 31 slots take rows 11 to 41 (11 + 31 - 1), the rows of kDays.
inline constexpr int kFirstDayRow = 11;
inline constexpr int kSlots = 31;
inline constexpr int kYoubiColumn1 = 2, kYoubiColumn2 = 3, kJiyuuColumn = 4; // B, C, D
inline const QString kNissuu = QStringLiteral("J10:J26");
inline const QString kJikan = QStringLiteral("J28:J38");
// Column G of kDays plus all of kJikan; moving either range means changing this too.
inline const QString kTimeCells = QStringLiteral("G11:G41,J28:J38");
} // namespace Kinmu

namespace KinmuShosai { // テンプレート/勤務表詳細.xls
inline const QString kFile = QStringLiteral("テンプレート/勤務表詳細.xls");
inline const QString kTitle = QStringLiteral("A1");
inline const QString kTitleSuffix = QStringLiteral("　勤務表詳細");
inline const QString kShozoku = QStringLiteral("C2:C5");
inline const QString kDays = QStringLiteral("A8:V38");
inline constexpr int kFirstDayRow = 8;
inline constexpr int kSlots = 31;
inline constexpr int kYoubiColumn1 = 1, kYoubiColumn2 = 2, kPatternColumn = 3, kJiyuu1Column = 4, kJiyuu2Column = 5;
inline const QString kJikan = QStringLiteral("J39:V39");
inline const QString kNissuu = QStringLiteral("V41:V45");
inline const QString kKmJy = QStringLiteral("D42:G82");
inline const QString kKkJy = QStringLiteral("I42:L82");
inline const QString kKjJy = QStringLiteral("N42:R82");
// Columns J to V of day rows 8 to 38, the kJikan row 39 directly below them, and V45, the last
// cell of kNissuu.
inline const QString kTimeCells = QStringLiteral("J8:V39,V45");
} // namespace KinmuShosai

} // namespace CellMap
