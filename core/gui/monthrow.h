#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QObject;
class QPushButton;
class QWidget;

// The period choice of a screen, in one row, in one of four forms:
// - Month: cmdPreMth, cmbYear, the year label, cmbMonth, the month label, cmdNxtMth; one month key.
// - MonthRange: that pair twice, named with the indexes 0 (start: cmbYear_0, cmbMonth_0,
//   cmdPreMth_0, cmdNxtMth_0) and 1 (end), lblFromTo "～" between them; month keys.
// - FiscalHalves: cmdPreKi_i, cmbNendo_i "年度", cmbKi_i ("上", "下") "期", cmdNxtKi_i for i = 0, 1;
//   half keys 年度期 ("20100" the first half of 2010, "20101" the second).
// - FiscalYear: cmdPreYear, cmbYear "年度", cmdNxtYear; a fiscal year ("2010").
// Years run 1996..2030 and a step beyond either end does nothing. A month step that turns the
// year raises GblnComboSet while the year changes, so the screen hears of one choice; a half step
// that turns the year is two choices (the new year, then the half).
struct MonthRow
{
    enum class Form { Month, MonthRange, FiscalHalves, FiscalYear };
    // What Page Up (forward) and Page Down (back) do on the screen: nothing; step the last pair as
    // its buttons do (the month, the end month, the end half, or the fiscal year); or step the
    // year of the last pair by one, its month or half kept (within 1996..2030).
    enum class PageKeys { Off, Step, Year };

    struct Captions
    {
        Form form = Form::Month;
        QString yearLabel = QStringLiteral("lblNen"); // object name of the year label (Month form)
        QString monthText = QStringLiteral("月");
        bool fill = true; // false: the year and month combos of the Month form stay empty
    };

    // A chosen period: the start and the end in the form's keys (the same for one month and for a
    // fiscal year), each empty while one of its combos has no choice.
    struct Range
    {
        Form form = Form::Month;
        QString from, to;

        static Range month(const QString &nengetsudo) { return {Form::Month, nengetsudo, nengetsudo}; }
        static Range months(const QString &from, const QString &to) { return {Form::MonthRange, from, to}; }
        static Range halves(const QString &from, const QString &to) { return {Form::FiscalHalves, from, to}; }
        static Range fiscalYear(const QString &nendo) { return {Form::FiscalYear, nendo, nendo}; }

        // Holds no month: a part is not chosen, or the start lies after the end (keys order as text).
        bool isEmpty() const;
        // The month keys of its first and last pay month (of the halves or the fiscal year, by the
        // company's fiscal-year end month); empty for an empty range.
        QString firstMonth() const;
        QString lastMonth() const;
        // Every month key from the first to the last.
        QStringList months() const;
        // The closing date of the last month under the closing day: the date the organisation
        // combos are filled for. Empty for an empty range.
        QString referenceDate(int shimebi) const;
        // The closing date of the first month (the start of a span of unit versions).
        QString startDate(int shimebi) const;
        bool operator==(const Range &o) const { return form == o.form && from == o.from && to == o.to; }
    };

    struct Pair
    {
        QPushButton *pre = nullptr, *next = nullptr;
        QComboBox *year = nullptr;
        QComboBox *part = nullptr; // the month or the half; none in the fiscal-year form
        QLabel *lblYear = nullptr, *lblPart = nullptr;
    };

    Form form = Form::Month;
    QHBoxLayout *layout = nullptr;
    std::array<Pair, 2> pairs{}; // pairs[1]: the end of a range
    QLabel *lblFromTo = nullptr;
    // The controls of the first pair under their names (the Month and FiscalYear forms).
    QPushButton *cmdPreMth = nullptr, *cmdNxtMth = nullptr;
    QComboBox *cmbYear = nullptr, *cmbMonth = nullptr;
    QLabel *lblYear = nullptr, *lblMonth = nullptr;

    static MonthRow build(QWidget *form, QWidget *parent, const Captions &captions);
    static MonthRow build(QWidget *form, QWidget *parent) { return build(form, parent, Captions()); }

    // The month key "yyyy" + " m" of the first pair, or the empty text while either combo has no choice.
    QString nengetsudo() const;
    // Shows the month of the key in the first pair without any reaction of the screen.
    void show(const QString &nengetsudo);

    // The period shown.
    Range range() const;
    // Shows the range without any reaction of the screen (a part outside the lists shows nothing).
    void show(const Range &range);
    // Runs `chosen` with the range whenever one of the combos is chosen, by the user, by a step or
    // by code, while the end's last combo holds a choice; not while a step turns the year.
    void onChosen(QObject *context, std::function<void(const Range &)> chosen) const;
    // The buttons that step the last pair back and forward (for Page Down and Page Up).
    std::array<QPushButton *, 2> lastSteps() const;
    // Steps the year of the last pair by one.
    void stepLastYear(bool forward) const;
    int pairCount() const { return form == Form::MonthRange || form == Form::FiscalHalves ? 2 : 1; }
};
