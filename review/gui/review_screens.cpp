/*
 * Hands the screen table a title and a factory for the screens of this folder, so another screen
 * can open one by its Japanese title without including its header.
 */
#include "review/gui/review_screens.h"
#include "core/gui/screens.h"
#include "review/gui/kinmuichiran.h"
#include "review/gui/hyojitukisuudialog.h"
#include "review/gui/kinmurirekiscreen.h"
#include "review/gui/workdaylists_screens.h"
#include "review/gui/yuukyulistscreen.h"
#include "review/gui/yuukyushutokuscreen.h"

namespace Review {
void registerScreens()
{
    registerKinmuIchiran();
    // The factories pass no parent, so the caller receives a widget that nothing owns yet.
    Screens::add(QStringLiteral("勤務表履歴"), [] { return new KinmuRirekiScreen; });
    Screens::add(QStringLiteral("有休一覧"), [] { return new YuukyuListScreen; });
    Screens::add(QStringLiteral("有休取得数"), [] { return new YuukyuShutokuScreen; });
    Screens::add(QStringLiteral("休出一覧"), [] { return new KyushutuListScreen; });
    Screens::add(QStringLiteral("振替出勤一覧"), [] { return new FurishutuListScreen; });
    Screens::add(QStringLiteral("表示月数設定"), [] { return new HyojiTukisuuDialog; });
}
} // namespace Review
