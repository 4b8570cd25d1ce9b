#include "timesheet/gui/kinmuhyo.h"
#include "core/gui/aboutdialog.h"
#include "core/gui/hardcopy.h"
#include "core/gui/help.h"
#include "core/gui/inputfilter.h"
#include "core/gui/loginscreen.h"
#include "core/gui/monthcombos.h"
#include "core/gui/passworddialog.h"
#include "core/gui/screens.h"
#include "core/haita.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "rules/kinmu_session.h"
#include "timesheet/gui/rowwidgets.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

QHash<QString, KinmuHyo::Action> &registeredActions()
{
    static QHash<QString, KinmuHyo::Action> a;
    return a;
}

} // namespace

void KinmuHyo::setAction(const QString &name, Action action)
{
    if (action)
        registeredActions().insert(name, std::move(action));
    else
        registeredActions().remove(name);
}

// The menu items the timesheet serves itself, with the core's dialogs and help.
const QHash<QString, void (KinmuHyo::*)()> &KinmuHyo::ownItems()
{
    static const QHash<QString, void (KinmuHyo::*)()> items{
        {QStringLiteral("MenuPassword"), &KinmuHyo::MenuPassword_Click},
        {QStringLiteral("MenuKorvaniHelp"), &KinmuHyo::MenuKorvaniHelp_Click},
        {QStringLiteral("MenuVersion"), &KinmuHyo::MenuVersion_Click}};
    return items;
}

void KinmuHyo::MenuPassword_Click()
{
    PasswordDialog dialog(this);
    dialog.MsubSetName(cmbName->currentText());
    MsubOpenModal(&dialog);
}

void KinmuHyo::MenuKorvaniHelp_Click() { Help::GsubShowHelp(); }

void KinmuHyo::MenuVersion_Click()
{
    AboutDialog dialog(this);
    MsubOpenModal(&dialog);
}

void KinmuHyo::runAction(const QString &name)
{
    if (const auto own = ownItems().value(name)) {
        (this->*own)();
        return;
    }
    const auto it = registeredActions().constFind(name);
    if (it == registeredActions().constEnd())
        return;
    // These screens read the month from the database, or replace the database: the month shown
    // is stored first, and when that fails the user stays on it. The maintenance commands take
    // the user's time settings along. The detailed sheet, the work sheet and the day dialog
    // work on the month in memory and open without a store.
    static const QStringList storing{
        QStringLiteral("MenuFurishutu"),   QStringLiteral("MenuKinmuList"),      QStringLiteral("MenuKinmuRireki"),
        QStringLiteral("MenuKyushutu"),    QStringLiteral("MenuYuukyuList"),     QStringLiteral("MenuSagyoRireki"),
        QStringLiteral("MenuYuukyuuShutoku"), QStringLiteral("MenuDelete"),      QStringLiteral("lblName"),
        QStringLiteral("MenuBackup"),      QStringLiteral("MenuRestore"),        QStringLiteral("MenuCompact")};
    if (storing.contains(name)) {
        WaitPointer wait;
        if (!MsubSaveKinmuData())
            return;
        if (name == QStringLiteral("MenuBackup") || name == QStringLiteral("MenuRestore")
            || name == QStringLiteral("MenuCompact")) {
            if (!m_logic.MsubSaveJikanSettei())
                MsgBox::resetPointer();
        }
    }
    const Action action = *it; // the action may replace the registrations
    action(this);
}

KinmuHyo::KinmuHyo() : Screen(QStringLiteral("勤務表")), m_logic(kinmuHyoDocument())
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(8, 4, 8, 8);
    v->setSpacing(6);
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("MenuBar"));
    buildMenus(m_menuBar);
    v->setMenuBar(m_menuBar);
    v->addWidget(buildTop());
    v->addWidget(buildRows());
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(buildTotals());
    bottom->addStretch(1);
    bottom->addWidget(buildIkkatsu());
    v->addLayout(bottom);
    v->addWidget(buildCommands());
    buildPopups();

    connect(cmbYear, &QComboBox::currentIndexChanged, this, &KinmuHyo::cmbYear_Click);
    connect(cmbMonth, &QComboBox::currentIndexChanged, this, &KinmuHyo::cmbMonth_Click);
    connect(cmbJigyosho, &QComboBox::currentIndexChanged, this, &KinmuHyo::cmbJigyosho_Click);
    connect(cmbBumon, &QComboBox::currentIndexChanged, this, &KinmuHyo::cmbBumon_Click);
    connect(cmbBuka, &QComboBox::currentIndexChanged, this, &KinmuHyo::cmbBuka_Click);
    connect(cmbName, &QComboBox::currentIndexChanged, this, &KinmuHyo::cmbName_Click);
    connect(cmdPreMth, &QPushButton::clicked, this, [this] { GsubPrevMonth(this); });
    connect(cmdNxtMth, &QPushButton::clicked, this, [this] { GsubNextMonth(this); });
    MsubSetKey(Qt::Key_PageDown, cmdPreMth);
    MsubSetKey(Qt::Key_PageUp, cmdNxtMth);
}

