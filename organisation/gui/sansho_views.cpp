#include "organisation/gui/sansho_views.h"
#include "core/gui/combos.h"
#include "core/gui/screens.h"
#include "core/session.h"
#include "organisation/gui/uniteditor.h"
#include "timesheet/gui/kinmuhyo.h"
#include "timesheet/sansho_views.h"
#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

// The timesheet's unit captions open the unit as it stood on the closing date of the month shown,
// in its own editor: the editor's activation keeps deciding rights and the exclusive-use row,
// while moves, lists and 更新 start disabled (a user with the right may still change and save,
// and the timesheet's combos then follow the stored unit).

namespace Organisation {

namespace {

struct View
{
    const char *label;
    const char *screen;
    Level level;
};

const QList<View> &views()
{
    static const QList<View> v{
        {"lblJigyosho", "事業所情報", Level::Jigyosho},
        {"lblBumon", "部門情報", Level::Bumon},
        {"lblBuka", "部課情報", Level::Buka},
    };
    return v;
}

// The stored row of the level as a unit row, from the columns in the table's order.
UnitRow unitRow(Level level, const QVariantList &r)
{
    UnitRow u;
    const int own = level == Level::Jigyosho ? 1 : level == Level::Bumon ? 2 : 3; // the level's code
    u.jigyoshoCd = r.value(1).toString();
    if (level != Level::Jigyosho)
        u.bumonCd = r.value(2).toString();
    if (level == Level::Buka)
        u.bukaCd = r.value(3).toString();
    u.name = r.value(own + 1).toString();
    u.kana = r.value(own + 2).toString();
    u.ryaku = r.value(own + 3).toString();
    u.daihyo = r.value(own + 4).toString();
    int dates = own + 5;
    if (level == Level::Buka) {
        u.honshaShitenCd = r.value(8).toString();
        u.tel = r.value(9).toString();
        u.tanka = r.value(10).toInt();
        dates = 11;
    }
    u.start = dateText(r.value(dates));
    u.end = endText(r.value(dates + 1));
    u.valid = dateText(r.value(dates + 2));
    return u;
}

void open(const View &v, KinmuHyo *sheet)
{
    const QString date = GstrTargetShimeDate;
    QVariantList r;
    if (v.level == Level::Jigyosho)
        r = SanshoViews::jigyosho(date, GstrTargetJigyoshoCd);
    else if (v.level == Level::Bumon)
        r = SanshoViews::bumon(date, GstrTargetJigyoshoCd, GstrTargetBumonCd);
    else
        r = SanshoViews::buka(date, GstrTargetJigyoshoCd, GstrTargetBumonCd, GstrTargetBukaCd);
    if (r.isEmpty())
        return; // nothing valid on the closing date: nothing opens
    auto *editor = qobject_cast<UnitEditor *>(Screens::create(QString::fromUtf8(v.screen)));
    if (!editor)
        return;
    WaitPointer wait;
    editor->MstrNenGetudo = GstrTargetNengetsudo;
    editor->MstrSimeDate = date;
    const UnitRow u = unitRow(v.level, r);
    if (v.level != Level::Jigyosho) {
        UnitRow office;
        office.jigyoshoCd = u.jigyoshoCd;
        office.ryaku = r.value(v.level == Level::Bumon ? 10 : 14).toString();
        UnitRow department;
        if (v.level == Level::Buka) {
            department.jigyoshoCd = u.jigyoshoCd;
            department.bumonCd = u.bumonCd;
            department.ryaku = r.value(15).toString();
        }
        editor->setParents(office, department);
    }
    editor->showSingle(u);
    sheet->openChild(editor);
    // After the editor's own first activation, which sets its buttons for a stored record, and
    // again after each save, whose follow-up sets them anew.
    const QList<QPushButton *> off = editor->referenceButtons();
    const auto disable = [off] {
        for (QPushButton *b : off)
            if (b)
                b->setEnabled(false);
    };
    disable();
    // The sheet's combos follow the stored unit (a changed name, a renamed code).
    const int filterLevel = v.level == Level::Jigyosho ? OrganisationFilter::Jigyosho
                            : v.level == Level::Bumon  ? OrganisationFilter::Bumon
                                                       : OrganisationFilter::Buka;
    QObject::connect(editor, &RecordEditor::recordSaved, editor, [editor, sheet = QPointer<KinmuHyo>(sheet), disable,
                                                                  filterLevel] {
        disable();
        if (sheet)
            sheet->followUnit(filterLevel, editor->loaded().code(editor->level()));
    });
}

} // namespace

void registerSanshoViews()
{
    for (const View &v : views())
        KinmuHyo::setAction(QString::fromUtf8(v.label), [&v](KinmuHyo *sheet) { open(v, sheet); });
}

} // namespace Organisation
