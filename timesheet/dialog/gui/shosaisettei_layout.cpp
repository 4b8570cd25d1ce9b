/*
 * Builds the dialog's controls panel by panel. Each panel builder makes a widget under the dialog,
 * lays out its controls, keeps in members the pointers that later code needs, and returns the
 * panel for the caller to place. What is set here is fixed content such as captions, widths and
 * day numbers; the values of the day come later from the functions that show the logic's state.
 * buildDay has to run before buildCommands, because the page keys are bound to its two day
 * buttons. Qt's parent links own the widgets, so nothing here deletes them.
 */
#include "core/gui/commandbar.h"
#include "core/gui/fields.h"
#include "core/gui/inputfilter.h"
#include "core/gui/layout.h"
#include "timesheet/dialog/gui/shosaisettei.h"
#include "timesheet/gui/rowwidgets.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

// The controls of the dialog, named as the rest of the program and the tests know them.

namespace {

using Layout::named;

// Makes a centred, bordered heading. The caption arrives as a UTF-8 char string and goes through
// fromUtf8, which keeps the Japanese text intact.
QLabel *title(QWidget *parent, const char *name, const char *caption)
{
    auto *l = named(new QLabel(QString::fromUtf8(caption), parent), QString::fromUtf8(name));
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #a0a0a0; padding: 0 4px;")
                         .arg(cssColor(0xC0FFFF)));
    return l;
}

// The dialog completes a left box itself: the completed time goes into the day.
QLineEdit *timeEdit(QWidget *parent, const QString &name)
{
    auto *e = named(new TimeField(parent), name);
    e->setFixedWidth(52);
    e->setCompleteWhenLeft(false);
    return e;
}

// The width is only a minimum, so a layout can still stretch the combo; a caller that needs an
// upper limit sets it afterwards, as buildSchedule does.
QComboBox *combo(QWidget *parent, const QString &name, int width)
{
    auto *c = named(new QComboBox(parent), name);
    c->setMinimumWidth(width);
    return c;
}

// Object name and caption are separate because two entries share a caption: クリア and クリア時間 both
// read クリア in their menus, and only the name tells them apart. The menu owns the action.
QAction *item(QMenu *m, const char *name, const char *caption)
{
    QAction *a = m->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromUtf8(name));
    return a;
}

} // namespace

// Row 0 holds the title across all six columns; row 1 holds the day controls and the work pattern,
// whose column 5 takes the spare width.
QWidget *ShosaiSettei::buildDay()
{
    auto *w = new QWidget(this);
    auto *g = Layout::marginless<QGridLayout>(w);
    lblTitle = named(new QLabel(w), QStringLiteral("lblTitle"));
    QFont f = lblTitle->font();
    // The size is scaled from the label's own font, so the title follows the application font: 10
    // points become 13.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    f.setBold(true);
    lblTitle->setFont(f);
    g->addWidget(lblTitle, 0, 0, 1, 6);

    cmdPreDay = named(new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft), QString(), w), QStringLiteral("cmdPreDay"));
    cmdNxtDay = named(new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), QString(), w), QStringLiteral("cmdNxtDay"));
    cmbDay = combo(w, QStringLiteral("cmbDay"), 56);
    // The day can be typed as well as picked. NoInsert keeps typed text from being added to the
    // list, which stays at 1 to 31 whatever the length of the month.
    cmbDay->setEditable(true);
    cmbDay->setInsertPolicy(QComboBox::NoInsert);
    for (int d = 1; d <= 31; ++d)
        cmbDay->addItem(QString::number(d));
    // An editable combo receives its typing in the inner line edit, so the filter goes there;
    // cmbKinmuTaikei below is not editable and takes its filter directly.
    Input::installKeyFilter(cmbDay->lineEdit(), KeyKind::Digits);
    g->addWidget(cmdPreDay, 1, 0);
    g->addWidget(cmbDay, 1, 1);
    g->addWidget(named(new QLabel(QStringLiteral("日"), w), QStringLiteral("lblDay")), 1, 2);
    g->addWidget(cmdNxtDay, 1, 3);

    g->addWidget(title(w, "lblKinmuTaikei", "勤務体系"), 1, 4);
    auto *h = new QHBoxLayout;
    cmbKinmuTaikei = combo(w, QStringLiteral("cmbKinmuTaikei"), 220);
    Input::installKeyFilter(cmbKinmuTaikei, KeyKind::Numeric);
    cmdSanshou = named(new QPushButton(QStringLiteral("参照"), w), QStringLiteral("cmdSanshou"));
    h->addWidget(cmbKinmuTaikei, 1);
    h->addWidget(cmdSanshou);
    g->addLayout(h, 1, 5);
    g->setColumnStretch(5, 1);
    // In a QDialog, Enter can press an auto-default button, and push buttons are auto-default
    // there unless told otherwise; this stops Enter from changing the day or opening the reference
    // by accident.
    for (QPushButton *b : {cmdPreDay, cmdNxtDay, cmdSanshou})
        b->setAutoDefault(false);
    return w;
}

