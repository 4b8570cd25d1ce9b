/*
 * Builds the sheet's widgets: menu bar, popup menus, the unit, employee and month block, the 31
 * day rows and the totals. The panel builders return their widget for the caller to place.
 * Pointers that other methods need go into members, while widgets such as the total labels are
 * reached by object name, so those names are part of the contract. Day rows and totals are created
 * without contents and get them when the month is displayed. User actions leave through the
 * connections made here and in connectRow.
 */
#include "core/gui/fields.h"
#include "core/gui/icons.h"
#include "core/gui/inputfilter.h"
#include "core/gui/layout.h"
#include "core/gui/screen.h"
#include "timesheet/gui/kinmuhyo.h"
#include "timesheet/gui/rowwidgets.h"
#include "timesheet/kinmuhyo_view.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

// The controls of the timesheet, named as the rest of the program and the tests reach them.

namespace {

constexpr int kTitleBack = 0xFFC0FF; // row headings
constexpr int kSumBack = 0xFFFFC0;   // headings of the totals and counts

// The popups pass only the name; the menu bar's items bring a caption with its shortcut letter as
// well.
QAction *item(QMenu *menu, const char *name, const QString &caption = QString())
{
    return Layout::menuItem(menu, QString::fromUtf8(name), caption);
}

void separator(QMenu *menu, const char *name) { menu->addSeparator()->setObjectName(QString::fromUtf8(name)); }

// The sheet completes a left box itself: the completed time goes into the month.
QLineEdit *timeBox(const QString &name, QWidget *parent)
{
    // The parent owns the box, so the pointers kept in m_rows must not be deleted by hand.
    auto *e = new TimeField(parent);
    e->setObjectName(name);
    e->setFixedWidth(50);
    e->setCompleteWhenLeft(false);
    return e;
}

// A grid of the sheet's headings and values, two pixels apart.
QGridLayout *cellGrid(QWidget *parent = nullptr)
{
    // With a parent the grid becomes that widget's layout at once, as in buildTotals. Without one
    // it has to be added to another layout, as buildRows does with its three grids.
    auto *g = new QGridLayout(parent);
    g->setHorizontalSpacing(2);
    g->setVerticalSpacing(2);
    return g;
}

} // namespace

QLabel *KinmuHyo::heading(const QString &text, int back, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #a0a0a0;").arg(cssColor(back)));
    return l;
}

// Each table entry gives a menu's object name, its caption and its items as name and caption
// pairs. Every command ends in runAction with its object name, so renaming an entry here also
// changes the key under which its action is looked up.
void KinmuHyo::buildMenus(QMenuBar *bar)
{
    struct Entry
    {
        const char *menu;
        const char *caption;
        QList<QPair<const char *, const char *>> items;
    };
    const QList<Entry> menus = {
        {"MenuKankyo", "環境設定(&E)", {{"MenuPassword", "パスワード変更(&P)"}, {"MenuHyojiTukisuu", "表示月数設定(&I)"}}},
        {"MenuKakushuList", "各種一覧(&K)",
         {{"MenuKinmuList", "勤務表一覧(&K)"}, {"MenuSagyoList", "作業一覧(&S)"}, {"MenuShozokuList", "所属コード一覧(&B)"},
          {"MenuShainList", "社員一覧（&S）"}, {"MenuKakushuMaster", "各種マスタ(&M)"}}},
        {"MenuSchedule", "ｽｹｼﾞｭｰﾙ一覧(&S)", {}},
        {"MenuYuukyu", "有休関連(&N)", {{"MenuYuukyuList", "有休一覧(&L)"}, {"MenuYuukyuuShutoku", "有休取得数(&Y)"}}},
        {"MenuKyuFrishutu", "休出・振出一覧(&H)", {{"MenuKyushutu", "休出一覧(&K)"}, {"MenuFurishutu", "振出一覧(&F)"}}},
        {"MenuKinmuSagyoRireki", "勤務・作業表履歴(&R)", {{"MenuKinmuRireki", "勤務表履歴(&K)"}, {"MenuSagyoRireki", "作業表履歴(&S)"}}},
        {"MenuMaintain", "保守(&M)",
         {{"MenuDelete", "データ削除(&D)"}, {"MenuBackup", "バックアップ(&B)"}, {"MenuRestore", "リストア(&R)"},
          {"MenuCompact", "最適化(&C)"}}},
        {"MenuHelp", "ﾍﾙﾌﾟ(&H)", {{"MenuKorvaniHelp", "ヘルプ(&H)"}, {"MenuVersion", "バージョン情報(&V)"}}},
    };
    for (const Entry &e : menus) {
        // An empty item list marks a direct command: MenuSchedule becomes an action on the bar
        // itself and gets no drop-down.
        if (e.items.isEmpty()) {
            // A menu-bar entry that is itself a command.
            QAction *a = bar->addAction(QString::fromUtf8(e.caption));
            a->setObjectName(QString::fromUtf8(e.menu));
            // The name is copied into the lambda when the connection is made, because the loop's
            // variables are gone by the time the user clicks.
            connect(a, &QAction::triggered, this, [this, n = a->objectName()] { runAction(n); });
            continue;
        }
        QMenu *m = bar->addMenu(QString::fromUtf8(e.caption));
        m->setObjectName(QString::fromUtf8(e.menu));
        // The menu and the action that stands for it on the bar are separate objects. Both carry
        // the name, so a search by type finds either one.
        m->menuAction()->setObjectName(QString::fromUtf8(e.menu));
        for (const auto &[name, caption] : e.items) {
            QAction *a = item(m, name, QString::fromUtf8(caption));
            connect(a, &QAction::triggered, this, [this, n = a->objectName()] { runAction(n); });
        }
    }
}