KinmuHyo::~KinmuHyo() = default;

QWidget *KinmuHyo::buildIkkatsu()
{
    auto *fra = new QGroupBox(QStringLiteral(" 一括入力 （休日除く）"), this);
    fra->setObjectName(QStringLiteral("fraIkkatuInput"));
    auto *g = new QGridLayout(fra);
    g->setContentsMargins(6, 4, 6, 4);
    auto *lblRange = new QLabel(QStringLiteral("設定範囲"), fra);
    lblRange->setObjectName(QStringLiteral("lblRange"));
    g->addWidget(lblRange, 0, 0);
    auto *range = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto *c = new QComboBox(fra);
        c->setObjectName(GfncstrArrayName(QStringLiteral("cmbIkkatuDay"), i));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        for (int d = 1; d <= 31; ++d)
            c->addItem(QString::number(d));
        c->setFixedWidth(52);
        Input::installKeyFilter(c->lineEdit(), KeyKind::Digits);
        Input::setImeMode(c, Input::ImeMode::Disabled);
        connect(c->lineEdit(), &QLineEdit::textChanged, this, [this, c] {
            if (!m_setData)
                GsubNumInputCheck(m_ikkatuDay, c->lineEdit(), 2, 0);
        });
        cmbIkkatuDay[i] = c;
        auto *lbl = new QLabel(QStringLiteral("日"), fra);
        lbl->setObjectName(GfncstrArrayName(QStringLiteral("lblIkkatuDay"), i));
        range->addWidget(c);
        range->addWidget(lbl);
        if (i == 0) {
            auto *ft = new QLabel(QStringLiteral("～"), fra);
            ft->setObjectName(QStringLiteral("lblFromTo"));
            range->addWidget(ft);
        }
    }
    range->addStretch(1);
    g->addLayout(range, 0, 1, 1, 3);

    const auto bulk = [this, fra, g](QLineEdit *&box, SpinBar *&bar, const char *name, const char *barName,
                                      const char *lname, const char *caption, int row) {
        auto *l = new QLabel(QString::fromUtf8(caption), fra);
        l->setObjectName(QString::fromUtf8(lname));
        box = new QLineEdit(fra);
        box->setObjectName(QString::fromUtf8(name));
        box->setInputMask(QStringLiteral("99:99;_"));
        box->setAlignment(Qt::AlignCenter);
        box->setFixedWidth(50);
        Input::setImeMode(box, Input::ImeMode::Disabled);
        bar = new SpinBar(fra);
        bar->setObjectName(QString::fromUtf8(barName));
        g->addWidget(l, row, 0);
        auto *h = new QHBoxLayout;
        h->setSpacing(1);
        h->addWidget(box);
        h->addWidget(bar);
        h->addStretch(1);
        g->addLayout(h, row, 1);
    };
    bulk(mskIkkatuShukkin, vsbIkkatuShukkin, "mskIkkatuShukkin", "vsbIkkatuShukkin", "lblIkkatuShukkin", "出勤時刻", 1);
    bulk(mskIkkatuTaikin, vsbIkkatuTaikin, "mskIkkatuTaikin", "vsbIkkatuTaikin", "lblIkkatuTaikin", "退勤時刻", 2);
    connect(vsbIkkatuShukkin, &SpinBar::valueChanged, this, [this](int v) {
        GsubSpinTime(m_spinIkkatuShukkin, v, mskIkkatuShukkin, Input::fieldText(mskIkkatuShukkin));
    });
    connect(vsbIkkatuTaikin, &SpinBar::valueChanged, this, [this](int v) {
        GsubSpinTime(m_spinIkkatuTaikin, v, mskIkkatuTaikin, Input::fieldText(mskIkkatuTaikin));
    });
    cmdIkkatuSet = new QPushButton(QStringLiteral("設定"), fra);
    cmdIkkatuSet->setObjectName(QStringLiteral("cmdIkkatuSet"));
    cmdIkkatuSet->setAutoDefault(false);
    connect(cmdIkkatuSet, &QPushButton::clicked, this, &KinmuHyo::cmdIkkatuSet_Click);
    g->addWidget(cmdIkkatuSet, 1, 2, 2, 1);

    auto *lblTimeInterval = new QLabel(QStringLiteral("＋－ 時間間隔"), fra);
    lblTimeInterval->setObjectName(QStringLiteral("lblTimeInterval"));
    cmbTimeInterval = new QComboBox(fra);
    cmbTimeInterval->setObjectName(QStringLiteral("cmbTimeInterval"));
    cmbTimeInterval->setEditable(true);
    cmbTimeInterval->setInsertPolicy(QComboBox::NoInsert);
    for (int m : {1, 5, 10, 12, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60})
        cmbTimeInterval->addItem(QString::number(m));
    cmbTimeInterval->setFixedWidth(56);
    connect(cmbTimeInterval, &QComboBox::currentTextChanged, this, &KinmuHyo::cmbTimeInterval_Change);
    auto *lblFun = new QLabel(QStringLiteral("分"), fra);
    lblFun->setObjectName(QStringLiteral("lblFun"));
    auto *h = new QHBoxLayout;
    h->addWidget(lblTimeInterval);
    h->addWidget(cmbTimeInterval);
    h->addWidget(lblFun);
    h->addStretch(1);
    g->addLayout(h, 3, 0, 1, 3);
    return fra;
}

