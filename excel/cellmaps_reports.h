#pragma once
#include <QString>

// The templates of the list and master reports and of the reports no screen calls, relative to
// the program folder. Their cells are the literal addresses the report methods write.
namespace CellMap {

inline const QString kSagyohyoListFile = QStringLiteral("テンプレート/作業表一覧.xls");
inline const QString kSagyoListFile = QStringLiteral("テンプレート/作業一覧.xls");
inline const QString kSagyoJohoFile = QStringLiteral("テンプレート/作業情報.xls");
inline const QString kTankaListFile = QStringLiteral("テンプレート/単価一覧.xls");
inline const QString kShozokuListFile = QStringLiteral("テンプレート/所属コード一覧.xls");
inline const QString kShainListFile = QStringLiteral("テンプレート/社員一覧.xls");
inline const QString kShainKihonFile = QStringLiteral("テンプレート/社員基本情報.xls");
inline const QString kShainRenrakuFile = QStringLiteral("テンプレート/社員連絡先.xls");
inline const QString kKaishaKihonFile = QStringLiteral("テンプレート/会社基本情報設定.xls");
inline const QString kKaishaKankyouFile = QStringLiteral("テンプレート/会社勤務環境設定.xls");
inline const QString kJiyuuListFile = QStringLiteral("テンプレート/事由一覧.xls");

inline const QString kShainShokurekiFile = QStringLiteral("テンプレート/社員職歴公的資格.xls");
inline const QString kShainKazokuFile = QStringLiteral("テンプレート/社員家族情報.xls");
inline const QString kKouteiListFile = QStringLiteral("テンプレート/工程一覧.xls");
inline const QString kSikakuShumiListFile = QStringLiteral("テンプレート/資格趣味一覧.xls");
inline const QString kPelorinFile = QStringLiteral("テンプレート/Pelorin.xls");
inline const QString kShuttaiJikokuFile = QStringLiteral("テンプレート/出退勤時刻一覧.xls");
inline const QString kMsgListFile = QStringLiteral("テンプレート/伝言一覧.xls");

// The employee photos' folder under the program folder.
inline const QString kPhotoFolder = QStringLiteral("社員写真");

} // namespace CellMap
