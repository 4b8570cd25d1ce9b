#include "organisation/gui/jigyoshojoho.h"
#include "core/gui/screens.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "organisation/jigyosho.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Organisation {

namespace {
const QString kShainList = QStringLiteral("社員一覧");

Jigyosho::Input input(const UnitRow &in)
{
    return {in.jigyoshoCd, in.name, in.kana, in.ryaku, in.daihyo, in.start, in.end};
}
} // namespace

JigyoshoJoho::JigyoshoJoho(QWidget *parent)
    : UnitEditor({Level::Jigyosho, QStringLiteral("事業所情報"), QStringLiteral("Jigyosho"), QStringLiteral("事業所"), true},
                 parent)
{
    const auto countRow = [this](const char *buttonName, const char *caption, const char *labelName,
                                 const char *labelCaption, QPushButton *&button, QLabel *&value) {
        const int row = form()->rowCount();
        button = new QPushButton(QString::fromUtf8(caption), this);
        button->setObjectName(QString::fromUtf8(buttonName));
        button->setAutoDefault(false);
        auto *label = new QLabel(QString::fromUtf8(labelCaption), this);
        label->setObjectName(QString::fromUtf8(labelName) + QStringLiteral("Caption"));
        label->setFrameShape(QFrame::Panel);
        value = new QLabel(QStringLiteral("0"), this);
        value->setObjectName(QString::fromUtf8(labelName));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setMinimumWidth(80);
        auto *h = new QHBoxLayout;
        h->addWidget(label);
        h->addWidget(value);
        h->addWidget(button);
        h->addStretch();
        form()->addLayout(h, row, 0, 1, 2);
    };
    countRow("cmdBumonList", "在籍部門一覧", "lblBumonNum", " 在籍部門数", cmdBumonList, lblBumonNum);
    countRow("cmdShainList", "在籍社員一覧", "lblShainNum", " 在籍社員数", cmdShainList, lblShainNum);
    // The department list has no action from either opener.
    cmdBumonList->setEnabled(false);
    cmdShainList->setEnabled(Screens::available(kShainList));
    connect(cmdShainList, &QPushButton::clicked, this, &JigyoshoJoho::openShainList);
}

Organisation::Failure JigyoshoJoho::checkUnit(CADO &db, const UnitRow &in, const EditState &st)
{
    return Jigyosho::check(db, input(in), st);
}

bool JigyoshoJoho::saveUnit(CADO &db, const UnitRow &in, const EditState &st)
{
    return Jigyosho::save(db, input(in), st);
}

// Scope 4, or 3 for the user's own office as loaded: a new office needs 4.
bool JigyoshoJoho::mayChange() const
{
    return GintKojinKoushin == 4
           || (GintKojinKoushin == 3 && isStored() && loaded().jigyoshoCd == GstrJigyoshoCd);
}

void JigyoshoJoho::showCounts()
{
    const QString code = isStored() || !loaded().jigyoshoCd.isEmpty() ? loaded().jigyoshoCd : QString();
    if (code.isEmpty()) {
        lblBumonNum->setText(QStringLiteral("0"));
        lblShainNum->setText(QStringLiteral("0"));
    } else {
        lblBumonNum->setText(count(GfnclngCountBumon(MstrSimeDate, code)));
        lblShainNum->setText(count(GfnclngCountShain(MstrSimeDate, code)));
    }
    cmdShainList->setEnabled(Screens::available(kShainList) && !code.isEmpty() && !MblnClose);
}

void JigyoshoJoho::openShainList()
{
    Screens::open(kShainList, this,
                  {{QStringLiteral("MstrNenGetudo"), MstrNenGetudo},
                   {QStringLiteral("MstrShainBng"), GstrShainBng},
                   {QStringLiteral("MstrSimeDateFrom"), MstrSimeDate},
                   {QStringLiteral("MstrJigyoshoFrom"), loaded().jigyoshoCd}});
}

} // namespace Organisation