QWidget *KinmuHyo::buildCommands()
{
    auto *w = new QWidget(this);
    auto *g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setColumnStretch(0, 1);
    const auto command = [this, w, g](QPushButton *&b, QLabel *&key, const char *name, const char *caption,
                                      const char *keyText, int col) {
        key = GfncKeyLabel(QString::fromUtf8(keyText), w);
        b = new QPushButton(QString::fromUtf8(caption), w);
        b->setObjectName(QString::fromUtf8(name));
        b->setAutoDefault(false);
        b->setMinimumWidth(96);
        g->addWidget(key, 0, col);
        g->addWidget(b, 1, col);
    };
    QLabel *lblF10 = nullptr, *lblF12 = nullptr;
    command(cmdSagyo, lblF8, "cmdSagyo", "作業表", "F8", 1);
    command(cmdKinmuShosai, lblF9, "cmdKinmuShosai", "勤務表詳細", "F9", 2);
    command(cmdPrint, lblF10, "cmdPrint", "ハードコピー", "F10", 3);
    command(cmdExcel, lblF11, "cmdExcel", "Excel", "F11", 4);
    cmdClose = MsubAddCloseButton();
    cmdClose->setParent(w);
    cmdClose->setMinimumWidth(96);
    lblF12 = GfncKeyLabel(QStringLiteral("F12"), w);
    g->addWidget(lblF12, 0, 5);
    g->addWidget(cmdClose, 1, 5);
    connect(cmdSagyo, &QPushButton::clicked, this, [this] { runAction(QStringLiteral("cmdSagyo")); });
    connect(cmdKinmuShosai, &QPushButton::clicked, this, [this] { runAction(QStringLiteral("cmdKinmuShosai")); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { GsubShowHardCopy(this); });
    connect(cmdExcel, &QPushButton::clicked, this, &KinmuHyo::cmdExcel_Click);
    // The two sheets open also while their buttons are disabled.
    MsubSetKey(Qt::Key_F8, [this] { runAction(QStringLiteral("cmdSagyo")); });
    MsubSetKey(Qt::Key_F9, [this] { runAction(QStringLiteral("cmdKinmuShosai")); });
    MsubSetKey(Qt::Key_F10, cmdPrint);
    MsubSetKey(Qt::Key_F11, cmdExcel);
    return w;
}

void KinmuHyo::MsubFirstShow()
{
    WaitPointer wait;
    for (QLabel *l : {lblJigyosho, lblBumon, lblBuka, lblName})
        setUnitLabel(l, false, QString());
    GstrTargetJigyoshoCd = GstrTargetBumonCd = GstrTargetBukaCd = QStringLiteral("　");
    Input::startClock(this);
    {
        const QSignalBlocker block(cmbTimeInterval);
        cmbTimeInterval->setEditText(QString::number(GintJikanKankaku));
    }
    Input::setFieldText(mskIkkatuShukkin, GstrIkkatsuShukkin.isEmpty() ? Input::kNoTime : GstrIkkatsuShukkin);
    Input::setFieldText(mskIkkatuTaikin, GstrIkkatsuTaikin.isEmpty() ? Input::kNoTime : GstrIkkatsuTaikin);
    m_logic.MsubRememberJikanSettei();
    m_logic.document().clear();
    GintSelDayIdx = -1;

    setMenuStates();
    if (GintKojinSansho != 0) {
        for (const char *n : {"kugirisen2", "再ログイン"})
            if (auto *a = menuClose()->findChild<QAction *>(QString::fromUtf8(n)))
                a->setVisible(false);
    } else {
        for (const char *n : {"kugirisen", "終了"})
            if (auto *a = menuClose()->findChild<QAction *>(QString::fromUtf8(n)))
                a->setVisible(false);
    }
    // The view scope fixes the upper filters on the user's own units.
    GsubLockComboSansho(this);

    // Selecting the month loads it (and the employee's units and the employee with it).
    setMonthCombos(GstrTargetNengetsudo);
    MsubChangeNenGetudo(GstrTargetNengetsudo);
}

void KinmuHyo::MsubActivate()
{
    if (GintSelDayIdx < 0 || GintSelDayIdx > 30)
        return;
    focusBox(GintSelDayIdx, GintSelFocusKind > 1 ? KinmuHyoLogic::Taikin : KinmuHyoLogic::Shukkin);
}

bool KinmuHyo::MfncblnQueryUnload()
{
    // The user has seen the store fail; trying it again on every close would keep him on the
    // sheet for good. He keeps the edits on screen for a retry or gives them up. When the
    // program ends from elsewhere no answer could keep the sheet, so the store is tried once more.
    if (m_storeFailed && !GblnSystemEnd)
        return MsgBox::askYesNo(QStringLiteral("勤務データが格納されていません。変更を破棄して閉じますか？"),
                                QStringLiteral("終了確認"));
    WaitPointer wait;
    return MsubSaveKinmuData();
}

void KinmuHyo::MsubUnload()
{
    if (!m_logic.MsubSaveJikanSettei())
        MsgBox::resetPointer();
    GsubDeleteHaita(KinmuHyoLogic::kGamen);
    m_logic.forgetLock();
    GintSelFocusKind = 0;
    if (GintKojinSansho == 0) {
        // The sheet is the user's main screen: closing it ends the program, unless he logs in again.
        if (MblnReLogin)
            (new LoginScreen)->show();
        else if (!GblnSystemEnd)
            Screens::exitProgram();
    }
}

void KinmuHyo::MsubRefresh(Screen *) { refreshRows(); }

bool KinmuHyo::MsubSaveKinmuData()
{
    m_storeFailed = !m_logic.MsubSaveKinmuData();
    return !m_storeFailed;
}

void KinmuHyo::setMenuStates()
{
    const bool e = employeeShown();
    const bool u = m_logic.MblnKngnUpdKinmu;
    QHash<QString, bool> on;
    for (const char *n : {"MenuKankyo", "MenuKakushuList", "MenuSchedule", "MenuYuukyu", "MenuKyuFrishutu",
                          "MenuKinmuSagyoRireki"})
        on.insert(QString::fromUtf8(n), e);
    on.insert(QStringLiteral("MenuPassword"), e && u);
    on.insert(QStringLiteral("MenuMaintain"), e && u);
    // Fixed by the user: the timesheet list is open already, own-data users have no lists, and
    // compaction needs all rights on the embedded database.
    QStringList off;
    if (GfncblnFormLoaded(QStringLiteral("勤務表一覧")))
        off << QStringLiteral("MenuKinmuList");
    if (GintKojinSansho == 0)
        off << QStringLiteral("MenuKinmuList") << QStringLiteral("MenuSagyoList");
    if (!(GintKojinKoushin == 4 && GblnMasterKoushin && GblnAccess))
        off << QStringLiteral("MenuCompact");
    for (QAction *a : m_menuBar->findChildren<QAction *>()) {
        const QString n = a->objectName();
        if (n.isEmpty())
            continue;
        const bool isMenu = a->menu() != nullptr;
        bool enabled = on.value(n, true) && !off.contains(n);
        if (!isMenu)
            enabled = enabled && (registeredActions().contains(n) || ownItems().contains(n));
        a->setEnabled(enabled);
    }
    cmdIkkatuSet->setEnabled(e && u);
    for (QWidget *w : std::initializer_list<QWidget *>{cmdExcel, lblF11, cmdSagyo, lblF8, cmdKinmuShosai, lblF9})
        w->setEnabled(e);
}

void KinmuHyo::cmbTimeInterval_Change()
{
    GintJikanKankaku = KinmuHyoLogic::MfncintJikanKankaku(cmbTimeInterval->currentText(), GintJikanKankaku);
}

void KinmuHyo::cmdIkkatuSet_Click()
{
    if (!cmdIkkatuSet->isEnabled())
        return;
    const auto c = KinmuHyoLogic::MfncCheckRange(cmbIkkatuDay[0]->currentText(), cmbIkkatuDay[1]->currentText());
    if (!c.ok) {
        MsgBox::show(c.message, c.title, MsgBox::Warning, MsgBox::Ok);
        QComboBox *box = cmbIkkatuDay[c.focus == 1 ? 1 : 0];
        box->setFocus();
        box->lineEdit()->selectAll();
        return;
    }
    {
        WaitPointer wait;
        m_logic.MsubIkkatsuSet(c.from, c.to);
    }
    refreshRows();
}

void KinmuHyo::ikkatsuLeft(bool shukkin)
{
    QLineEdit *box = shukkin ? mskIkkatuShukkin : mskIkkatuTaikin;
    const QString t = GfncstrTimeFormat(Input::fieldText(box));
    if (t != Input::fieldText(box))
        Input::setFieldText(box, t);
    (shukkin ? GstrIkkatsuShukkin : GstrIkkatsuTaikin) = t;
}

bool KinmuHyo::eventFilter(QObject *watched, QEvent *event)
{
    if (Screen::eventFilter(watched, event))
        return true;
    const QEvent::Type t = event->type();
    // The unit and employee labels open their records once something is chosen in their combo.
    if (t == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (QLabel *l : {lblJigyosho, lblBumon, lblBuka, lblName}) {
            if (watched == l && l->property("pointer").toBool()) {
                runAction(l->objectName());
                return true;
            }
        }
        return false;
    }
    if (t != QEvent::FocusIn && t != QEvent::FocusOut && t != QEvent::KeyPress)
        return false;
    const bool enter = t == QEvent::KeyPress
                       && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return
                           || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter);
    if (t == QEvent::KeyPress && !enter)
        return false;
    for (int i = 0; i <= 30; ++i) {
        const Row &r = m_rows[static_cast<size_t>(i)];
        if (watched != r.in && watched != r.out)
            continue;
        const auto box = watched == r.in ? KinmuHyoLogic::Shukkin : KinmuHyoLogic::Taikin;
        if (t == QEvent::FocusIn) {
            // The focus coming back as a popup closes is no choice of the user's: the popup's
            // item acts on the day that was clicked.
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
                GintSelDayIdx = i;
                GintSelFocusKind = box;
            }
        } else if (t == QEvent::FocusOut) {
            timeLeft(i, box);
        } else {
            timeEnter(i, box);
            return true;
        }
        return false;
    }
    if (watched == mskIkkatuShukkin || watched == mskIkkatuTaikin) {
        const bool shukkin = watched == mskIkkatuShukkin;
        if (t == QEvent::FocusOut) {
            ikkatsuLeft(shukkin);
        } else if (enter) {
            ikkatsuLeft(shukkin);
            if (shukkin) {
                mskIkkatuTaikin->setFocus();
                mskIkkatuTaikin->selectAll();
            } else {
                cmdIkkatuSet->setFocus();
            }
            return true;
        }
        return false;
    }
    if (enter && (watched == cmbIkkatuDay[0]->lineEdit() || watched == cmbIkkatuDay[1]->lineEdit())) {
        if (watched == cmbIkkatuDay[0]->lineEdit()) {
            cmbIkkatuDay[1]->setFocus();
        } else {
            mskIkkatuShukkin->setFocus();
            mskIkkatuShukkin->selectAll();
        }
        return true;
    }
    return false;
}

namespace Timesheet {
void registerScreens()
{
    Screens::add(QStringLiteral("勤務表"), [] { return new KinmuHyo; });
}
} // namespace Timesheet