// One grid row for each reason slot, under a row of headings. Slots count from 0 in the arrays and
// from 1 on screen, so slot 0 is labelled 事由1 and sits in grid row 1.
QWidget *ShosaiSettei::buildReasons()
{
    auto *w = new QWidget(this);
    auto *g = Layout::marginless<QGridLayout>(w);
    g->addWidget(title(w, "lblJiyuuSettei", "事由設定"), 0, 0);
    g->addWidget(title(w, "lblTtlJiyuuKbn", "事由区分"), 0, 1);
    g->addWidget(title(w, "lblTtlJiyuuName", "事由"), 0, 2);
    g->addWidget(title(w, "lblTtlJiyuuShosai", "事由詳細"), 0, 3);
    // This heading spans two columns, over both the linked day and its 設定 button.
    g->addWidget(title(w, "lblTtlTaitouDate", "対応出勤日"), 0, 4, 1, 2);
    for (int i = 0; i < 2; ++i) {
        g->addWidget(new QLabel(QStringLiteral("事由%1").arg(i + 1), w), i + 1, 0);
        cmbJiyuuKbn[i] = combo(w, arrayName(QStringLiteral("cmbJiyuuKbn"), i), 100);
        cmbJiyuuName[i] = combo(w, arrayName(QStringLiteral("cmbJiyuuName"), i), 160);
        cmbJiyuuShosai[i] = combo(w, arrayName(QStringLiteral("cmbJiyuuShosai"), i), 160);
        lblTaitouDate[i] = named(new RowLabel(w), arrayName(QStringLiteral("lblTaitouDate"), i));
        lblTaitouDate[i]->setMinimumWidth(110);
        cmdTaiouSet[i] = named(new QPushButton(QStringLiteral("設定"), w), arrayName(QStringLiteral("cmdTaiouSet"), i));
        cmdTaiouSet[i]->setAutoDefault(false);
        g->addWidget(cmbJiyuuKbn[i], i + 1, 1);
        g->addWidget(cmbJiyuuName[i], i + 1, 2);
        g->addWidget(cmbJiyuuShosai[i], i + 1, 3);
        g->addWidget(lblTaitouDate[i], i + 1, 4);
        g->addWidget(cmdTaiouSet[i], i + 1, 5);
    }
    return w;
}

QWidget *ShosaiSettei::buildTimes()
{
    auto *w = new QWidget(this);
    auto *g = Layout::marginless<QGridLayout>(w);
    // The rows must stay in the order of ShosaiLogic::TimeBox: timeBox() turns the enum value into
    // an index of m_time, and showDay turns the index back into the enum. Swapping two rows here
    // would show one time under another's heading.
    const char *names[4][3] = {{"lblTtlShukkin", "出勤時刻", "Shukkin"},
                               {"lblTtlGaishutu", "外出時刻", "Gaishutu"},
                               {"lblTtlSainyuu", "再入時刻", "Sainyuu"},
                               {"lblTtlTaikin", "退勤時刻", "Taikin"}};
    for (int k = 0; k < 4; ++k) {
        const QString base = QString::fromUtf8(names[k][2]);
        // Each time takes two grid columns, the box and its spin bar, with the heading across
        // both. For k = 2 that is columns 4 and 5, holding mskSainyuu and vsbSainyuu.
        g->addWidget(title(w, names[k][0], names[k][1]), 0, k * 2, 1, 2);
        m_time[k] = timeEdit(w, QStringLiteral("msk") + base);
        m_vsb[k] = named(new SpinBar(w), QStringLiteral("vsb") + base);
        g->addWidget(m_time[k], 1, k * 2);
        g->addWidget(m_vsb[k], 1, k * 2 + 1);
    }
    return w;
}

