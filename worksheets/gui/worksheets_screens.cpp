#include "worksheets/gui/worksheets_screens.h"
#include "core/gui/screens.h"
#include "worksheets/gui/sagyoichiran_screen.h"
#include "worksheets/gui/sagyojoho_screen.h"

namespace Worksheets {
void registerScreens()
{
    Screens::add(QStringLiteral("作業一覧"), [] { return new SagyoIchiranScreen; });
    // The editor is opened by its list, whose jobs it shows and steps through.
    Screens::add(QStringLiteral("作業情報"), []() {
        auto *list = qobject_cast<SagyoIchiranScreen *>(Screens::find(QStringLiteral("作業一覧")));
        return new SagyoJohoScreen(list);
    });
}
} // namespace Worksheets
