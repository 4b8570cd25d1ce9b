/*
 * Shows one employee's paid-leave account for a fiscal year as a small table and writes edited
 * carry-overs and grants back when the user moves on. The widgets themselves hold the account:
 * loading fills boxes and labels, and the recalculation, the store and the workbook read them back
 * through shown() or their texts. A copy of the four box values, taken after each load and each
 * store, decides whether there is anything to write. The year has to be taken before an employee
 * is loaded, because the read, the row lock and the update right depend on it.
 */
#include "review/gui/yuukyushutokuscreen.h"
#include "core/membership.h"
#include "core/gui/combos.h"
#include "core/gui/commandbar.h"
#include "core/gui/enterchain.h"
#include "core/gui/inputfilter.h"
#include "core/gui/layout.h"
#include "core/session.h"
#include "core/yukyu.h"
#include "excel/gui/excelshutsuryoku.h"
#include "excel/gui/listreportwriter.h"
#include "review/review_output.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kGamen = QStringLiteral("有休取得数");

QLabel *cell(QWidget *parent, const QString &name, const QString &text, Qt::Alignment align)
{
    return Layout::cell(parent, name, text, align, Layout::Frame::Box, {90, 22});
}

// The box's leading digits as a whole number; an empty box counts 0.
int boxValue(const QLineEdit *box)
{
    // Reading stops at the first character that is not a digit, so "12" gives 12 and "7 " gives 7.
    // With no leading digit the text passed to toInt is empty, which yields 0.
    const QString t = box->text();
    int n = 0;
    while (n < t.size() && t.at(n).isDigit())
        ++n;
    return t.left(n).toInt();
}

} // namespace

YuukyuShutokuScreen::YuukyuShutokuScreen() : ReviewSheet(kGamen)
{
    auto *v = new QVBoxLayout(this);
    auto *title = titleLabel(kGamen);
    title->setObjectName(QStringLiteral("lblTitle2"));
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    auto *units = new QGridLayout;
    const char *names[] = {"cmbJigyosho", "cmbBumon", "cmbBuka", "cmbName"};
    const char *labels[][2] = {{"lblGigyosho", " 事業所"}, {"lblBumon", " 部門"}, {"lblBuka", " 部課"}, {"lblName", " 氏名"}};
    for (int i = 0; i < 4; ++i) {
        auto *l = new QLabel(QString::fromUtf8(labels[i][1]), this);
        l->setObjectName(QString::fromUtf8(labels[i][0]));
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromUtf8(names[i]));
        c->setMinimumWidth(240);
        units->addWidget(l, i, 0);
        units->addWidget(c, i, 1);
    }
    v->addLayout(units);
    MonthRow::Captions cap;
    cap.form = MonthRow::Form::FiscalYear;
    // PageDown the previous fiscal year, PageUp the next.
    QHBoxLayout *year = buildPeriodRow(this, cap, MonthRow::PageKeys::Step);
    year->addStretch(1);
    v->addLayout(year);
    // The table has to exist from here on: the enter chain, the tab order and the clearing at the
    // end all use the box and label pointers that buildTable sets.
    v->addWidget(buildTable());
    buildCommandBar(this, [this] { ExcelShutsuryoku::openFor(*this); });
    v->addWidget(commandBar());
    addMenuClose();
    // The base class receives pointers to these members, not copies of their values, so the codes
    // assigned further down can be seen through them as well.
    attachUnits(&MstrJigyoshoCd, &MstrBumonCd, &MstrBukaCd, &MstrShainBng);

    m_enter = new EnterChain(this);
    m_enter->chain({txtYuuKurikosi, txtYuuFuyo, txtHanKurikosi, txtHanFuyo}, closeCommand());
    for (QLineEdit *box : {txtYuuKurikosi, txtYuuFuyo, txtHanKurikosi, txtHanFuyo}) {
        // Two characters keep a typed number between 0 and 99.
        box->setMaxLength(2);
        box->setAlignment(Qt::AlignRight);
        Input::installKeyFilter(box, 1);
        Input::setImeMode(box, Input::ImeMode::Disabled);
        // The signal comes on Enter and on loss of focus, so the dependent figures follow when a
        // box is finished, not at each key. The box pointer is captured by value because the loop
        // variable is gone by the time the signal arrives.
        connect(box, &QLineEdit::editingFinished, this, [this, box] { confirmBox(box); });
    }
    setTabOrder(txtYuuKurikosi, txtYuuFuyo);
    setTabOrder(txtYuuFuyo, txtHanKurikosi);
    setTabOrder(txtHanKurikosi, txtHanFuyo);

    // The opener's units until the year is chosen: the timesheet's employee's.
    MstrJigyoshoCd = GstrTargetJigyoshoCd;
    MstrBumonCd = GstrTargetBumonCd;
    MstrBukaCd = GstrTargetBukaCd;
    lockOrganisation();
    // Nothing is loaded yet, so the screen starts with empty, disabled boxes until an employee is
    // chosen.
    MsubClearYuukyuData();
}