// Lays out the computed times as heading and value pairs, followed by the approval box. The values
// stay empty until showComputed fills them.
QWidget *ShosaiSettei::buildComputed()
{
    auto *w = new QWidget(this);
    auto *g = Layout::marginless<QGridLayout>(w);
    lblKinmuTime = named(new RowLabel(w), QStringLiteral("lblKinmuTime"));
    const auto value = [w](const char *name) {
        auto *l = named(new QLabel(w), QString::fromUtf8(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A QLabel does not paint its palette background by default; the fill makes the colour
        // given by setBack visible.
        l->setAutoFillBackground(true);
        return l;
    };
    lblKinmuTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTujyoKinmu = value("lblTujyoKinmu");
    lblZangyoKinmu = value("lblZangyoKinmu");
    lblFutuZangyoKinmu = value("lblFutuZangyoKinmu");
    lblSinyaKinmu = value("lblSinyaKinmu");
    lblTikokuTime = value("lblTikokuTime");
    lblSoutaiTime = value("lblSoutaiTime");
    lblGaishutuTime = value("lblGaishutuTime");
    // These two headings are kept in members, unlike the others, because showComputed changes
    // their text and colour with the day.
    lblTtlFutuZangyoKinmu = title(w, "lblTtlFutuZangyoKinmu", "普通残業");
    lblTtlSinyaKinmu = title(w, "lblTtlSinyaKinmu", "深夜残業");
    // The position in this list is the grid column, heading above value. The approval box takes
    // the column after the last pair, here column 8, so it moves along when a pair is added.
    const QList<QPair<QLabel *, QLabel *>> cells = {
        {title(w, "lblTtlKinmuTime", "勤務時間"), lblKinmuTime},
        {title(w, "lblTtlTujyoKinmu", "通常勤務"), lblTujyoKinmu},
        {title(w, "lblTtlZangyoKinmu", "残業時間"), lblZangyoKinmu},
        {lblTtlFutuZangyoKinmu, lblFutuZangyoKinmu},
        {lblTtlSinyaKinmu, lblSinyaKinmu},
        {title(w, "lblTtlTikokuTime", "遅刻時間"), lblTikokuTime},
        {title(w, "lblTtlSoutaiTime", "早退時間"), lblSoutaiTime},
        {title(w, "lblTtlGaishutuTime", "外出時間"), lblGaishutuTime},
    };
    for (int k = 0; k < cells.size(); ++k) {
        g->addWidget(cells[k].first, 0, k);
        g->addWidget(cells[k].second, 1, k);
        cells[k].second->setMinimumWidth(60);
    }

    fraShonin = named(new QGroupBox(QStringLiteral("承認状況"), w), QStringLiteral("fraShonin"));
    auto *fh = new QHBoxLayout(fraShonin);
    const char *captions[] = {"未承認", "承認"};
    for (int i = 0; i < 2; ++i) {
        // Both buttons have the group box as parent, which makes them exclude each other. The
        // index matters: showDay compares it with the day's 承認未承認フラグ, so 0 has to stay 未承認 and 1
        // 承認.
        optShonin[i] = named(new QRadioButton(QString::fromUtf8(captions[i]), fraShonin),
                             arrayName(QStringLiteral("optShonin"), i));
        fh->addWidget(optShonin[i]);
    }
    g->addWidget(fraShonin, 0, int(cells.size()), 2, 1);
    return w;
}

// One grid row for each schedule line, in row j + 1 below the heading. The combo for registered
// lines stands in column 7, to the right of what the heading covers.
QWidget *ShosaiSettei::buildSchedule()
{
    auto *w = new QWidget(this);
    auto *g = Layout::marginless<QGridLayout>(w);
    g->addWidget(title(w, "lblSchedule", "スケジュール"), 0, 0, 1, 7);
    for (int j = 0; j < kScheduleLines; ++j) {
        // A reference, not a copy: the pointers set below have to land in m_lines, where showLines
        // reads them.
        Line &l = m_lines[j];
        l.no = named(new RowLabel(w), arrayName(QStringLiteral("lblNo"), j));
        l.no->setText(QString::number(j + 1));
        l.start = timeEdit(w, arrayName(QStringLiteral("mskStart"), j));
        l.vStart = named(new SpinBar(w), arrayName(QStringLiteral("vsbStart"), j));
        l.end = timeEdit(w, arrayName(QStringLiteral("mskEnd"), j));
        l.vEnd = named(new SpinBar(w), arrayName(QStringLiteral("vsbEnd"), j));
        l.text = named(new TextField(40, Input::ImeMode::Hiragana, w), arrayName(QStringLiteral("txtSchedule"), j));
        Input::setFieldName(l.text, QStringLiteral("スケジュール"));
        l.combo = combo(w, arrayName(QStringLiteral("cmbSchedule"), j), 180);
        // The upper limit keeps long registered texts from widening the combo at the cost of the
        // free text in column 6, which gets the spare width.
        l.combo->setMaximumWidth(220);
        auto *ft = named(new QLabel(QStringLiteral("～"), w), arrayName(QStringLiteral("lblFromTo"), j));
        const int row = j + 1;
        g->addWidget(l.no, row, 0);
        g->addWidget(l.start, row, 1);
        g->addWidget(l.vStart, row, 2);
        g->addWidget(ft, row, 3);
        g->addWidget(l.end, row, 4);
        g->addWidget(l.vEnd, row, 5);
        g->addWidget(l.text, row, 6);
        g->addWidget(l.combo, row, 7);
    }
    g->setColumnStretch(6, 1);
    return w;
}

QWidget *ShosaiSettei::buildCommands()
{
    auto *bar = new CommandBar(this);
    bar->addStretch();
    cmdSchedule = bar->add(QStringLiteral("cmdSchedule"), QStringLiteral("ｽｹｼﾞｭｰﾙ一覧"), {Qt::Key_F9});
    cmdAddSchedule = bar->add(QStringLiteral("cmdAddSchedule"), QStringLiteral("ｽｹｼﾞｭｰﾙ登録"), {Qt::Key_F10});
    cmdPrint = bar->add(QStringLiteral("cmdPrint"), QStringLiteral("ﾊｰﾄﾞｺﾋﾟｰ"), {Qt::Key_F11});
    cmdPrint->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    bar->addClose();
    // The page keys work as if the buttons were used: PageDown goes to the previous day and PageUp
    // to the next. Both pointers are null until buildDay has run.
    setKey(Qt::Key_PageDown, cmdPreDay);
    setKey(Qt::Key_PageUp, cmdNxtDay);
    return bar;
}

// Creates the context menus and connects their entries. The menus are children of the dialog and
// are kept in members so that other code can pop them up at the right control.
void ShosaiSettei::buildPopups()
{
    addMenuClose();
    MenuClear = named(new QMenu(this), QStringLiteral("MenuClear"));
    connect(item(MenuClear, "クリア", "クリア"), &QAction::triggered, this, &ShosaiSettei::クリア_Click);
    MenuTimeSet = named(new QMenu(QStringLiteral("時間設定"), this), QStringLiteral("MenuTimeSet"));
    connect(item(MenuTimeSet, "クリア時間", "クリア"), &QAction::triggered, this, &ShosaiSettei::クリア時間_Click);
    connect(item(MenuTimeSet, "一括入力時間設定", "一括入力時間設定"), &QAction::triggered, this,
            &ShosaiSettei::一括入力時間設定_Click);
    connect(item(MenuTimeSet, "所定出退勤時刻設定", "所定出退勤時刻設定"), &QAction::triggered, this,
            &ShosaiSettei::所定出退勤時刻設定_Click);
    MenuTaiouShukkin = named(new QMenu(QStringLiteral("対応出勤日"), this), QStringLiteral("MenuTaiouShukkin"));
    connect(item(MenuTaiouShukkin, "対応出勤日クリア", "対応出勤日クリア"), &QAction::triggered, this,
            &ShosaiSettei::対応出勤日クリア_Click);
    // The entry carries no slot number: its handler uses m_taiouIdx, so that index must name the
    // wanted slot before the menu's choice is run.
    connect(item(MenuTaiouShukkin, "対応出勤日設定", "対応出勤日設定"), &QAction::triggered, this,
            &ShosaiSettei::対応出勤日設定_Click);
}
