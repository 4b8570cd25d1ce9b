#include "timesheet/gui/kinmuhyo.h"
#include <algorithm>
#include "core/gui/aboutdialog.h"
#include "core/gui/combos.h"
#include "core/gui/commandbar.h"
#include "core/gui/enterchain.h"
#include "core/gui/fields.h"
#include "core/gui/handover.h"
#include "core/gui/hardcopy.h"
#include "core/gui/help.h"
#include "core/gui/inputfilter.h"
#include "core/gui/listgrid.h"
#include "core/gui/loginscreen.h"
#include "core/gui/masterlist.h"
#include "core/gui/passworddialog.h"
#include "core/gui/screens.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "rules/kinmu_session.h"
#include "rules/storage/kinmu_storage.h"
#include "timesheet/kinmuhyo_menus.h"
#include "timesheet/gui/kinmushosai.h"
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
#include <QPointer>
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
    dialog.setEmployeeName(cmbName->currentText());
    openModal(&dialog);
}

void KinmuHyo::MenuKorvaniHelp_Click() { Help::showHelp(); }

void KinmuHyo::MenuVersion_Click()
{
    AboutDialog dialog(this);
    openModal(&dialog);
}

void KinmuHyo::runAction(const QString &name)
{
    if (const auto own = ownItems().value(name)) {
        (this->*own)();
        return;
    }
    const KinmuHyoMenu::Item *row = KinmuHyoMenu::find(name);
    const auto it = registeredActions().constFind(name);
    const bool hasAction = it != registeredActions().constEnd();
    if (!hasAction && !(row && Screens::available(row->target)))
        return;
    // Screens that read the month from the database, or replace the database, open after the
    // month has been stored, and when that fails the user stays on it. The maintenance commands
    // take the user's time settings along. The detailed sheet, the work sheet, the day dialog and
    // the lists that only look units and employees up work on the month in memory.
    static const QStringList storingActions{QStringLiteral("lblName"), QStringLiteral("MenuCompact")};
    const bool stores = row ? row->storesFirst : storingActions.contains(name);
    const bool settings = row ? row->settingsFirst : name == QStringLiteral("MenuCompact");
    if (stores) {
        WaitPointer wait;
        if (!MsubSaveKinmuData())
            return;
        if (settings && !m_logic.MsubSaveJikanSettei())
            MsgBox::resetPointer();
    }
    if (hasAction) {
        const Action action = *it; // the action may replace the registrations
        action(this);
        return;
    }
    openTarget(*row);
}

void KinmuHyo::openTarget(const KinmuHyoMenu::Item &row)
{
    using KinmuHyoMenu::Special;
    QPointer<Screen> t = Screens::create<MonthHandOver>(row.target, [&row](MonthHandOver &h) { KinmuHyoMenu::handOver(row, h); });
    if (!t)
        return;
    if (row.special == Special::KyushutuList || row.special == Special::FurishutuList) {
        if (auto *pick = dynamic_cast<WorkdayPickHandOver *>(t.data()))
            pick->selection = false; // list mode
        if (auto *own = dynamic_cast<TimesheetHandOver *>(t.data()))
            own->timesheet = &m_logic;
    }
    if (row.modal) {
        // The history and the paid-leave list know no caller.
        Screens::runModal(t, row.callGamen ? this : nullptr);
        if (t && t->kind() == Screen::Kind::Dialog)
            t->deleteLater();
        return;
    }
    openChild(t);
    // The employee list opens on the timesheet's employee, his row selected.
    if (auto *list = qobject_cast<MasterList *>(t.data()); list && row.special == Special::ShainPosition) {
        const int r = GstrTargetShainBng.trimmed().isEmpty() ? -1 : list->grid()->rowOf(GstrTargetShainBng);
        if (r >= 0)
            list->selectRow(r);
    }
}

void KinmuHyo::MenuSchedule_Click() { runAction(QStringLiteral("MenuSchedule")); }

bool KinmuHyo::scheduleListOffered() const
{
    const QAction *a = findChild<QAction *>(QStringLiteral("MenuSchedule"));
    return a && a->isEnabled();
}

void KinmuHyo::openScheduleListLater()
{
    if (QAction *a = findChild<QAction *>(QStringLiteral("MenuSchedule")))
        QMetaObject::invokeMethod(a, &QAction::trigger, Qt::QueuedConnection);
}

