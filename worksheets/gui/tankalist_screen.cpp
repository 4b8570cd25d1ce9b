/*
 * Edits a unit's hourly prices through fifteen fixed rows of fields laid over the longer list
 * m_rows. drawRows copies the rows at the scroll position into the fields, and priceEdited writes
 * each typed price straight back, so m_rows is always current and is what gets sorted, saved and
 * reported. A change of unit by the user takes over the codes and has the record editor show the
 * record again, which leads back to load. m_selIdx remembers the list row being edited, so that
 * focus can follow it when the list scrolls.
 */
#include "worksheets/gui/tankalist_screen.h"
#include "core/gui/combos.h"
#include "core/gui/commandbar.h"
#include "core/gui/fields.h"
#include "core/gui/monthsheet.h"
#include "core/gui/spinbar.h"
#include "core/input.h"
#include "core/session.h"
#include "excel/gui/excelshutsuryoku.h"
#include "excel/gui/listreportwriter.h"
#include "worksheets/gui/valuecell.h"
#include "worksheets/worknotice.h"
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

TankaListScreen::TankaListScreen() : RecordEditor(QStringLiteral("単価一覧"), nullptr, Form::Single)
{
    // One record: the unit's list, under the screen's one exclusive-use key (empty).
    setRecords({QString()}, 0);
    std::array<QComboBox *, 4> combos{};
    auto *units = new QHBoxLayout;
    units->addLayout(MonthSheet::buildUnitRow(this, combos, {.name = false, .width = 140, .perLine = 3, .stretch = false}));
    units->addStretch(1);
    body()->addLayout(units);
    cmbJigyosho = combos[0];
    cmbBumon = combos[1];
    cmbBuka = combos[2];
    // The cascade, its lock and the bound of every filtered screen; 更新確認 before a unit changes.
    m_filter = new OrganisationFilter(this);
    m_filter->setGate([this] { return askToSave(); });
    // Only a choice by the user reads the list again. Changes made by the program are left to
    // beforeFirstShow, which takes over the codes itself.
    connect(m_filter, &OrganisationFilter::chosen, this, [this](int, bool byUser) {
        if (byUser)
            unitChosen();
    });

    auto *middle = new QHBoxLayout;
    auto *grid = new QGridLayout;
    grid->setSpacing(1);
    for (int i = 0; i < kRows; ++i) {
        lblNo[size_t(i)] = valueCell(this, arrayName(QStringLiteral("lblNo"), i), 40, Qt::AlignRight);
        lblShain[size_t(i)] = valueCell(this, arrayName(QStringLiteral("lblShain"), i), 220, Qt::AlignLeft);
        auto *t = new AmountField(5, this);
        t->setObjectName(arrayName(QStringLiteral("txtTanka"), i));
        t->setEnabled(false);
        txtTanka[size_t(i)] = t;
        auto *s = new SpinBar(this);
        s->setObjectName(arrayName(QStringLiteral("vsbTanka"), i));
        s->setEnabled(false);
        vsbTanka[size_t(i)] = s;
        t->attachSpin(s);
        grid->addWidget(lblNo[size_t(i)], i, 0);
        grid->addWidget(lblShain[size_t(i)], i, 1);
        grid->addWidget(t, i, 2);
        grid->addWidget(s, i, 3);
        connect(t, &QLineEdit::textChanged, this, [this, i] { priceEdited(i); });
        connect(t, &QLineEdit::returnPressed, this, [this, i] { enterFrom(i); });
    }
    middle->addLayout(grid);
    vsbScroll = new QScrollBar(Qt::Vertical, this);
    vsbScroll->setObjectName(QStringLiteral("vsbScroll"));
    vsbScroll->setVisible(false);
    middle->addWidget(vsbScroll);
    // The fields stay in place while the rows move under them, so focus must move to keep its row:
    // row 17 at position 3 is field 14. If the row has left the window, or none is selected (-1),
    // focus stays where it is.
    connect(vsbScroll, &QScrollBar::valueChanged, this, [this] {
        drawRows(true);
        const int i = m_selIdx - vsbScroll->value();
        if (i >= 0 && i < kRows && txtTanka[size_t(i)]->isEnabled()) {
            txtTanka[size_t(i)]->setFocus();
            txtTanka[size_t(i)]->selectAll();
        }
    });

    auto *side = new QVBoxLayout;
    auto *count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral(" 社員数"), this));
    lblShainNum = valueCell(this, QStringLiteral("lblShainNum"), 60, Qt::AlignRight);
    count->addWidget(lblShainNum);
    side->addLayout(count);
    auto *fra = new QGroupBox(QStringLiteral("表示順"), this);
    fra->setObjectName(QStringLiteral("fraHyoji"));
    auto *fv = new QVBoxLayout(fra);
    const char *const orders[] = {"社員番号順", "名称ｶﾅ順", "時間単価順"};
    for (int i = 0; i < 3; ++i) {
        optHyoji[size_t(i)] = new QRadioButton(QString::fromUtf8(orders[i]), fra);
        optHyoji[size_t(i)]->setObjectName(arrayName(QStringLiteral("optHyoji"), i));
        fv->addWidget(optHyoji[size_t(i)]);
        connect(optHyoji[size_t(i)], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                sortChosen();
        });
    }
    // The signal is already connected, so this calls sortChosen while cmbSortUpDown is still null.
    // That works only because sortChosen returns on an empty list before it reaches the combo.
    optHyoji[0]->setChecked(true);
    cmbSortUpDown = new QComboBox(fra);
    cmbSortUpDown->setObjectName(QStringLiteral("cmbSortUpDown"));
    cmbSortUpDown->addItems({QStringLiteral("昇順"), QStringLiteral("降順")});
    fv->addWidget(cmbSortUpDown);
    // Connected after addItems, which has already made 昇順 current; filling the combo therefore
    // sorts nothing.
    connect(cmbSortUpDown, &QComboBox::currentIndexChanged, this, &TankaListScreen::sortChosen);
    side->addWidget(fra);
    side->addStretch(1);
    middle->addSpacing(12);
    middle->addLayout(side);
    body()->addLayout(middle, 1);

    cmdExcel = addExcelCommand([this] { ExcelShutsuryoku::openFor(*this); });
    cmdExcel->setEnabled(false);
}