void KinmuHyo::buildPopups()
{
    // Has to come before menuClose(), whose menu is extended below.
    addMenuClose();
    QMenu *close = menuClose();
    separator(close, "kugirisen2");
    QAction *relogin = item(close, "再ログイン");
    connect(relogin, &QAction::triggered, this, [this] {
        // Set before close(), so that code run by the closing already finds it true.
        MblnReLogin = true;
        this->close();
    });

    MenuShonin = Layout::named(new QMenu(QStringLiteral("承認設定(&S)"), this), QStringLiteral("MenuShonin"));
    // Both approval items run the same handler as a double click on the day. GintSelDayIdx is read
    // at the click, not when the menu is built, so the item acts on the day selected then.
    connect(item(MenuShonin, "承認"), &QAction::triggered, this, [this] { dayDoubleClicked(GintSelDayIdx); });
    connect(item(MenuShonin, "未承認"), &QAction::triggered, this, [this] { dayDoubleClicked(GintSelDayIdx); });
    connect(item(MenuShonin, "日付指定"), &QAction::triggered, this, &KinmuHyo::日付指定_Click);

    using K = KinmuHyoLogic::Kyuka;
    MenuKyukaSet = Layout::named(new QMenu(QStringLiteral("休暇設定(&Q)"), this), QStringLiteral("MenuKyukaSet"));
    const auto add = [this](const char *name, K k) {
        // k is captured by value, since the parameter ends with the call to add.
        connect(item(MenuKyukaSet, name), &QAction::triggered, this, [this, k] { kyuka(k); });
    };
    add("設定なし", K::SetteiNashi);
    separator(MenuKyukaSet, "kugiriKyukaIgai");
    QMenu *heijitsu = MenuKyukaSet->addMenu(QStringLiteral("平日勤務"));
    heijitsu->setObjectName(QStringLiteral("平日勤務"));
    heijitsu->menuAction()->setObjectName(QStringLiteral("平日勤務"));
    // A fixed pool of 100 weekday reasons, created hidden and without text. The lambda reads the
    // action's text only when it is triggered, so one connection serves whatever caption the
    // action carries by then; the caption is what tells kyuka which reason was picked.
    for (int i = 0; i < 100; ++i) {
        QAction *a = heijitsu->addAction(QString());
        a->setObjectName(arrayName(QStringLiteral("休暇以外事由"), i));
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, a] { kyuka(K::HeijitsuKinmu, a->text()); });
    }
    // The leave kinds after the weekday reasons, three to a group, each group after its separator.
    const struct
    {
        const char *separator;
        std::array<std::pair<const char *, K>, 3> kinds;
    } groups[] = {
        {"kugiriKyujitu", {{{"休日", K::Kyujitsu}, {"休日出勤", K::KyujitsuShukkin}, {"振替出勤", K::FurikaeShukkin}}}},
        {"kugiriYuukyu", {{{"有休", K::Yuukyu}, {"午前半有休", K::GozenYuukyu}, {"午後半有休", K::GogoYuukyu}}}},
        {"kugiriDaikyu", {{{"代休", K::Daikyu}, {"午前半代休", K::GozenDaikyu}, {"午後半代休", K::GogoDaikyu}}}},
        {"kugiriKekkin", {{{"欠勤", K::Kekkin}, {"特別休暇", K::TokubetsuKyuka}, {"振替休日", K::FurikaeKyujitsu}}}},
    };
    // The table's order is the menu's order: a separator, then its three kinds, four times over.
    for (const auto &g : groups) {
        separator(MenuKyukaSet, g.separator);
        for (const auto &[name, k] : g.kinds)
            add(name, k);
    }

    MenuTimeSet = Layout::named(new QMenu(QStringLiteral("時間設定"), this), QStringLiteral("MenuTimeSet"));
    // The argument of timeMenu is the item's position in this menu: 0 for the first item and 2 for
    // the third. The second and fourth have methods of their own.
    connect(item(MenuTimeSet, "クリア"), &QAction::triggered, this, [this] { timeMenu(0); });
    connect(item(MenuTimeSet, "一括入力時間設定"), &QAction::triggered, this, &KinmuHyo::一括入力時間設定_Click);
    connect(item(MenuTimeSet, "所定出退勤時刻設定"), &QAction::triggered, this, [this] { timeMenu(2); });
    connect(item(MenuTimeSet, "時間読込"), &QAction::triggered, this, &KinmuHyo::時間読込_Click);
}