// Row 0 holds the headings, row 1 the whole days and row 2 the half-day leaves. Columns 1 and 2
// are edit boxes; columns 3 to 5 are labels. excelSource lists its values in this same column
// order.
QWidget *YuukyuShutokuScreen::buildTable()
{
    auto *w = new QWidget(this);
    auto *g = new QGridLayout(w);
    g->setSpacing(0);
    const char *heads[][2] = {{"", "種別"},
                              {"lblKurikosi", "前年度繰越数"},
                              {"lblFuyo", "本年度付与数"},
                              {"lblKanou", "取得可能数"},
                              {"lblShutoku", "本年度取得数"},
                              {"lblZanNissuu", "本年度残日数"}};
    for (int c = 0; c < 6; ++c)
        g->addWidget(cell(w, QString::fromUtf8(heads[c][0]), QString::fromUtf8(heads[c][1]), Qt::AlignHCenter), 0, c);
    const auto box = [w](const char *name) {
        auto *e = new QLineEdit(w);
        e->setObjectName(QString::fromUtf8(name));
        e->setMinimumSize(90, 22);
        return e;
    };
    g->addWidget(cell(w, {}, QStringLiteral(" 有休"), Qt::AlignLeft), 1, 0);
    g->addWidget(txtYuuKurikosi = box("txtYuuKurikosi"), 1, 1);
    g->addWidget(txtYuuFuyo = box("txtYuuFuyo"), 1, 2);
    g->addWidget(lblYuuKanou = cell(w, QStringLiteral("lblYuuKanou"), {}, Qt::AlignRight), 1, 3);
    g->addWidget(lblYuuShutoku = cell(w, QStringLiteral("lblYuuShutoku"), {}, Qt::AlignRight), 1, 4);
    g->addWidget(lblYuuZanNissuu = cell(w, QStringLiteral("lblYuuZanNissuu"), {}, Qt::AlignRight), 1, 5);
    g->addWidget(cell(w, {}, QStringLiteral(" 半有休"), Qt::AlignLeft), 2, 0);
    g->addWidget(txtHanKurikosi = box("txtHanKurikosi"), 2, 1);
    g->addWidget(txtHanFuyo = box("txtHanFuyo"), 2, 2);
    g->addWidget(lblHanKanou = cell(w, QStringLiteral("lblHanKanou"), {}, Qt::AlignRight), 2, 3);
    g->addWidget(lblHanShutoku = cell(w, QStringLiteral("lblHanShutoku"), {}, Qt::AlignRight), 2, 4);
    g->addWidget(lblHanZanNissuu = cell(w, QStringLiteral("lblHanZanNissuu"), {}, Qt::AlignRight), 2, 5);
    return w;
}

QComboBox *YuukyuShutokuScreen::cmbYear() const { return monthRow().cmbYear; }

// The last year of the range is the one shown. The reference date is derived from it and later
// decides whether the user's update scope reaches the employee, so both must change together.
void YuukyuShutokuScreen::takePeriod(const MonthRow::Range &range)
{
    MstrNendo = range.to;
    m_kijunDate = YuukyuShutoku::referenceDate(MstrNendo, MintSimeDay);
}

