#include "core/gui/monthsheet.h"
#include "core/gui/combos.h"
#include "core/gui/fields.h"
#include "core/gui/monthcombos.h"
#include "core/period.h"
#include "core/session.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

MonthRow MonthRow::build(QWidget *form, QWidget *parent, const Captions &captions)
{
    MonthRow r;
    r.layout = new QHBoxLayout;
    r.cmdPreMth = new QPushButton(QStringLiteral("◀"), parent);
    r.cmdPreMth->setObjectName(QStringLiteral("cmdPreMth"));
    r.cmdNxtMth = new QPushButton(QStringLiteral("▶"), parent);
    r.cmdNxtMth->setObjectName(QStringLiteral("cmdNxtMth"));
    for (QPushButton *b : {r.cmdPreMth, r.cmdNxtMth})
        b->setAutoDefault(false);
    r.cmbYear = new QComboBox(parent);
    r.cmbYear->setObjectName(QStringLiteral("cmbYear"));
    r.cmbMonth = new QComboBox(parent);
    r.cmbMonth->setObjectName(QStringLiteral("cmbMonth"));
    if (captions.fill)
        GsubFillMonthCombos(r.cmbYear, r.cmbMonth);
    r.lblYear = new QLabel(QStringLiteral("年"), parent);
    r.lblYear->setObjectName(captions.yearLabel);
    r.lblMonth = new QLabel(captions.monthText, parent);
    r.lblMonth->setObjectName(QStringLiteral("lblMonth"));
    for (QWidget *w : std::initializer_list<QWidget *>{r.cmdPreMth, r.cmbYear, r.lblYear, r.cmbMonth, r.lblMonth,
                                                        r.cmdNxtMth})
        r.layout->addWidget(w);
    QObject::connect(r.cmdPreMth, &QPushButton::clicked, form, [form] { GsubPrevMonth(form); });
    QObject::connect(r.cmdNxtMth, &QPushButton::clicked, form, [form] { GsubNextMonth(form); });
    return r;
}

QString MonthRow::nengetsudo() const
{
    if (!cmbYear || !cmbMonth || cmbYear->currentIndex() < 0 || cmbMonth->currentIndex() < 0)
        return {};
    return cmbYear->currentText() + cmbMonth->currentText();
}

void MonthRow::show(const QString &nengetsudo)
{
    const QSignalBlocker by(cmbYear), bm(cmbMonth);
    cmbYear->setCurrentIndex(cmbYear->findText(nengetsudo.left(4)));
    cmbMonth->setCurrentIndex(cmbMonth->findText(nengetsudo.mid(4)));
}

MonthSheet::MonthSheet(const QString &name, QWidget *parent) : Screen(name, Kind::Window, parent) {}

QHBoxLayout *MonthSheet::buildMonthRow(QWidget *parent, const QString &monthText)
{
    MonthRow::Captions c;
    c.monthText = monthText;
    m_month = MonthRow::build(this, parent, c);
    MsubSetKey(Qt::Key_PageDown, m_month.cmdPreMth);
    MsubSetKey(Qt::Key_PageUp, m_month.cmdNxtMth);
    connect(m_month.cmbYear, &QComboBox::currentIndexChanged, this, [this] {
        // While a step changes the year, the month change that follows is the choice.
        if (!GblnComboSet && !m_month.nengetsudo().isEmpty())
            monthChosen(m_month.nengetsudo());
    });
    connect(m_month.cmbMonth, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_month.nengetsudo().isEmpty())
            monthChosen(m_month.nengetsudo());
    });
    return m_month.layout;
}

OrganisationFilter *MonthSheet::attachOrganisation()
{
    if (!m_filter) {
        m_filter = new OrganisationFilter(this);
        m_filter->setGate([this] { return leaveMonth(); });
        connect(m_filter, &OrganisationFilter::chosen, this, [this](int, bool byUser) {
            if (byUser)
                rememberSelection();
        });
    }
    return m_filter;
}

ClockLabel *MonthSheet::buildClock(QWidget *parent) { return new ClockLabel(parent); }

void MonthSheet::rememberSelection()
{
    m_sel.year = m_month.cmbYear ? m_month.cmbYear->currentText() : QString();
    m_sel.month = m_month.cmbMonth ? m_month.cmbMonth->currentText() : QString();
    for (int l = 0; l < 4; ++l) {
        QComboBox *c = m_filter ? m_filter->combo(OrganisationFilter::Level(l)) : nullptr;
        m_sel.units[l] = c ? c->currentIndex() : -1;
    }
}

void MonthSheet::restoreSelection()
{
    if (m_month.cmbYear)
        m_month.show(m_sel.year + m_sel.month);
    for (int l = 0; l < 4; ++l) {
        if (QComboBox *c = m_filter ? m_filter->combo(OrganisationFilter::Level(l)) : nullptr) {
            const QSignalBlocker block(c);
            c->setCurrentIndex(m_sel.units[l]);
        }
    }
}

bool MonthSheet::leaveMonth()
{
    WaitPointer wait;
    if (storeMonth())
        return true;
    restoreSelection();
    return false;
}