void TankaListScreen::beforeFirstShow()
{
    m_filter->lockByViewScope();
    // A locked level shows the user's own unit, on a date before it exists too (its bare code):
    // never the blank item, which would stand for all units.
    m_filter->keepLockedUnits(&MstrJigyoshoCd, &MstrBumonCd, &MstrBukaCd);
    m_filter->load(MstrSimeDate, MstrJigyoshoCd, MstrBumonCd, MstrBukaCd, QString());
    takeUnits();
    // Comes last, so that whatever the base starts, such as load or mayUpdate, finds the unit
    // codes already settled by takeUnits.
    RecordEditor::beforeFirstShow();
}

void TankaListScreen::takeUnits()
{
    // A code not offered on the date has fallen back to the blank item of its level (and below).
    MstrJigyoshoCd = m_filter->jigyoshoCd();
    MstrBumonCd = m_filter->bumonCd();
    MstrBukaCd = m_filter->bukaCd();
}

bool TankaListScreen::mayUpdate() const { return GfncblnKoushinKengen(MstrJigyoshoCd, MstrBumonCd, MstrBukaCd, QString()); }

QList<QWidget *> TankaListScreen::fields() const
{
    QList<QWidget *> out;
    for (AmountField *t : txtTanka)
        out << t;
    return out;
}

bool TankaListScreen::load(const QString &)
{
    // A list that could not be read is shown empty, so nothing of it can be saved.
    m_readOk = false;
    // m_readOk is set by the read through the pointer and stays false without a connection. reread
    // looks at it to decide whether to try again.
    m_rows = GobjCADO ? TankaList::load(*GobjCADO, MstrSimeDate, MstrJigyoshoCd, MstrBumonCd, MstrBukaCd, &m_readOk)
                      : QList<TankaList::Row>{};
    sortRows();
    // No row is being edited in a fresh list; a leftover index would make the next scroll pull
    // focus to an unrelated row.
    m_selIdx = -1;
    // Draws twice on purpose: this call sets the bar's range for the new row count, then the bar
    // goes silently to the top, and the second call fills the fields from row 0.
    drawRows(false);
    {
        const QSignalBlocker quiet(vsbScroll);
        vsbScroll->setValue(0);
    }
    drawRows(true);
    return true;
}

void TankaListScreen::clear()
{
    m_rows.clear();
    drawRows(false);
}