KinmuHyo::KinmuHyo() : MonthSheet(QStringLiteral("勤務表")), m_logic(kinmuHyoDocument())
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

    connect(attachOrganisation(), &OrganisationFilter::chosen, this, &KinmuHyo::unitChosen);
    connectEnter();
    // A changed rule (a work pattern stored) has recomputed the shown month: show it again.
    connect(&KinmuSessionNotice::instance(), &KinmuSessionNotice::monthRecomputed, this, [this] {
        if (!isUnloading())
            MsubSetKinmuData(GstrTargetNengetsudo);
    });
    connect(&KinmuSessionNotice::instance(), &KinmuSessionNotice::monthStoredElsewhere, this,
            [this](const QString &nengetsudo) { MsubChangeNenGetudo(nengetsudo); });
    connect(&KinmuSessionNotice::instance(), &KinmuSessionNotice::storeRequested, this, [this](bool *stored) {
        if (!isUnloading() && !MsubSaveKinmuData())
            *stored = false;
    });
    // A renamed holiday pattern: the month is read again under the code that now exists.
    connect(&KinmuSessionNotice::instance(), &KinmuSessionNotice::holidayPatternRenamed, this,
            [this](const QString &from, const QString &to) {
                if (OrganisationFilter *f = organisation())
                    std::replace(f->kyujitsuPtnCd.begin(), f->kyujitsuPtnCd.end(), from, to);
                if (m_logic.shain.kyujitsuPtnCd == from)
                    m_logic.shain.kyujitsuPtnCd = to;
            });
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
    QHBoxLayout *range = buildDayRange(fra, cmbIkkatuDay, QStringLiteral("lblIkkatuDay"), true, m_ikkatuDay);
    range->addStretch(1);
    g->addLayout(range, 0, 1, 1, 3);

    const auto bulk = [this, fra, g](QLineEdit *&box, SpinBar *&bar, const char *name, const char *barName,
                                      const char *lname, const char *caption, int row) {
        auto *l = new QLabel(QString::fromUtf8(caption), fra);
        l->setObjectName(QString::fromUtf8(lname));
        auto *field = new TimeField(fra);
        field->setObjectName(QString::fromUtf8(name));
        field->setFixedWidth(50);
        field->setCompleteWhenLeft(false);
        box = field;
        bar = new SpinBar(fra);
        bar->setObjectName(QString::fromUtf8(barName));
        // An empty box first gets its own text, that is the user's bulk time.
        field->attachSpin(bar, [field] { return field->time(); });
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
    CommandBar *bar = buildCommandBar(this, [this] { cmdExcel_Click(); });
    QPushButton *const print = printCommand();
    // The two sheets open also while their buttons are disabled.
    cmdSagyo = bar->insert(
        print, QStringLiteral("cmdSagyo"), QStringLiteral("作業表"), {Qt::Key_F8},
        [this] { runAction(QStringLiteral("cmdSagyo")); }, CommandBar::Acts::Always);
    cmdKinmuShosai = bar->insert(
        print, QStringLiteral("cmdKinmuShosai"), QStringLiteral("勤務表詳細"), {Qt::Key_F9},
        [this] { cmdKinmuShosai_Click(); }, CommandBar::Acts::Always);
    bar->setMinimumButtonWidth(96);
    return bar;
}

void KinmuHyo::beforeFirstShow()
{
    WaitPointer wait;
    for (QLabel *l : {lblJigyosho, lblBumon, lblBuka, lblName})
        setUnitLabel(l, false, QString());
    GstrTargetJigyoshoCd = GstrTargetBumonCd = GstrTargetBukaCd = QStringLiteral("　");
    {
        const QSignalBlocker block(cmbTimeInterval);
        cmbTimeInterval->setEditText(QString::number(GintJikanKankaku));
    }
    Input::setFieldText(mskIkkatuShukkin, GstrIkkatsuShukkin.isEmpty() ? Input::kNoTime : GstrIkkatsuShukkin);
    Input::setFieldText(mskIkkatuTaikin, GstrIkkatsuTaikin.isEmpty() ? Input::kNoTime : GstrIkkatsuTaikin);
    m_logic.rememberJikanSettei();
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
    lockOrganisation();

    // Selecting the month loads it (and the employee's units and the employee with it).
    monthRow().show(GstrTargetNengetsudo);
    MsubChangeNenGetudo(GstrTargetNengetsudo);
}

void KinmuHyo::afterShow()
{
    if (GintSelDayIdx < 0 || GintSelDayIdx > 30)
        return;
    focusBox(GintSelDayIdx, GintSelFocusKind > 1 ? KinmuHyoLogic::Taikin : KinmuHyoLogic::Shukkin);
}

bool KinmuHyo::confirmUnload()
{
    // The user has seen the store fail; trying it again on every close would keep him on the
    // sheet for good. He keeps the edits on screen for a retry or gives them up. When the
    // program ends from elsewhere no answer could keep the sheet, so the store is tried once more.
    if (m_storeFailed && !GblnSystemEnd)
        return askToLeaveUnstoredMonth();
    WaitPointer wait;
    return MsubSaveKinmuData();
}

void KinmuHyo::unload()
{
    if (!m_logic.MsubSaveJikanSettei())
        MsgBox::resetPointer();
    m_logic.releaseLock();
    GintSelFocusKind = 0;
    if (GintKojinSansho == 0) {
        // The sheet is the user's main screen: closing it ends the program, unless he logs in again.
        if (MblnReLogin)
            (new LoginScreen)->show();
        else if (!GblnSystemEnd)
            Screens::exitProgram();
    }
}