QWidget *KinmuHyo::buildTop()
{
    auto *w = new QWidget(this);
    auto *h = Layout::marginless<QHBoxLayout>(w);

    auto *fra = new QGroupBox(w);
    auto *g = new QGridLayout(fra);
    g->setContentsMargins(6, 4, 6, 4);
    // The label and combo parameters are references to the member pointers, so the call itself
    // sets the members. Each unit takes two grid columns: col 2 puts the label in column 2 and the
    // combo in column 3.
    const auto unit = [this, fra, g](QLabel *&label, QComboBox *&combo, const char *lname, const char *caption,
                                     const char *cname, int row, int col, int width) {
        label = new QLabel(QString::fromUtf8(caption), fra);
        label->setObjectName(QString::fromUtf8(lname));
        combo = new QComboBox(fra);
        combo->setObjectName(QString::fromUtf8(cname));
        combo->setMinimumWidth(width);
        g->addWidget(label, row, col);
        g->addWidget(combo, row, col + 1);
    };
    unit(lblJigyosho, cmbJigyosho, "lblJigyosho", " 事業所", "cmbJigyosho", 0, 0, 180);
    unit(lblBumon, cmbBumon, "lblBumon", " 部門", "cmbBumon", 0, 2, 180);
    unit(lblBuka, cmbBuka, "lblBuka", " 部課", "cmbBuka", 1, 0, 180);
    unit(lblName, cmbName, "lblName", " 氏名", "cmbName", 1, 2, 180);
    h->addWidget(fra);

    auto *month = new QGroupBox(w);
    // Called before the loop below, which narrows the row's two arrow buttons through monthRow().
    QHBoxLayout *mh = buildMonthRow(month);
    month->setLayout(mh);
    for (QPushButton *b : {monthRow().cmdPreMth, monthRow().cmdNxtMth})
        b->setFixedWidth(30);
    h->addWidget(month);
    h->addStretch(1);
    h->addWidget(buildClock(w));
    return w;
}