// The store goes to MstrShainBng and MstrNendo, so this must run while both still name the account
// in the boxes. It returns true even after a failed store.
bool YuukyuShutokuScreen::storeMonth()
{
    MsubSaveYuukyuData(MstrNendo);
    // What is shown now is what the next year or employee starts from: the steps that load
    // them store nothing into the new one. A failed store has been reported; the user goes on.
    MsubSetYuukyuBak();
    return true;
}

void YuukyuShutokuScreen::unload()
{
    // The object lives until the function returns, so it spans the store and the base class's
    // unload.
    WaitPointer wait;
    // Stored first, released after: nobody may take the year before its values are in.
    MsubSaveYuukyuData(MstrNendo);
    MonthSheet::unload();
}

void YuukyuShutokuScreen::employeeChosen()
{
    // Load first, then copy. The other way round, the copy would hold the previous employee's
    // numbers, and the new account would look changed and be stored without an edit.
    MsubGetYuukyuData();
    MsubSetYuukyuBak();
}

void YuukyuShutokuScreen::noEmployee() { MsubClearYuukyuData(); }

// The enabled state also serves as the permission to edit: confirmBox ignores a box that is
// disabled.
void YuukyuShutokuScreen::setBoxesEnabled(bool on)
{
    for (QLineEdit *b : {txtYuuKurikosi, txtYuuFuyo, txtHanKurikosi, txtHanFuyo})
        b->setEnabled(on);
}

// An empty txtYuuKurikosi is the mark for "no account shown" that MfncblnChangedYuukyuData tests,
// so clearing the boxes also keeps a later save from writing zeros. The Excel command goes off
// too, since the workbook is made from the displayed texts.
void YuukyuShutokuScreen::MsubClearYuukyuData()
{
    for (QLineEdit *b : {txtYuuKurikosi, txtYuuFuyo, txtHanKurikosi, txtHanFuyo})
        b->clear();
    setBoxesEnabled(false);
    for (QLabel *l : {lblYuuKanou, lblYuuShutoku, lblYuuZanNissuu, lblHanKanou, lblHanShutoku, lblHanZanNissuu})
        l->clear();
    if (excelCommand())
        excelCommand()->setEnabled(false);
}

// A failed read clears the screen. Otherwise the balance is shown, but the boxes open for editing
// only if a row was read and takeRow agreed; in the remaining cases the account can be looked at
// and not changed.
void YuukyuShutokuScreen::MsubGetYuukyuData()
{
    YuukyuShutoku::Balance b;
    const YuukyuShutoku::Read r =
        GobjCADO ? YuukyuShutoku::read(*GobjCADO, MstrShainBng, MstrNendo, b) : YuukyuShutoku::Read::Failed;
    if (r == YuukyuShutoku::Read::Failed) {
        // Reported by the database class: nothing is shown, so nothing can be stored.
        MsubClearYuukyuData();
        return;
    }
    bool mayUpdate = false;
    if (r == YuukyuShutoku::Read::Row) {
        mayUpdate = takeRow(YuukyuShutoku::lockKey(MstrShainBng, MstrNendo),
                            Soshiki::reaches(GintKojinKoushin, MstrShainBng, m_kijunDate));
    }
    txtYuuKurikosi->setText(QString::number(b.yuu.kurikosi));
    txtYuuFuyo->setText(QString::number(b.yuu.fuyo));
    txtHanKurikosi->setText(QString::number(b.han.kurikosi));
    txtHanFuyo->setText(QString::number(b.han.fuyo));
    // The days taken must be in their labels before showFigures runs, because shown() reads them
    // back from there.
    lblYuuShutoku->setText(QString::number(b.yuu.shutoku));
    lblHanShutoku->setText(QString::number(b.han.shutoku));
    showFigures(false);
    showFigures(true);
    setBoxesEnabled(mayUpdate);
    excelCommand()->setEnabled(true);
}

// Recalculates the available and remaining figures of one pool from what is on the screen: true
// for the half-day row, false for the whole-day row.
void YuukyuShutokuScreen::showFigures(bool han)
{
    const YuukyuShutoku::Pool p = han ? shown().han : shown().yuu;
    (han ? lblHanKanou : lblYuuKanou)->setText(QString::number(p.kanou()));
    (han ? lblHanZanNissuu : lblYuuZanNissuu)->setText(QString::number(p.zan()));
}