// The detailed sheet has handed its month back, or had the timesheet's month read again: the
// month is shown anew, with the rights and the row of the month.
void KinmuHyo::childClosed(Screen *closed)
{
    if (closed && closed->screenName() == KinmuShosaiLogic::kGamen) {
        MsubSetKinmuData(GstrTargetNengetsudo);
        afterShow();
        return;
    }
    // The timesheet list may have approved the month and, in doing so, taken over its
    // exclusive-use row: the month is read again and its row taken anew.
    if (closed && closed->screenName() == QStringLiteral("勤務表一覧") && !m_logic.shain.shainBng.isEmpty()) {
        m_logic.forgetLock();
        m_logic.loadShownMonth();
        MsubSetKinmuData(GstrTargetNengetsudo);
        afterShow();
        return;
    }
    refreshRows();
}

// The detailed sheet works on the month in memory: nothing is stored before it opens.
void KinmuHyo::cmdKinmuShosai_Click()
{
    WaitPointer wait;
    auto *sheet = new KinmuShosai;
    sheet->timesheet = &m_logic;
    openChild(sheet);
}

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
        if (!isMenu) {
            const KinmuHyoMenu::Item *row = KinmuHyoMenu::find(n);
            enabled = enabled && (registeredActions().contains(n) || ownItems().contains(n)
                                  || (row && Screens::available(row->target)));
        }
        a->setEnabled(enabled);
    }
    cmdIkkatuSet->setEnabled(e && u);
    for (QPushButton *b : {excelCommand(), cmdKinmuShosai})
        b->setEnabled(e);
    // The work sheet is its own screen: until it is there its button has nothing to open.
    cmdSagyo->setEnabled(e && registeredActions().contains(QStringLiteral("cmdSagyo")));
}

void KinmuHyo::cmbTimeInterval_Change()
{
    GintJikanKankaku = KinmuHyoLogic::parseJikanKankaku(cmbTimeInterval->currentText(), GintJikanKankaku);
}

void KinmuHyo::cmdIkkatuSet_Click()
{
    if (!cmdIkkatuSet->isEnabled())
        return;
    const auto c = KinmuHyoLogic::checkRange(cmbIkkatuDay[0]->currentText(), cmbIkkatuDay[1]->currentText());
    if (!c.ok) {
        MsgBox::show(c.message, c.title, MsgBox::Warning, MsgBox::Ok);
        QComboBox *box = cmbIkkatuDay[c.focus == 1 ? 1 : 0];
        box->setFocus();
        box->lineEdit()->selectAll();
        return;
    }
    {
        WaitPointer wait;
        m_logic.ikkatsuSet(c.from, c.to);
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
    if (t != QEvent::FocusIn && t != QEvent::FocusOut)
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
        } else {
            timeLeft(i, box);
        }
        return false;
    }
    if (t == QEvent::FocusOut && (watched == mskIkkatuShukkin || watched == mskIkkatuTaikin))
        ikkatsuLeft(watched == mskIkkatuShukkin);
    return false;
}

// Enter: from a clock-in to its clock-out, from a clock-out (completed) to the next editable
// day's clock-in or to 閉じる; through the bulk range and times to 設定.
void KinmuHyo::connectEnter()
{
    auto *chain = new EnterChain(this);
    for (int i = 0; i <= 30; ++i) {
        const Row &r = m_rows[static_cast<size_t>(i)];
        chain->add(r.in, EnterChain::Next([this, i]() -> QWidget * {
            QLineEdit *out = m_rows[static_cast<size_t>(i)].out;
            return out->isEnabled() && out->isVisibleTo(this) ? out : nullptr;
        }));
        chain->add(r.out, EnterChain::Next([this, i] { return nextAfterTaikin(i); }), [this, i] {
            timeLeft(i, KinmuHyoLogic::Taikin);
            return true;
        });
    }
    chain->chain({cmbIkkatuDay[0], cmbIkkatuDay[1], mskIkkatuShukkin}, nullptr);
    chain->add(mskIkkatuShukkin, mskIkkatuTaikin, [this] {
        ikkatsuLeft(true);
        return true;
    });
    chain->add(mskIkkatuTaikin, cmdIkkatuSet, [this] {
        ikkatsuLeft(false);
        return true;
    });
}

QWidget *KinmuHyo::nextAfterTaikin(int i)
{
    for (int j = i + 1; j <= 30; ++j) {
        if (m_logic.document().day(j).isSpare())
            break;
        QLineEdit *in = m_rows[static_cast<size_t>(j)].in;
        if (in->isEnabled())
            return in->isVisibleTo(this) ? in : nullptr;
    }
    return closeCommand();
}

namespace Timesheet {
void registerScreens()
{
    Screens::add(QStringLiteral("勤務表"), [] { return new KinmuHyo; });
    Screens::add(KinmuShosaiLogic::kGamen, [] { return new KinmuShosai; });
}
} // namespace Timesheet