QWidget *KinmuHyo::buildRows()
{
    auto *w = new QWidget(this);
    auto *h = Layout::marginless<QHBoxLayout>(w);
    h->setSpacing(10);
    // Start index of each group, with 31 as the closing bound. Group g runs from first[g] up to
    // but not including first[g + 1]: group 2 has the indexes 20 to 30, which makes 11 rows.
    const int first[] = {0, 10, 20, 31};
    for (int g = 0; g < 3; ++g) {
        QGridLayout *grid = cellGrid();
        // Puts a heading in grid row 0 and returns it, so that the caller can keep it or add a
        // tooltip.
        const auto title = [this, g, w, grid](const char *base, const QString &text, int col, int span) {
            QLabel *l = heading(text, kTitleBack, w);
            l->setObjectName(arrayName(QString::fromUtf8(base), g));
            grid->addWidget(l, 0, col, 1, span);
            return l;
        };
        // Only the day and weekday headings are kept in members, because MsubSetKinmuData changes
        // their tooltip with the right to approve.
        lblTtlDay[static_cast<size_t>(g)] = title("lblTtlDay", QStringLiteral("日"), 0, 1);
        lblTtlYoubi[static_cast<size_t>(g)] = title("lblTtlYoubi", QStringLiteral("曜"), 1, 1);
        title("lblTtlJiyuu", QStringLiteral("事由"), 2, 1)->setToolTip(QStringLiteral("左クリック  →  詳細設定画面表示"));
        // Spans two columns, the time box and the spin bar beside it; the next heading therefore
        // starts at column 5.
        title("lblTtlShukkin", QStringLiteral("出勤時刻"), 3, 2);
        title("lblTtlTaikin", QStringLiteral("退勤時刻"), 5, 2);
        title("lblTtlKinmu", QStringLiteral("勤務"), 7, 1)->setToolTip(QStringLiteral("ダブルクリック  →  一括設定時間をセット"));
        for (int i = first[g]; i < first[g + 1]; ++i) {
            // The index in m_rows is also the one in the object names and the one applyRow uses,
            // counted from 0 through all three groups.
            Row &r = m_rows[static_cast<size_t>(i)];
            const auto label = [w, i](const char *base, int width) {
                auto *l = new RowLabel(w);
                l->setObjectName(arrayName(QString::fromUtf8(base), i));
                l->setFixedSize(width, 22);
                return l;
            };
            r.day = label("lblDay", 26);
            r.youbi = label("lblYoubi", 24);
            r.jiyuu = label("lblJiyuu", 46);
            r.jiyuu->setToolTip(QStringLiteral("左クリック  →  詳細設定画面表示"));
            r.jiyuu->setStyleSheet(QStringLiteral("background-color: %1;").arg(cssColor(KinmuHyoView::kJiyuuBack)));
            r.jiyuu->setCursor(Icons::clickPointer());
            r.kinmu = label("lblKinmuTime", 46);
            r.kinmu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            r.kinmu->setToolTip(QStringLiteral("ダブルクリック  →  一括設定時間をセット"));
            r.in = timeBox(arrayName(QStringLiteral("mskShukkin"), i), w);
            r.out = timeBox(arrayName(QStringLiteral("mskTaikin"), i), w);
            r.vin = new SpinBar(w);
            r.vin->setObjectName(arrayName(QStringLiteral("vsbShukkin"), i));
            r.vout = new SpinBar(w);
            r.vout->setObjectName(arrayName(QStringLiteral("vsbTaikin"), i));
            // Grid row inside the group, below the heading in row 0: i = 20 gives 20 - 20 + 1 = 1,
            // and i = 30 gives 11.
            const int row = i - first[g] + 1;
            grid->addWidget(r.day, row, 0);
            grid->addWidget(r.youbi, row, 1);
            grid->addWidget(r.jiyuu, row, 2);
            grid->addWidget(r.in, row, 3);
            grid->addWidget(r.vin, row, 4);
            grid->addWidget(r.out, row, 5);
            grid->addWidget(r.vout, row, 6);
            grid->addWidget(r.kinmu, row, 7);
            // Comes last, when all eight controls of m_rows[i] exist.
            connectRow(i);
        }
        // Day rows end at grid row 10 or 11. The empty row 12 takes the spare height, so the
        // groups of 10 and 11 days stay aligned at the top.
        grid->setRowStretch(12, 1);
        h->addLayout(grid);
    }
    h->addStretch(1);
    return w;
}

