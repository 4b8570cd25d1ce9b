/*
 * Registers a factory under a name for each of these screens, so that other code can open them
 * without including their classes. The names must match the ones callers use, such as the targets
 * in kakushumaster.cpp, whose button stays disabled when its screen is not available.
 */
#include "employees/gui/employees_screens.h"
#include "core/gui/screens.h"
#include "core/session.h"
#include "employees/gui/gengouscreens.h"
#include "employees/gui/kakushumaster.h"
#include "employees/gui/kakushumasterlist.h"
#include "employees/gui/yuubinkensaku.h"
#include "employees/gui/kengen_screens.h"
#include "employees/gui/yakushoku_screens.h"
#include "timesheet/gui/kinmuhyo.h"
#include "employees/gui/shainjoho.h"
#include "employees/gui/shainlistscreen.h"

namespace Employees {
void registerScreens()
{
    Screens::add(QStringLiteral("各種マスタ"), [] { return new KakushuMaster; });
    Screens::add(QStringLiteral("権限一覧"), [] { return new KengenList; });
    Screens::add(QStringLiteral("役職一覧"), [] { return new YakushokuList; });
    Screens::add(QStringLiteral("社員一覧"), [] { return new ShainListScreen; });
    Screens::add(QStringLiteral("社員情報"), [] { return new ShainJoho; });
    // The work sheet's label gets its action from here; the two globals are read when the action
    // runs, not at registration.
    KinmuHyo::setAction(QStringLiteral("lblName"), [](KinmuHyo *k) {
        GsubShowShainJoho(k, GstrTargetShainBng, GstrTargetShimeDate);
    });
    Screens::add(QStringLiteral("元号一覧"), [] { return new GengouList; });
    Screens::add(QStringLiteral("各種マスタ一覧"), [] { return new KakushuMasterList; });
    Screens::add(QStringLiteral("郵便番号検索"), [] { return new YuubinKensaku; });
}
} // namespace Employees
