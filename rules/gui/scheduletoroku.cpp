/*
 * Edits a long list of schedule lines through ten rows of fields that act as a sliding window over
 * `data`. The scroll bar's value is the list index of the top row; scrolling refills the fields
 * from the list, and each edit is written back to it at once, so lines out of view keep their
 * changes. The enabled state of cmdUpdate doubles as the mark for unstored edits, and closing asks
 * about storing only while it is set. The opener has to set the employee, right and holder before
 * the first show, where they are read.
 */
#include "rules/gui/scheduletoroku.h"
#include "core/gui/commandbar.h"
#include "core/gui/enterchain.h"
#include "core/gui/fields.h"
#include "core/gui/hardcopy.h"
#include "core/gui/inputfilter.h"
#include "core/gui/layout.h"
#include "core/gui/spinbar.h"
#include "core/input.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "excel/cexcel.h"
#include "excel/gui/excelshutsuryoku.h"
#include "excel/gui/listreportwriter.h"
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Reports a right click through a plain callback rather than a signal, so this local class needs
// no Q_OBJECT.
class NoLabel : public QLabel
{
public:
    using QLabel::QLabel;
    std::function<void(const QPoint &)> onRightClick;

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::RightButton && onRightClick)
            onRightClick(e->globalPosition().toPoint());
        QLabel::mousePressEvent(e);
    }
};

// A line without a time gives an empty cell in the list instead of the marker text.
QString listTime(const QString &t) { return t == Input::kNoTime ? QString() : t; }

} // namespace

ScheduleTorokuScreen::ScheduleTorokuScreen() : Screen(QStringLiteral("スケジュール登録"), Kind::Dialog)
{
    auto *outer = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("スケジュール登録"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 4);
    title->setFont(f);
    outer->addWidget(title);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    const QList<QPair<const char *, QString>> heads{{"lblTtlNo", QStringLiteral("No.")},
                                                    {"lblStart", QStringLiteral("開始時刻")},
                                                    {"lblEnd", QStringLiteral("終了時刻")},
                                                    {"lblSchedule", QStringLiteral("スケジュール")}};
    // Each time heading spans two grid columns, the field and its spin bar: 開始時刻 covers columns 1
    // and 2, 終了時刻 covers 3 and 4.
    const int headColumns[] = {0, 1, 3, 5};
    for (int i = 0; i < 4; ++i) {
        auto *h = new QLabel(heads[i].second, this);
        h->setObjectName(QString::fromUtf8(heads[i].first));
        h->setAlignment(Qt::AlignCenter);
        h->setFrameShape(QFrame::Panel);
        h->setFrameShadow(QFrame::Raised);
        grid->addWidget(h, 0, headColumns[i], 1, i == 0 || i == 3 ? 1 : 2);
    }
    MenuClear = new QMenu(this);
    MenuClear->setObjectName(QStringLiteral("MenuClear"));
    QAction *clear = Layout::menuItem(MenuClear, QStringLiteral("クリア"));
    // One menu serves all ten rows, so the row is read from m_clearRow when the action fires, not
    // when it is connected.
    connect(clear, &QAction::triggered, this, [this] { クリア_Click(m_clearRow); });

    auto *enter = new EnterChain(this);
    for (int i = 0; i < kRows; ++i) {
        auto *no = new NoLabel(this);
        no->setObjectName(arrayName(QStringLiteral("lblNo"), i));
        no->setToolTip(QStringLiteral("右クリック → クリア"));
        no->setAlignment(Qt::AlignCenter);
        no->setMinimumWidth(36);
        no->onRightClick = [this, i](const QPoint &at) {
            m_clearRow = i;
            if (MblnEnableData)
                MenuClear->popup(at);
        };
        m_no[size_t(i)] = no;
        auto *start = new TimeField(this);
        start->setObjectName(arrayName(QStringLiteral("mskStart"), i));
        auto *vStart = new SpinBar(this);
        vStart->setObjectName(arrayName(QStringLiteral("vsbStart"), i));
        start->attachSpin(vStart);
        auto *end = new TimeField(this);
        end->setObjectName(arrayName(QStringLiteral("mskEnd"), i));
        auto *vEnd = new SpinBar(this);
        vEnd->setObjectName(arrayName(QStringLiteral("vsbEnd"), i));
        end->attachSpin(vEnd);
        auto *text = new TextField(40, Input::ImeMode::Hiragana, this);
        text->setObjectName(arrayName(QStringLiteral("txtSchedule"), i));
        text->setMinimumWidth(300);
        m_start[size_t(i)] = start;
        m_end[size_t(i)] = end;
        m_text[size_t(i)] = text;
        grid->addWidget(no, i + 1, 0);
        grid->addWidget(start, i + 1, 1);
        grid->addWidget(vStart, i + 1, 2);
        grid->addWidget(end, i + 1, 3);
        grid->addWidget(vEnd, i + 1, 4);
        grid->addWidget(text, i + 1, 5);
        // textChanged also fires when code sets the text, so refilling a row reaches rowEdited
        // too; m_loading holds it back there.
        for (QLineEdit *e : {static_cast<QLineEdit *>(start), static_cast<QLineEdit *>(end), static_cast<QLineEdit *>(text)})
            connect(e, &QLineEdit::textChanged, this, [this, i] { rowEdited(i); });
        enter->add(start, end);
        enter->add(end, text);
        enter->add(text, [this, i]() -> QWidget * {
            if (i < kRows - 1)
                return m_start[size_t(i + 1)];
            if (scroll() < vsbScroll->maximum()) {
                setScroll(scroll() + 1);
                return m_start[size_t(kRows - 1)];
            }
            return findChild<QPushButton *>(QStringLiteral("cmdClose"));
        });
    }
    // The line and column of the field that last got the focus (not of every field whose text
    // the rows' refill moves).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        for (int i = 0; i < kRows; ++i) {
            // Focus moving to the scroll bar, a button or another window gives column 0, so the
            // last edited position is kept for the scroll handler.
            const int column = now == m_start[size_t(i)] ? 1 : now == m_end[size_t(i)] ? 2 : now == m_text[size_t(i)] ? 3 : 0;
            if (column) {
                m_lineIdx = scroll() + i;
                m_column = column;
                return;
            }
        }
    });
    vsbScroll = new QScrollBar(Qt::Vertical, this);
    vsbScroll->setObjectName(QStringLiteral("vsbScroll"));
    // The maximum leaves a full window at the end, so scroll() + row stays a valid index into the
    // list for each of the ten rows.
    vsbScroll->setRange(0, ScheduleToroku::kLines - kRows);
    vsbScroll->setPageStep(kRows);
    grid->addWidget(vsbScroll, 1, 6, kRows, 1);
    connect(vsbScroll, &QScrollBar::valueChanged, this, [this] {
        MsubSetScheduleData();
        // m_lineIdx is a list index, so the focus follows its line: index 12 sits in row 2 at
        // scroll 10 and in row 1 at scroll 11. When the line has left the window the focus is not
        // moved. The refill comes first so that the selection is made in the new text.
        const int row = m_lineIdx - scroll();
        if (m_lineIdx >= 0 && row >= 0 && row < kRows) {
            QLineEdit *e = m_column == 1 ? m_start[size_t(row)] : m_column == 2 ? m_end[size_t(row)] : m_text[size_t(row)];
            EnterChain::focusAndSelect(e);
        }
    });
    outer->addLayout(grid);

    auto *bar = new CommandBar(this);
    bar->addStretch();
    bar->add(QStringLiteral("cmdPrint"), QStringLiteral("ハードコピー"), {Qt::Key_F9}, [this] { showHardCopy(this); });
    bar->add(QStringLiteral("cmdExcel"), QStringLiteral("Excel"), {Qt::Key_F10}, [this] {
        ExcelShutsuryoku::openFor(*this);
    });
    cmdUpdate = bar->add(QStringLiteral("cmdUpdate"), QStringLiteral("更新"), {Qt::Key_F11}, [this] { cmdUpdate_Click(); });
    bar->addClose();
    outer->addWidget(bar);
    addMenuClose();
}