QWidget *KinmuHyo::buildTotals()
{
    auto *w = new QWidget(this);
    QGridLayout *g = cellGrid(w);
    g->setContentsMargins(0, 0, 0, 0);
    // No member points to these labels. MsubSetJikanNisuu finds them by object name and passes
    // over a name it can't find, so a misspelt name here would leave its label blank without any
    // error.
    const auto value = [w](const char *name) {
        auto *l = new QLabel(w);
        l->setObjectName(QString::fromUtf8(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(48);
        l->setStyleSheet(QStringLiteral("background-color: white; border: 1px solid #a0a0a0; padding: 0 3px;"));
        return l;
    };
    // Time totals: heading over value, four to a row.
    const QList<QPair<const char *, const char *>> times = {
        {"lblSumShoteiKinmu", "所定勤務合計"},    {"lblSumKinmuTime", "勤務時間合計"},
        {"lblSumTujyoKinmu", "通常勤務合計"},     {"lblSumZangyoKinmu", "残業時間合計"},
        {"lblSumFutuZangyoKinmu", "普通残業合計"}, {"lblSumSinKyuZangyoKinmu", "深休残業合計"},
    };
    // Three totals side by side, each pair using two grid rows: i = 4 puts the heading at row 2,
    // column 1 and the value at row 3. Six totals fill rows 0 to 3.
    for (int i = 0; i < times.size(); ++i) {
        g->addWidget(heading(QString::fromUtf8(times[i].second), kSumBack, w), (i / 3) * 2, i % 3);
        g->addWidget(value(times[i].first), (i / 3) * 2 + 1, i % 3);
    }
    auto *fra = new QGroupBox(QStringLiteral("深休残業内訳"), w);
    fra->setObjectName(QStringLiteral("fraSinkyuZangyo"));
    auto *fg = new QGridLayout(fra);
    fg->setContentsMargins(4, 2, 4, 2);
    const QList<QPair<const char *, const char *>> sinkyu = {
        {"lblSumSinyaKinmu", "平日深夜残業"}, {"lblSumHlyFutuZangyoKinmu", "休出普通残業"}, {"lblSumHlySinyaKinmu", "休出深夜残業"}};
    for (int i = 0; i < sinkyu.size(); ++i) {
        fg->addWidget(heading(QString::fromUtf8(sinkyu[i].second), kSumBack, fra), 0, i);
        fg->addWidget(value(sinkyu[i].first), 1, i);
    }
    // Rows 4 and 5, directly under the time totals and across their three columns. Another line of
    // totals above would need this row moved.
    g->addWidget(fra, 4, 0, 2, 3);

    // Day counts: heading over value, nine to a row; lateness and early leave show their time
    // beside their count under one heading.
    const QList<QPair<const char *, const char *>> counts = {
        {"lblShotei", "所定"},   {"lblShukkin", "出勤"},  {"lblYuukyu", "有休"},     {"lblYuukyuGozen", "前有"},
        {"lblYuukyuGogo", "後有"}, {"lblDaikyu", "代休"},  {"lblDaikyuGozen", "前代"}, {"lblDaikyuGogo", "後代"},
        {"lblKekkin", "欠勤"},   {"lblTokkyu", "特休"},   {"lblKyushutu", "休出"},   {"lblFurikyu", "振休"},
        {"lblFuriShutu", "振出"}, {"lblMinyuu", "未入"},  {"lblMishonin", "未承"},
    };
    auto *cw = new QWidget(w);
    QGridLayout *cg = cellGrid(cw);
    cg->setContentsMargins(8, 0, 0, 0);
    // Five counts side by side: i = 7 gives heading row 2, column 2 and value row 3. The 15 counts
    // fill rows 0 to 5.
    for (int i = 0; i < counts.size(); ++i) {
        cg->addWidget(heading(QString::fromUtf8(counts[i].second), kSumBack, cw), (i / 5) * 2, i % 5);
        QLabel *v = value(counts[i].first);
        // The value lambda makes its labels children of w; this one belongs to the inner panel cw,
        // whose grid lays it out.
        v->setParent(cw);
        v->setMinimumWidth(34);
        cg->addWidget(v, (i / 5) * 2 + 1, i % 5);
    }
    const QList<std::array<const char *, 3>> lateness = {{"lblTikokuTime", "lblTikoku", "遅刻"},
                                                         {"lblSoutaiTime", "lblSoutai", "早退"}};
    // Rows 6 and 7 follow the last row of counts. Lateness takes columns 0 and 1, early leave
    // columns 2 and 3, with the time on the left and the count on the right under the shared
    // heading.
    for (int i = 0; i < lateness.size(); ++i) {
        cg->addWidget(heading(QString::fromUtf8(lateness[i][2]), kSumBack, cw), 6, i * 2, 1, 2);
        QLabel *t = value(lateness[i][0]);
        QLabel *c = value(lateness[i][1]);
        t->setParent(cw);
        c->setParent(cw);
        c->setMinimumWidth(34);
        cg->addWidget(t, 7, i * 2);
        cg->addWidget(c, 7, i * 2 + 1);
    }
    // Column 3 lies right of the time totals; the six rows cover their four and the two of the
    // group box.
    g->addWidget(cw, 0, 3, 6, 1);
    return w;
}