// keepRows means the number of rows is unchanged, as when scrolling, so the bar is left alone.
// With false its range is set anew: 20 rows give a maximum of 5, fifteen or fewer hide it.
void TankaListScreen::drawRows(bool keepRows)
{
    m_drawing = true;
    const int n = int(m_rows.size());
    if (!keepRows) {
        const QSignalBlocker quiet(vsbScroll);
        vsbScroll->setVisible(n > kRows);
        vsbScroll->setMaximum(std::max(0, n - kRows));
    }
    lblShainNum->setText(Input::countText(n));
    cmdExcel->setEnabled(n > 0);
    for (int i = 0; i < kRows; ++i) {
        const int k = vsbScroll->value() + i;
        AmountField *t = txtTanka[size_t(i)];
        // Setting a field's text would otherwise reach priceEdited and mark the row as changed
        // though nobody typed. m_drawing guards against the same thing.
        const QSignalBlocker quiet(t);
        const bool shown = k < n;
        t->setEnabled(shown);
        vsbTanka[size_t(i)]->setEnabled(shown);
        // Past the end of the list a row is emptied and disabled; enterFrom relies on the disabled
        // state to find the last employee.
        if (!shown) {
            lblNo[size_t(i)]->clear();
            lblShain[size_t(i)]->clear();
            t->clear();
            continue;
        }
        const TankaList::Row &r = m_rows.at(k);
        lblNo[size_t(i)]->setText(QString::number(k + 1));
        lblShain[size_t(i)]->setText(r.ShainBng + QStringLiteral("：") + r.ShainName);
        // A negative price is shown as 0, but the row keeps its own value until the field is
        // edited.
        t->setValue(std::max<qint32>(r.Tanka, 0));
    }
    m_drawing = false;
}

void TankaListScreen::priceEdited(int i)
{
    const int k = vsbScroll->value() + i;
    if (m_drawing || k >= m_rows.size())
        return;
    // Recorded by list index, not by field, so the row can be found again after scrolling.
    m_selIdx = k;
    m_rows[k].Tanka = qint32(txtTanka[size_t(i)]->value());
    // Any edit marks the row, even one that returns to the former price.
    m_rows[k].Changed = true;
}

// Enter walks down the list: to the next field if it is in use, from the bottom field by scrolling
// one row, and after the last employee to the close button.
void TankaListScreen::enterFrom(int i)
{
    if (i + 1 < kRows && txtTanka[size_t(i + 1)]->isEnabled()) {
        txtTanka[size_t(i + 1)]->setFocus();
        txtTanka[size_t(i + 1)]->selectAll();
        return;
    }
    if (i + 1 == kRows && vsbScroll->value() < vsbScroll->maximum()) {
        // Must precede setValue, whose handler runs at once and focuses this row. With 20 rows at
        // position 2, row 17 is chosen, the list moves to 3, and the bottom field, 14, shows it.
        m_selIdx = vsbScroll->value() + kRows;
        vsbScroll->setValue(vsbScroll->value() + 1);
        return;
    }
    cmdClose->setFocus();
}

void TankaListScreen::unitChosen()
{
    takeUnits();
    // The unit decides the right to change its prices: read and access again.
    reshow();
}

void TankaListScreen::sortRows()
{
    int key = 0;
    for (int i = 0; i < 3; ++i)
        if (optHyoji[size_t(i)]->isChecked())
            key = i;
    // Only index 1, 降順, sorts downwards; any other index, a blank one included, sorts upwards.
    TankaList::sort(m_rows, key, cmbSortUpDown->currentIndex() == 1);
}

void TankaListScreen::sortChosen()
{
    if (m_rows.isEmpty())
        return;
    WaitPointer wait;
    // Whole rows move, with their typed price and Changed mark, so edits not yet saved survive a
    // new order.
    sortRows();
    drawRows(false);
}

// No fields are read here: priceEdited has already put each typed price into m_rows, which is why
// collect has nothing to do.
bool TankaListScreen::save(CADO &db) { return TankaList::save(db, m_rows, MstrNenGetudo); }

void TankaListScreen::saved() { emit WorkNotice::instance().workStored(); }

TankaList::Report TankaListScreen::excelReport() const
{
    QString sort;
    for (QRadioButton *o : optHyoji)
        if (o->isChecked())
            sort = o->text();
    return TankaList::report(MstrNenGetudo, {cmbJigyosho->currentText(), cmbBumon->currentText(), cmbBuka->currentText()},
                             sort, cmbSortUpDown->currentText(), m_rows);
}

bool TankaListScreen::buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou)
{
    // The lambda holds the flag by reference, so it may run only during this call and must not be
    // kept for later.
    return writeOwnReport(report, ExcelDispatch::Report::TankaList,
                          [&] { MsubOutputExcelTankaList(LblnOutputHouhou); });
}

void TankaListScreen::MsubOutputExcelTankaList(bool LblnOutputHouhou)
{
    TankaList::writeWorkbook(LblnOutputHouhou, excelReport());
}