int ScheduleTorokuScreen::scroll() const { return vsbScroll->value(); }

void ScheduleTorokuScreen::setScroll(int first) { vsbScroll->setValue(first); }

void ScheduleTorokuScreen::beforeFirstShow()
{
    // The employee of the day dialog that opened the screen, with its rights.
    m_shainBng = MstrShainBng;
    if (m_shainBng.isEmpty()) {
        // The fallback to the login user is written to the shared GstrTargetShainBng, not just
        // used here.
        if (GstrTargetShainBng.isEmpty())
            GstrTargetShainBng = GstrShainBng;
        m_shainBng = GstrTargetShainBng;
    }
    // The update right alone is not enough; without MfrmCallGamen the fields stay read-only.
    MblnEnableData = MfrmCallGamen && MblnKngnUpdKinmu;
    const QString &holder = MstrUserName;
    if (!holder.isEmpty())
        setCaptionSuffix(QStringLiteral("　「") + holder + QStringLiteral("」使用中"));
    else if (!MblnEnableData)
        setCaptionSuffix(QStringLiteral("　（読み取り専用）"));
    if (GobjCADO)
        data.load(*GobjCADO, GstrKaishaCd, m_shainBng);
    // The first fill must be called directly: the scroll bar already stands at 0, so no
    // valueChanged triggers it.
    MsubSetScheduleData();
    cmdUpdate->setEnabled(false);
}

void ScheduleTorokuScreen::MsubSetScheduleData()
{
    // Without this flag, setting a row's start time would call rowEdited while its other fields
    // still show the previous line, and their old contents would overwrite the new line in `data`
    // before they are read from it.
    m_loading = true;
    for (int i = 0; i < kRows; ++i) {
        const GtypScheduleLine &l = data.lines[size_t(scroll() + i)];
        m_no[size_t(i)]->setText(QString::number(l.ROW_NO));
        m_start[size_t(i)]->setTime(l.開始時刻);
        m_end[size_t(i)]->setTime(l.終了時刻);
        m_text[size_t(i)]->setText(l.スケジュール);
        for (QWidget *w : {static_cast<QWidget *>(m_start[size_t(i)]), static_cast<QWidget *>(m_end[size_t(i)]),
                           static_cast<QWidget *>(m_text[size_t(i)])})
            w->setEnabled(MblnEnableData);
    }
    m_loading = false;
}

