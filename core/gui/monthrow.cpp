/*
 * Builds a row of year and month, half-year or year-only combos with their step buttons, and
 * translates between combo positions and text keys. build() creates and wires the widgets; range()
 * reads them into a Range, show() sets them without signals, and onChosen() reports the user's
 * choices. A MonthRow holds plain pointers to widgets, so copies of it refer to the same row on
 * screen. Range works on the keys alone and turns them into pay months and dates.
 */
#include "core/gui/monthrow.h"
#include "core/gui/layout.h"
#include "core/gui/monthcombos.h"
#include "core/gui/screen.h"
#include "core/period.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The object name is what findCombo() searches for when a month step runs.
QComboBox *combo(QWidget *parent, const QString &name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}

// "name" for the first pair of a one-pair form, "name_i" for the pairs of a range.
QString nameOf(const char *base, bool indexed, int i)
{
    const QString b = QString::fromLatin1(base);
    return indexed ? arrayName(b, i) : b;
}

// Moves one half-year. Forward from 1997 下 sets the year to 1998 and the half to 上; back from 1998
// 上 does the reverse.
void stepHalf(const MonthRow::Pair &p, bool forward)
{
    QComboBox *y = p.year, *k = p.part;
    const int yi = y->currentIndex(), ki = k->currentIndex();
    if (forward) {
        // Stops only when both combos are at their end, so the wrap below can count on another
        // year being there.
        if (yi >= y->count() - 1 && ki >= k->count() - 1)
            return;
        if (ki < k->count() - 1) {
            k->setCurrentIndex(ki + 1);
        } else {
            y->setCurrentIndex(yi + 1);
            k->setCurrentIndex(0);
        }
    } else {
        if (yi <= 0 && ki <= 0)
            return;
        if (ki > 0) {
            k->setCurrentIndex(ki - 1);
        } else {
            y->setCurrentIndex(yi - 1);
            k->setCurrentIndex(k->count() - 1);
        }
    }
}

// Stops at either end instead of wrapping. With no selection, index -1, forward picks the first
// year and back does nothing.
void stepYear(QComboBox *y, bool forward)
{
    const int i = y->currentIndex();
    if (forward ? i < y->count() - 1 : i > 0)
        y->setCurrentIndex(forward ? i + 1 : i - 1);
}

} // namespace

