#pragma once
#include "core/gui/screens.h"
#include "sheet_month.h"
#include "worksheets/gui/sagyohyo.h"
#include "worksheets/gui/sagyorireki_screen.h"
#include "worksheets/gui/worksheets_screens.h"

// The work-sheet screens as their tests open them: registered once, on the fixture's unit
// J1/B1/K1, and none left loaded after a case.
namespace SheetScreens {

inline void initTestCase()
{
    TestDb::tempDir();
    Worksheets::registerScreens();
}

inline void cleanup()
{
    for (Screen *s : Screens::loaded())
        delete s;
    KinmuFixture::cleanup();
}

// The screen handed the fixture's unit.
template <class T> T *onUnit(T *s)
{
    s->MstrJigyoshoCd = QStringLiteral("J1");
    s->MstrBumonCd = QStringLiteral("B1");
    s->MstrBukaCd = QStringLiteral("K1");
    return s;
}

// 000001's work sheet of "2010 4" (closing day 20), not yet shown; fromKinmuHyo: as the
// timesheet showing that month opens it.
inline SagyoHyo *sheet(bool fromKinmuHyo)
{
    auto *s = onUnit(new SagyoHyo);
    s->MstrShainBng = SheetMonth::kShain;
    s->MstrNenGetudo = KinmuFixture::kMonth;
    s->MintSimeDay = 20;
    s->openedFromKinmuHyo = fromKinmuHyo;
    return s;
}

// 000001's work-sheet history up to the month given (closing day 20), not yet shown.
inline SagyoRirekiScreen *history(const QString &to)
{
    auto *s = onUnit(new SagyoRirekiScreen);
    s->MstrNenGetudoTo = to;
    s->MintSimeDay = 20;
    s->MstrShainBng = SheetMonth::kShain;
    return s;
}

} // namespace SheetScreens