void YuukyuShutokuScreen::confirmBox(QLineEdit *box)
{
    if (!box->isEnabled())
        return; // nothing shown, or not to be changed
    // Rewrites the entry as a plain number, so "07" becomes "7" and an emptied box becomes "0".
    // The figures of the box's own row are then renewed.
    box->setText(QString::number(boxValue(box)));
    showFigures(box == txtHanKurikosi || box == txtHanFuyo);
}

// An empty label converts to 0 just as an empty box does, so a cleared screen gives a balance of
// zeros; callers have to tell that apart from a real account.
YuukyuShutoku::Balance YuukyuShutokuScreen::shown() const
{
    YuukyuShutoku::Balance b;
    b.yuu = {boxValue(txtYuuKurikosi), boxValue(txtYuuFuyo), lblYuuShutoku->text().toInt()};
    b.han = {boxValue(txtHanKurikosi), boxValue(txtHanFuyo), lblHanShutoku->text().toInt()};
    return b;
}

void YuukyuShutokuScreen::MsubSetYuukyuBak()
{
    // The order must match the array in MfncblnChangedYuukyuData, since the two are compared by
    // position.
    const QLineEdit *boxes[] = {txtYuuKurikosi, txtYuuFuyo, txtHanKurikosi, txtHanFuyo};
    for (int i = 0; i < 4; ++i)
        m_bak[i] = boxValue(boxes[i]);
}

// Compares numbers, not texts: with 5 in the copy, "05" is no change and "6" is one.
bool YuukyuShutokuScreen::MfncblnChangedYuukyuData() const
{
    if (txtYuuKurikosi->text().isEmpty())
        return false; // nothing shown
    const QLineEdit *boxes[] = {txtYuuKurikosi, txtYuuFuyo, txtHanKurikosi, txtHanFuyo};
    for (int i = 0; i < 4; ++i)
        if (boxValue(boxes[i]) != m_bak[i])
            return true;
    return false;
}

// Does nothing without a change or a connection. The year comes as a parameter, while the employee
// is taken from MstrShainBng.
void YuukyuShutokuScreen::MsubSaveYuukyuData(const QString &nendo)
{
    if (!MfncblnChangedYuukyuData() || !GobjCADO)
        return;
    const YuukyuShutoku::Balance b = shown();
    if (!YuukyuShutoku::store(*GobjCADO, MstrShainBng, nendo, b))
        return;
    // The timesheet shows this employee's year: its counters follow.
    if (MstrShainBng == GstrTargetShainBng && nendo.toInt() == GintTargetNendo) {
        // Reached only after store has succeeded, so the session's counters are not moved by a
        // failed write.
        GintYukyuHoyu = b.yuu.kanou();
        GintYukyuZan = b.yuu.zan();
        GintHanYukyuHoyu = b.han.kanou();
        GintHanYukyuZan = b.han.zan();
    }
}

YuukyuShutokuScreen::Source YuukyuShutokuScreen::excelSource() const
{
    Source s;
    s.sheet = cmbYear()->currentText() + QStringLiteral("年度");
    s.title = s.sheet + QStringLiteral("　有休取得数");
    s.shozoku = unitTexts();
    s.table << QStringList{txtYuuKurikosi->text(), txtYuuFuyo->text(), lblYuuKanou->text(), lblYuuShutoku->text(),
                           lblYuuZanNissuu->text()};
    s.table << QStringList{txtHanKurikosi->text(), txtHanFuyo->text(), lblHanKanou->text(), lblHanShutoku->text(),
                           lblHanZanNissuu->text()};
    return s;
}

bool YuukyuShutokuScreen::buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou)
{
    // The lambda captures by reference, so it has to run before this function returns.
    return writeOwnReport(report, ExcelDispatch::Report::YuukyuShutoku,
                          [&] { MsubOutputExcelYuukyuShutoku(LblnOutputHouhou); });
}

void YuukyuShutokuScreen::MsubOutputExcelYuukyuShutoku(bool LblnOutputHouhou)
{
    const Source s = excelSource();
    outputExcelYuukyuShutoku(LblnOutputHouhou, s.sheet, s.title, s.shozoku, s.table);
}