// The new widgets get `parent`, while `form` is the context of the connections and the root of the
// search by name, so `parent` must be the form or lie within it. The layout has no parent yet; the
// caller has to add it to one.
MonthRow MonthRow::build(QWidget *form, QWidget *parent, const Captions &captions)
{
    MonthRow r;
    // Set before pairCount() is asked, since the number of pairs depends on the form.
    r.form = captions.form;
    r.layout = new QHBoxLayout;
    const bool indexed = r.pairCount() == 2;
    for (int i = 0; i < r.pairCount(); ++i) {
        Pair &p = r.pairs[size_t(i)];
        if (i == 1) {
            r.lblFromTo = Layout::caption(parent, QStringLiteral("～"), QStringLiteral("lblFromTo"));
            r.layout->addWidget(r.lblFromTo);
        }
        switch (r.form) {
        case Form::Month:
        case Form::MonthRange:
            p.pre = Layout::button(parent, QStringLiteral("◀"), nameOf("cmdPreMth", indexed, i));
            p.next = Layout::button(parent, QStringLiteral("▶"), nameOf("cmdNxtMth", indexed, i));
            p.year = combo(parent, nameOf("cmbYear", indexed, i));
            p.part = combo(parent, nameOf("cmbMonth", indexed, i));
            p.lblYear = Layout::caption(parent, QStringLiteral("年"),
                                        indexed ? arrayName(captions.yearLabel, i) : captions.yearLabel);
            p.lblPart = Layout::caption(parent, captions.monthText, nameOf("lblMonth", indexed, i));
            // Without fill the combos stay empty and the caller has to supply the entries.
            if (captions.fill)
                fillMonthCombos(p.year, p.part);
            // Captures the form and not the combos; they are looked up by name at each click.
            QObject::connect(p.pre, &QPushButton::clicked, form, [form, indexed, i] {
                indexed ? GsubPrevMonthArray(form, i) : GsubPrevMonth(form);
            });
            QObject::connect(p.next, &QPushButton::clicked, form, [form, indexed, i] {
                indexed ? GsubNextMonthArray(form, i) : GsubNextMonth(form);
            });
            break;
        case Form::FiscalHalves:
            p.pre = Layout::button(parent, QStringLiteral("◀"), arrayName(QStringLiteral("cmdPreKi"), i));
            p.next = Layout::button(parent, QStringLiteral("▶"), arrayName(QStringLiteral("cmdNxtKi"), i));
            p.year = combo(parent, arrayName(QStringLiteral("cmbNendo"), i));
            p.part = combo(parent, arrayName(QStringLiteral("cmbKi"), i));
            p.lblYear = Layout::caption(parent, QStringLiteral("年度"), arrayName(QStringLiteral("lblYear"), i));
            p.lblPart = Layout::caption(parent, QStringLiteral("期"), arrayName(QStringLiteral("lblKi"), i));
            fillMonthCombos(p.year, nullptr);
            // The order is part of the key: index 0 or 1 is the digit range() appends to the year.
            p.part->addItems({QStringLiteral("上"), QStringLiteral("下")});
            p.part->setCurrentIndex(-1);
            // Captures a copy of the pair, because p refers into r, a local of this function.
            QObject::connect(p.pre, &QPushButton::clicked, form, [p] { stepHalf(p, false); });
            QObject::connect(p.next, &QPushButton::clicked, form, [p] { stepHalf(p, true); });
            break;
        // This form has no second combo or label, which is why later code tests p.part for null.
        case Form::FiscalYear:
            p.pre = Layout::button(parent, QStringLiteral("◀"), QStringLiteral("cmdPreYear"));
            p.next = Layout::button(parent, QStringLiteral("▶"), QStringLiteral("cmdNxtYear"));
            p.year = combo(parent, QStringLiteral("cmbYear"));
            p.lblYear = Layout::caption(parent, QStringLiteral("年度"), captions.yearLabel);
            fillMonthCombos(p.year, nullptr);
            QObject::connect(p.pre, &QPushButton::clicked, form, [y = p.year] { stepYear(y, false); });
            QObject::connect(p.next, &QPushButton::clicked, form, [y = p.year] { stepYear(y, true); });
            break;
        }
        // The list gives the order on screen, from left to right; widgets the form lacks are
        // skipped.
        for (QWidget *w : std::initializer_list<QWidget *>{p.pre, p.year, p.lblYear, p.part, p.lblPart, p.next})
            if (w)
                r.layout->addWidget(w);
    }
    // Short names for the first pair; on a range they reach the start only.
    const Pair &first = r.pairs[0];
    r.cmdPreMth = first.pre;
    r.cmdNxtMth = first.next;
    r.cmbYear = first.year;
    r.cmbMonth = first.part;
    r.lblYear = first.lblYear;
    r.lblMonth = first.lblPart;
    return r;
}

// The key is the year followed by the month in two places: 1998 and April give "1998 4". The
// leading space sorts before a digit, so keys compare as text in calendar order: "1998 4" comes
// before "199812". Empty while either combo has no selection.
QString MonthRow::nengetsudo() const
{
    if (!cmbYear || !cmbMonth || cmbYear->currentIndex() < 0 || cmbMonth->currentIndex() < 0)
        return {};
    return cmbYear->currentText() + cmbMonth->currentText();
}

// Needs a form with a month combo. Text that is not in a list gives index -1 and clears that
// combo.
void MonthRow::show(const QString &nengetsudo)
{
    // Blocks the signals, so setting the row from code is not reported as a choice.
    const QSignalBlocker by(cmbYear), bm(cmbMonth);
    cmbYear->setCurrentIndex(cmbYear->findText(nengetsudo.left(4)));
    cmbMonth->setCurrentIndex(cmbMonth->findText(nengetsudo.mid(4)));
}

// A pair that is not fully selected leaves its key empty, which makes the Range empty.
MonthRow::Range MonthRow::range() const
{
    QString keys[2];
    for (int i = 0; i < pairCount(); ++i) {
        const Pair &p = pairs[size_t(i)];
        if (!p.year || p.year->currentIndex() < 0 || (p.part && p.part->currentIndex() < 0))
            continue;
        if (form == Form::FiscalYear)
            keys[i] = p.year->currentText();
        else if (form == Form::FiscalHalves)
            keys[i] = p.year->currentText() + QString::number(p.part->currentIndex());
        else
            keys[i] = p.year->currentText() + p.part->currentText();
    }
    // A form with one pair starts and ends with the same key.
    return {form, keys[0], pairCount() == 2 ? keys[1] : keys[0]};
}