void ScheduleTorokuScreen::rowEdited(int row)
{
    if (m_loading)
        return;
    // The row is a window position; at scroll 20, row 3 is list index 23. All three fields are
    // copied whichever one changed.
    GtypScheduleLine &l = data.lines[size_t(scroll() + row)];
    l.開始時刻 = m_start[size_t(row)]->time();
    l.終了時刻 = m_end[size_t(row)]->time();
    l.スケジュール = m_text[size_t(row)]->text();
    cmdUpdate->setEnabled(MblnEnableData);
}

void ScheduleTorokuScreen::クリア_Click(int row)
{
    if (!MblnEnableData)
        return;
    m_start[size_t(row)]->setTime(Input::kNoTime);
    m_end[size_t(row)]->setTime(Input::kNoTime);
    m_text[size_t(row)]->clear();
    // Called explicitly because fields that were already empty send no textChanged; the row then
    // still counts as edited.
    rowEdited(row);
    EnterChain::focusAndSelect(m_start[size_t(row)]);
}

// Shows the first failure that data.check() reports and puts the cursor on it. Scrolling goes only
// as far as needed: from scroll 0, a failure at index 25 scrolls to 16 and lands in row 9, while
// one above the window becomes row 0.
bool ScheduleTorokuScreen::MfncblnCheckInput()
{
    const ScheduleToroku::Failure f = data.check();
    if (!f.failed())
        return true;
    // MfncblnSaveData holds a WaitPointer at this point, so the pointer is reset before the
    // message waits for the user.
    MsgBox::resetPointer();
    MsgBox::warn(f.message, f.title);
    if (f.line < scroll())
        setScroll(f.line);
    else if (f.line > scroll() + kRows - 1)
        setScroll(f.line - (kRows - 1));
    // Taken after the scrolling, since the row depends on the new scroll(). The focus is set last
    // because the scroll handler may have moved it to the previously edited line.
    const int row = f.line - scroll();
    QLineEdit *e = f.column == 1 ? m_start[size_t(row)] : f.column == 2 ? m_end[size_t(row)] : m_text[size_t(row)];
    EnterChain::focusAndSelect(e);
    return false;
}

// Returns false without a connection, on a failed check or on a failed store; linesStored goes out
// only after a successful store. It leaves cmdUpdate as it is, which the button's handler resets.
bool ScheduleTorokuScreen::MfncblnSaveData()
{
    WaitPointer wait;
    if (!GobjCADO || !MfncblnCheckInput())
        return false;
    if (!data.save(*GobjCADO, GstrKaishaCd, m_shainBng))
        return false;
    emit linesStored();
    return true;
}

void ScheduleTorokuScreen::cmdUpdate_Click()
{
    // After a failure the button stays enabled, so the user can retry and closing still asks.
    if (MblnEnableData && MfncblnSaveData())
        cmdUpdate->setEnabled(false);
}

bool ScheduleTorokuScreen::confirmUnload()
{
    if (!cmdUpdate->isEnabled())
        return true;
    // Declining lets the screen close and drops the edits; accepting lets it close only if the
    // store succeeds.
    if (!MsgBox::askUpdate())
        return true;
    return MfncblnSaveData();
}

VariantTable ScheduleTorokuScreen::listTable(const ScheduleToroku &data, int *count)
{
    int n = 0;
    while (n < ScheduleToroku::kLines && !data.lines[size_t(n)].スケジュール.isEmpty())
        ++n;
    // One row more than the lines, for the headings; an empty list still gives the heading row.
    VariantTable t(n + 1, 4);
    t(0, 0) = QStringLiteral("No.");
    t(0, 1) = QStringLiteral("開始時刻");
    t(0, 2) = QStringLiteral("終了時刻");
    t(0, 3) = QStringLiteral("スケジュール");
    for (int r = 1; r <= n; ++r) {
        const GtypScheduleLine &l = data.lines[size_t(r - 1)];
        t(r, 0) = l.ROW_NO;
        t(r, 1) = listTime(l.開始時刻);
        t(r, 2) = listTime(l.終了時刻);
        t(r, 3) = l.スケジュール;
    }
    // Callers that need only the table may pass null.
    if (count)
        *count = n;
    return t;
}

void ScheduleTorokuScreen::MsubOutputExcel(bool LblnOutputHouhou)
{
    int n = 0;
    // Built from the list in memory, so edits not yet stored are printed too.
    const VariantTable table = listTable(data, &n);
    CExcel excel;
    excel.MsubSetupExcelObject(QString(), true, QString());
    excel.MsubMakeList(LblnOutputHouhou, screenName(), QString(), QStringLiteral("登録件数"), n, VariantTable(), table);
}

bool ScheduleTorokuScreen::buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou)
{
    return writeOwnReport(report, ExcelDispatch::Report::List, [&] { MsubOutputExcel(LblnOutputHouhou); });
}
