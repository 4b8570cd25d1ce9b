#pragma once
#include "core/gui/screen.h"

class ClockLabel;
class OrganisationFilter;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

// The month choice of a screen: cmdPreMth, cmbYear, the year label, cmbMonth, the month label and
// cmdNxtMth in one row. The arrows step the month of the form's cmbYear / cmbMonth (GsubPrevMonth,
// GsubNextMonth); the combos are filled with 1996..2030 and " 1".."12" unless fill is false.
struct MonthRow
{
    struct Captions
    {
        QString yearLabel = QStringLiteral("lblNen");
        QString monthText = QStringLiteral("月");
        bool fill = true;
    };
    QHBoxLayout *layout = nullptr;
    QPushButton *cmdPreMth = nullptr, *cmdNxtMth = nullptr;
    QComboBox *cmbYear = nullptr, *cmbMonth = nullptr;
    QLabel *lblYear = nullptr, *lblMonth = nullptr;

    static MonthRow build(QWidget *form, QWidget *parent, const Captions &captions);
    static MonthRow build(QWidget *form, QWidget *parent) { return build(form, parent, Captions()); }

    // The month key "yyyy" + " m" shown, or the empty text while either combo has no choice.
    QString nengetsudo() const;
    // Shows the month of the key without any reaction of the screen.
    void show(const QString &nengetsudo);
};

// The base of the month screens: the month row (PageUp forward, PageDown back), the organisation
// filters cmbJigyosho / cmbBumon / cmbBuka / cmbName, locked by the view scope, and the clock.
// Leaving the shown month (another month, unit or employee) first stores it (storeMonth); when
// that fails, every one of these combos shows again what it showed before the user's choice.
class MonthSheet : public Screen
{
    Q_OBJECT
public:
    explicit MonthSheet(const QString &name, QWidget *parent = nullptr);

protected:
    // The month row, with its keys.
    QHBoxLayout *buildMonthRow(QWidget *parent, const QString &monthText = QStringLiteral("月度"));
    // The four filters, placed by the screen (named cmbJigyosho … cmbName): call after they exist.
    OrganisationFilter *attachOrganisation();
    ClockLabel *buildClock(QWidget *parent);

    // The user chose another year or month (a step's year change first is not a choice).
    virtual void monthChosen(const QString &nengetsudo) { Q_UNUSED(nengetsudo); }
    // Stores the shown month when the user leaves it; false keeps him on it. The default stores
    // nothing.
    virtual bool storeMonth() { return true; }
    // The store, and the way back to the last remembered choice when it fails.
    bool leaveMonth();
    void rememberSelection();
    void restoreSelection();

    OrganisationFilter *organisation() const { return m_filter; }
    MonthRow &monthRow() { return m_month; }
    const MonthRow &monthRow() const { return m_month; }

private:
    struct Selection
    {
        QString year, month;
        int units[4] = {-1, -1, -1, -1};
    };
    MonthRow m_month;
    OrganisationFilter *m_filter = nullptr;
    Selection m_sel;
};