// The reverse of range(). On a form with one pair only `from` is used.
void MonthRow::show(const Range &range)
{
    const QString keys[2] = {range.from, range.to};
    for (int i = 0; i < pairCount(); ++i) {
        const Pair &p = pairs[size_t(i)];
        const QString &key = keys[i];
        const QSignalBlocker by(p.year);
        p.year->setCurrentIndex(p.year->findText(key.left(4)));
        if (!p.part)
            continue;
        const QSignalBlocker bp(p.part);
        if (form == Form::FiscalHalves) {
            bool ok = false;
            const int half = key.mid(4).toInt(&ok);
            // A missing or unreadable half, or one other than 0 and 1, clears the combo.
            p.part->setCurrentIndex(ok && half >= 0 && half <= 1 ? half : -1);
        } else {
            p.part->setCurrentIndex(p.part->findText(key.mid(4)));
        }
    }
}

// The same reaction hangs on each combo of the row and reports the whole range. It ends with
// `context`.
void MonthRow::onChosen(QObject *context, std::function<void(const Range &)> chosen) const
{
    // The lambda keeps its own copy, so the MonthRow it was called on may go away before the
    // widgets do.
    const MonthRow row = *this;
    const Pair &end = pairs[size_t(pairCount() - 1)];
    // While the last combo has no selection, as when the row is being set up, nothing is reported.
    QComboBox *last = end.part ? end.part : end.year;
    auto react = [row, last, chosen] {
        // While a step changes the year, the month change that follows is the choice.
        if (GblnComboSet || last->currentIndex() < 0)
            return;
        const Range r = row.range();
        // Only the Month form holds back an empty range. The other forms pass it on, for instance
        // when the start lies after the end, so `chosen` has to test isEmpty().
        if (row.form == Form::Month && r.isEmpty())
            return;
        chosen(r);
    };
    for (int i = 0; i < pairCount(); ++i)
        for (QComboBox *c : {pairs[size_t(i)].year, pairs[size_t(i)].part})
            if (c)
                QObject::connect(c, &QComboBox::currentIndexChanged, context, react);
}

std::array<QPushButton *, 2> MonthRow::lastSteps() const
{
    const Pair &end = pairs[size_t(pairCount() - 1)];
    return {end.pre, end.next};
}

// Moves only the year of the last pair; its month or half stays as it is.
void MonthRow::stepLastYear(bool forward) const { stepYear(pairs[size_t(pairCount() - 1)].year, forward); }

// ---- the range ----

bool MonthRow::Range::isEmpty() const { return from.isEmpty() || to.isEmpty() || from > to; }

// The first or last pay month of a start or end key of the form.
static QString edgeMonth(MonthRow::Form form, const QString &key, bool last)
{
    // A fiscal year is widened to its two halves: "1998" starts where half "19980" starts and ends
    // where half "19981" ends. A month key is its own edge.
    switch (form) {
    case MonthRow::Form::FiscalHalves: return last ? GfncstrGetKiEnd(key) : GfncstrGetKiStart(key);
    case MonthRow::Form::FiscalYear: return last ? GfncstrGetKiEnd(key + u'1') : GfncstrGetKiStart(key + u'0');
    default: return key;
    }
}

// Both edges are empty for an empty range, and the functions below rely on that as their test.
QString MonthRow::Range::firstMonth() const { return isEmpty() ? QString() : edgeMonth(form, from, false); }
QString MonthRow::Range::lastMonth() const { return isEmpty() ? QString() : edgeMonth(form, to, true); }

// Lists the months with both ends included: "199811" to "1999 2" gives four keys.
QStringList MonthRow::Range::months() const
{
    QStringList out;
    const QString last = lastMonth();
    if (last.isEmpty())
        return out;
    for (Period::YM ym = Period::parseKey(firstMonth());; ym = Period::addMonths(ym, 1)) {
        out << Period::key(ym.year, ym.month);
        // The comparison is on text and relies on the padded month. The size test ends the loop
        // after 481 entries should the last month never be reached.
        if (out.last() >= last || out.size() > 12 * 40)
            break;
    }
    return out;
}

// Takes the last month of the range, while startDate() puts the first month through the same
// conversion. An empty range gives an empty string.
QString MonthRow::Range::referenceDate(int shimebi) const
{
    const QString last = lastMonth();
    return last.isEmpty() ? QString() : GfncvarShimeDateFromYM(last, shimebi);
}

QString MonthRow::Range::startDate(int shimebi) const
{
    const QString first = firstMonth();
    return first.isEmpty() ? QString() : GfncvarShimeDateFromYM(first, shimebi);
}
