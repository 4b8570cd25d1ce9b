#pragma once
#include "kinmuhyo_fixture.h"
#include <QComboBox>
#include <QPushButton>

// The month screens around the late section K3 of KinmuFixture::lateUnit, as a user walks them.
namespace KinmuFixture
{

// What a month screen on K3 shows at "2010 4", then "2010 3", then "2010 4" again, reached by
// its month buttons: per month the section combo's text, whether it is locked, the names
// offered and the name chosen.
struct MonthView
{
    QString buka;
    bool locked = false;
    QStringList names;
    QString name;
    bool operator==(const MonthView &) const = default;
};
inline QList<MonthView> walkAroundTheLateUnit(QWidget *s)
{
    QList<MonthView> out;
    for (const char *button : {"", "cmdPreMth", "cmdNxtMth"}) {
        if (*button)
            s->findChild<QPushButton *>(QString::fromLatin1(button))->click();
        MonthView v;
        const auto *buka = s->findChild<QComboBox *>(QStringLiteral("cmbBuka"));
        const auto *name = s->findChild<QComboBox *>(QStringLiteral("cmbName"));
        v.buka = buka->currentText();
        v.locked = !buka->isEnabled();
        for (int i = 0; i < name->count(); ++i)
            v.names << name->itemText(i);
        v.name = name->currentText();
        out << v;
    }
    return out;
}

// The rows of a test walking around K3 on both kinds: the user, and what he sees in the months.
// The section manager, unlisted in March, is no longer chosen when he comes back; the own-data
// user keeps his own sheet throughout.
inline void addLateUnitViews()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QList<MonthView>>("views");
    const QStringList both{"", "000004：小林　四郎", "000005：加藤　五郎"};
    const QString kobayashi = both.at(1), kato = both.at(2);
    for (int k : {int(TestDb::Embedded), int(TestDb::Server)}) {
        const char *kind = k == TestDb::Embedded ? "embedded" : "server";
        QTest::addRow("section manager/%s", kind)
            << k << "000004"
            << QList<MonthView>{{"K3：三課", true, both, kobayashi}, {"K3", true, {""}, ""}, {"K3：三課", true, both, ""}};
        QTest::addRow("own data/%s", kind) << k << "000005"
                                           << QList<MonthView>{{"K3：三課", true, {"", kato}, kato},
                                                               {"K3", true, {"", kato}, kato},
                                                               {"K3：三課", true, {"", kato}, kato}};
    }
}

} // namespace KinmuFixture
