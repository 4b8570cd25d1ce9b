/*
 * Builds the form of the work-pattern editor and wires its behaviour. The constructor calls one
 * builder per group; these create the fields through a few shared factories, which also register
 * them in m_fields and connect their handlers. Handlers write a choice or an hour value straight
 * into m_in, while changed times go through recalc(). The builders also sort widgets into the
 * lists that applyOptions() shows or hides together. The Enter order is set up last, because it
 * refers to fields of all the groups.
 */
#include "core/gui/enterchain.h"
#include "core/gui/fields.h"
#include "core/gui/inputfilter.h"
#include "core/gui/layout.h"
#include "core/gui/spinbar.h"
#include "core/period.h"
#include "core/session.h"
#include "rules/gui/kinmutaikeijoho.h"
#include "rules/kinmu_tables.h"
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

// The controls of the work-pattern editor, named as the tests and the rest of the program know
// them, and what each field does on a change, on Enter and when it is left.

namespace {

using Layout::caption;
using Layout::named;

QGroupBox *frame(QWidget *parent, const char *name, const char *title)
{
    return named(new QGroupBox(QString::fromUtf8(title), parent), QString::fromUtf8(name));
}

// A time field and its spin bar (the parent's vsb… of the field's name after its prefix) side by
// side.
QWidget *withSpin(QWidget *field, QWidget *parent)
{
    // The bar is found by name: for mskShukkin, "vsb" plus "Shukkin" gives vsbShukkin. It is used
    // without a test, so the field must already have been made by timeField() or hoursField() with
    // this same parent. The returned wrapper is what goes into the visibility lists, so field and
    // bar disappear together.
    SpinBar *bar = parent->findChild<SpinBar *>(QStringLiteral("vsb") + field->objectName().mid(3));
    auto *w = new QWidget(parent);
    auto *h = Layout::marginless<QHBoxLayout>(w);
    h->setSpacing(0);
    field->setParent(w);
    bar->setParent(w);
    h->addWidget(field);
    h->addWidget(bar);
    return w;
}

} // namespace

KinmuTaikeiJoho::KinmuTaikeiJoho() : RecordEditor(kGamen)
{
    auto *lblTitle = named(new QLabel(kGamen, this), QStringLiteral("lblTitle"));
    QFont f = lblTitle->font();
    f.setPointSizeF(f.pointSizeF() * 1.3);
    f.setBold(true);
    lblTitle->setFont(f);
    body()->addWidget(lblTitle);
    body()->addWidget(buildHead());
    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    // The order matters: buildKihon() assigns m_halfDay and buildUnits() appends to it, so
    // swapping them would drop the appended widgets from the list.
    left->addWidget(buildKihon());
    left->addWidget(buildGendo());
    left->addWidget(buildUnits());
    left->addStretch(1);
    columns->addLayout(left);
    columns->addWidget(buildKyukei(), 1);
    body()->addLayout(columns);
    addBetumei(txtKinmuTaikeiCd);
    // Needs all the fields to exist, as the chain receives the pointers as they are at this
    // moment.
    connectEnter();
}

QWidget *KinmuTaikeiJoho::buildHead()
{
    auto *w = new QWidget(this);
    auto *g = Layout::marginless<QGridLayout>(w);
    txtKinmuTaikeiCd = named(new CodeField(10, KeyKind::Code, w), QStringLiteral("txtKinmuTaikeiCd"));
    txtKinmuTaikeiCd->setFixedWidth(100);
    txtKinmuTaikeiNm = named(new TextField(40, Input::ImeMode::Hiragana, w), QStringLiteral("txtKinmuTaikeiNm"));
    Input::setFieldName(txtKinmuTaikeiNm, QStringLiteral("勤務体系名称"));
    g->addWidget(caption(w, QStringLiteral(" 勤務体系コード")), 0, 0);
    g->addWidget(txtKinmuTaikeiCd, 0, 1);
    g->addWidget(caption(w, QStringLiteral(" 勤務体系名称")), 0, 2);
    g->addWidget(txtKinmuTaikeiNm, 0, 3, 1, 3);
    m_fields << txtKinmuTaikeiCd << txtKinmuTaikeiNm;

    auto *fraKinmuSbt = named(new QGroupBox(w), QStringLiteral("fraKinmuSbt"));
    // The kind goes into m_in before applyOptions(), which reads it there. recalc() follows
    // because the kind also goes into the calculation of the scheduled minutes.
    options(fraKinmuSbt, "optKinmuSbt", {"時間帯", "フレックス", "時間数"}, optKinmuSbt.data(), [this](int i) {
        m_in.勤務種別 = i;
        // 時間帯 always computes lateness.
        if (i == 0) {
            // setChecked() does not emit clicked(), so the handler of optTisouCalc does not run
            // and m_in has to be set here too. Coming from kind 1 with しない, this brings the limits
            // back and leaves the core times hidden.
            optTisouCalc[0]->setChecked(true);
            m_in.遅早計算 = 0;
        }
        applyOptions();
        recalc();
    });
    auto *fraShukkinKbn = named(new QGroupBox(w), QStringLiteral("fraShukkinKbn"));
    // The day kind changes which fields are shown; unlike the other two option groups, this one
    // does not recompute the scheduled minutes.
    options(fraShukkinKbn, "optShukkinKbn", {"平日", "休日"}, optShukkinKbn.data(), [this](int i) {
        m_in.出勤区分 = i;
        applyOptions();
    });
    g->addWidget(caption(w, QStringLiteral(" 勤務種別")), 1, 0);
    g->addWidget(fraKinmuSbt, 1, 1, 1, 2);
    g->addWidget(caption(w, QStringLiteral(" 出勤区分")), 1, 3);
    g->addWidget(fraShukkinKbn, 1, 4);
    g->setColumnStretch(5, 1);
    return w;
}

// The position of a caption is both the button's index and the value stored in the record, so
// reordering captions changes the meaning of saved data. The array behind buttons must have room
// for as many entries as there are captions. Each button keeps its own copy of the handler and of
// its index.
void KinmuTaikeiJoho::options(QGroupBox *frame, const char *base, std::initializer_list<const char *> captions,
                              QRadioButton **buttons, std::function<void(int)> clicked)
{
    auto *h = new QHBoxLayout(frame);
    h->setContentsMargins(6, 2, 6, 2);
    auto *group = new QButtonGroup(this);
    int i = 0;
    for (const char *c : captions) {
        auto *o = named(new QRadioButton(QString::fromUtf8(c), frame), arrayName(QString::fromUtf8(base), i));
        group->addButton(o, i);
        h->addWidget(o);
        buttons[i] = o;
        m_fields << o;
        // clicked() and not toggled(): showInput() checks buttons from code, and that must not
        // count as a user's choice.
        connect(o, &QRadioButton::clicked, this, [clicked, i] { clicked(i); });
        ++i;
    }
}

// The member pointer names the time of a loaded pattern from which the spin starts; it is separate
// from the value being edited in m_in.
TimeField *KinmuTaikeiJoho::timeField(const QString &name, QWidget *parent, KinmuJikoku KinmuTaikei::*loaded)
{
    auto *t = named(new TimeField(parent), name);
    t->setFixedWidth(52);
    auto *bar = named(new SpinBar(parent), QStringLiteral("vsb") + name.mid(3));
    // The pattern is looked up when the bar asks for it, not when the form is built, so it follows
    // the record shown and a reloaded table. With no pattern loaded the start is "no time".
    t->attachSpin(bar, [this, loaded] {
        const KinmuTaikei *p = spinPattern();
        return p ? (p->*loaded).text : Input::kNoTime;
    });
    m_fields << t << bar;
    return t;
}

// The member pointer tells which optional minutes of m_in the field edits. Such a field stores its
// value itself on each change, since collect() does not read it.
QLineEdit *KinmuTaikeiJoho::hoursField(const QString &name, QWidget *parent, std::optional<int> KinmuTaikeiInput::*minutes)
{
    auto *e = named(new QLineEdit(parent), name);
    e->setMaxLength(5);
    e->setFixedWidth(52);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Input::installKeyFilter(e, KeyKind::Decimal);
    Input::setImeMode(e, Input::ImeMode::Disabled);
    auto *bar = named(new SpinBar(parent), QStringLiteral("vsb") + name.mid(3));
    // The bar's counter must outlive this method, so the connected lambda shares ownership of it.
    // Each hours field has its own.
    auto spin = std::make_shared<int>(0);
    connect(bar, &SpinBar::valueChanged, this, [e, spin](int v) { GsubSpinHour(*spin, v, e); });
    // What the user types or steps is the value; what the program writes keeps its minutes.
    connect(e, &QLineEdit::textChanged, this, [this, minutes](const QString &text) {
        if (m_filling)
            return;
        // An empty field means "no value" and is kept apart from zero: clearing the text stores
        // nullopt, whereas typing 0 stores a converted number.
        m_in.*minutes = text.trimmed().isEmpty() ? std::nullopt : std::optional<int>(GfnclngHourToMin(text));
    });
    connect(e, &QLineEdit::editingFinished, this, [e] {
        const QString text = e->text().trimmed();
        bool number = false;
        // Commas are dropped before parsing, so "1,5" is read as 15. Empty or unreadable text
        // stays as typed. When formatting changes the text, the handler above runs again and the
        // minutes follow the formatted text.
        const double v = QString(text).remove(u',').toDouble(&number);
        if (!text.isEmpty() && number)
            e->setText(Input::formatNumber(v, GstrTimeFormat));
    });
    m_fields << e << bar;
    return e;
}

QComboBox *KinmuTaikeiJoho::unitCombo(const QString &name, QWidget *parent)
{
    auto *c = named(new QComboBox(parent), name);
    // Each unit divides an hour evenly, for example 12 into five parts. The items are formatted by
    // GfncstrSpace2() because setUnit() searches for exactly that text; changing one side alone
    // would leave the combo empty on load.
    for (int m : {1, 5, 10, 12, 15, 20, 30, 60})
        c->addItem(GfncstrSpace2(m));
    m_fields << c;
    return c;
}

QComboBox *KinmuTaikeiJoho::limitCombo(const QString &name, QWidget *parent)
{
    auto *c = named(new QComboBox(parent), name);
    c->setEditable(true);
    // Typed limits are accepted but must not become new entries of the list.
    c->setInsertPolicy(QComboBox::NoInsert);
    for (int m : {0, 1, 5, 10, 15, 20, 30, 60})
        c->addItem(QString::number(m));
    c->setFixedWidth(64);
    Input::installKeyFilter(c, KeyKind::Numeric);
    Input::setImeMode(c, Input::ImeMode::Disabled);
    connect(c->lineEdit(), &QLineEdit::editingFinished, this, [c] {
        // Runs when the field is left or Enter is pressed, so a half-typed number is not touched.
        // The comparison is between texts: should limitValue() read "05" as 5, the field is
        // rewritten as "5". collect() later takes over the text as it stands.
        const QString n = QString::number(KinmuTaikeiEdit::limitValue(c->currentText()));
        if (n != c->currentText())
            c->setCurrentText(n);
    });
    m_fields << c;
    return c;
}

QWidget *KinmuTaikeiJoho::buildKihon()
{
    auto *fra = frame(this, "fraKihonSettei", " 時間基本設定");
    auto *g = new QGridLayout(fra);
    g->setContentsMargins(6, 4, 6, 4);
    const auto pair = [fra](TimeField *t) { return withSpin(t, fra); };

    lblShuttaikin = caption(fra, QStringLiteral(" 所定出退勤時刻"), QStringLiteral("lblShuttaikin"));
    mskShukkin = timeField(QStringLiteral("mskShukkin"), fra, &KinmuTaikei::所定出勤時刻);
    mskTaikin = timeField(QStringLiteral("mskTaikin"), fra, &KinmuTaikei::所定退勤時刻);
    auto *from0 = caption(fra, QStringLiteral("～"), QStringLiteral("lblFromTo_0"));
    g->addWidget(lblShuttaikin, 0, 0);
    g->addWidget(pair(mskShukkin), 0, 1);
    g->addWidget(from0, 0, 2);
    QWidget *taikin = pair(mskTaikin);
    g->addWidget(taikin, 0, 3);

    auto *lblCoreTime = caption(fra, QStringLiteral(" コアタイム"), QStringLiteral("lblCoreTime"));
    mskCoreStart = timeField(QStringLiteral("mskCoreStart"), fra, &KinmuTaikei::コアタイム開始時刻);
    mskCoreEnd = timeField(QStringLiteral("mskCoreEnd"), fra, &KinmuTaikei::コアタイム終了時刻);
    auto *from1 = caption(fra, QStringLiteral("～"), QStringLiteral("lblFromTo_1"));
    QWidget *coreStart = pair(mskCoreStart), *coreEnd = pair(mskCoreEnd);
    g->addWidget(lblCoreTime, 1, 0);
    g->addWidget(coreStart, 1, 1);
    g->addWidget(from1, 1, 2);
    g->addWidget(coreEnd, 1, 3);
    // Shown together for kind 1 with lateness computed. The wrappers are listed, not the time
    // fields, because hiding a field alone would leave its spin bar standing.
    m_core = {lblCoreTime, coreStart, from1, coreEnd};

    mskSinyaStart = timeField(QStringLiteral("mskSinyaStart"), fra, &KinmuTaikei::深夜開始時刻);
    mskSinyaEnd = timeField(QStringLiteral("mskSinyaEnd"), fra, &KinmuTaikei::深夜終了時刻);
    g->addWidget(caption(fra, QStringLiteral(" 深夜時間")), 2, 0);
    g->addWidget(pair(mskSinyaStart), 2, 1);
    g->addWidget(caption(fra, QStringLiteral("～")), 2, 2);
    g->addWidget(pair(mskSinyaEnd), 2, 3);

    mskHigawari = timeField(QStringLiteral("mskHigawari"), fra, &KinmuTaikei::日替時刻);
    g->addWidget(caption(fra, QStringLiteral(" 日替時刻")), 3, 0);
    g->addWidget(pair(mskHigawari), 3, 1);

    auto *lblTtlShoteiTime = caption(fra, QStringLiteral(" 所定勤務時間"), QStringLiteral("lblTtlShoteiTime"));
    lblShoteiTime = caption(fra, QString(), QStringLiteral("lblShoteiTime"));
    lblShoteiTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblShoteiTime->setFrameShape(QFrame::Panel);
    lblShoteiTime->setFrameShadow(QFrame::Sunken);
    lblShoteiTime->setFixedWidth(52);
    g->addWidget(lblTtlShoteiTime, 4, 0);
    g->addWidget(lblShoteiTime, 4, 1);
    // The clock-in and its label stay out of this list: a pattern by hours only still has a start
    // time, and applyOptions() merely changes the label's wording for it. The 「～」 belongs to the
    // clock-out and goes with it.
    m_taikin = {from0, taikin, lblTtlShoteiTime, lblShoteiTime};

    auto *lblYuukyuGozen = caption(fra, QStringLiteral(" 午前半有休時間"), QStringLiteral("lblYuukyuGozen"));
    auto *lblYuukyuGogo = caption(fra, QStringLiteral(" 午後半有休時間"), QStringLiteral("lblYuukyuGogo"));
    txtYuukyuGozen = hoursField(QStringLiteral("txtYuukyuGozen"), fra, &KinmuTaikeiInput::午前半有休時間);
    txtYuukyuGogo = hoursField(QStringLiteral("txtYuukyuGogo"), fra, &KinmuTaikeiInput::午後半有休時間);
    QWidget *gozen = withSpin(txtYuukyuGozen, fra);
    QWidget *gogo = withSpin(txtYuukyuGogo, fra);
    g->addWidget(lblYuukyuGozen, 5, 0);
    g->addWidget(gozen, 5, 1);
    g->addWidget(lblYuukyuGogo, 6, 0);
    g->addWidget(gogo, 6, 1);
    // This assignment replaces the whole list, so anything appended earlier would be lost;
    // buildUnits() adds its three widgets afterwards.
    m_halfDay = {lblYuukyuGozen, gozen, lblYuukyuGogo, gogo};

    auto *lblZangyoStart = caption(fra, QStringLiteral(" 残業開始時間"), QStringLiteral("lblZangyoStart"));
    txtZangyoStart = hoursField(QStringLiteral("txtZangyoStart"), fra, &KinmuTaikeiInput::残業開始時間);
    QWidget *zangyo = withSpin(txtZangyoStart, fra);
    auto *lblTimeOver = caption(fra, QStringLiteral("時間以上"), QStringLiteral("lblTimeOver"));
    g->addWidget(lblZangyoStart, 7, 0);
    g->addWidget(zangyo, 7, 1);
    g->addWidget(lblTimeOver, 7, 2, 1, 2);
    // Shown for kind 2 on a working day (出勤区分 0), the same condition under which the Enter chain
    // leads here.
    m_zangyo = {lblZangyoStart, zangyo, lblTimeOver};
    g->setColumnStretch(4, 1);

    // The six times the scheduled minutes follow; the others only enable 更新.
    for (TimeField *t : {mskShukkin, mskTaikin})
        connect(t, &QLineEdit::textChanged, this, &KinmuTaikeiJoho::recalc);
    return fra;
}

QWidget *KinmuTaikeiJoho::buildGendo()
{
    auto *fra = frame(this, "fraGendoYuuyo", " 限度・猶予時間");
    auto *g = new QGridLayout(fra);
    g->setContentsMargins(6, 4, 6, 4);
    // Each row carries the address of a member pointer, so the loop can store the new combo in the
    // right member. The label numbers run from 3 to 5 because buildUnits() uses lblFun_0 to
    // lblFun_2.
    const struct
    {
        const char *label, *name, *caption;
        int fun;
        QComboBox **combo;
    } rows[3] = {{"lblTikokuLimit", "cmbTikokuLimit", " 遅刻限度", 3, &cmbTikokuLimit},
                 {"lblTikokuYuuyo", "cmbTikokuYuuyo", " 遅刻猶予", 4, &cmbTikokuYuuyo},
                 {"lblSoutaiLimit", "cmbSoutaiLimit", " 早退限度", 5, &cmbSoutaiLimit}};
    for (int r = 0; r < 3; ++r) {
        auto *l = caption(fra, QString::fromUtf8(rows[r].caption), QString::fromUtf8(rows[r].label));
        *rows[r].combo = limitCombo(QString::fromUtf8(rows[r].name), fra);
        auto *fun = caption(fra, QStringLiteral("分"), arrayName(QStringLiteral("lblFun"), rows[r].fun));
        g->addWidget(l, r, 0);
        g->addWidget(*rows[r].combo, r, 1);
        g->addWidget(fun, r, 2);
        // The frame of the する/しない buttons is left out on purpose of this list: hiding it with the
        // limits would take away the way to switch them on again.
        m_limits << l << *rows[r].combo << fun;
    }
    auto *fraTisouCalc = frame(fra, "fraTisouCalc", " 遅早計算");
    // Choosing しない hides the limits and, for kind 1, the core times. The scheduled minutes are
    // computed again, since m_in goes into that calculation as a whole.
    options(fraTisouCalc, "optTisouCalc", {"する", "しない"}, optTisouCalc.data(), [this](int i) {
        m_in.遅早計算 = i;
        applyOptions();
        recalc();
    });
    g->addWidget(fraTisouCalc, 0, 3, 3, 1);
    g->setColumnStretch(4, 1);
    return fra;
}

QWidget *KinmuTaikeiJoho::buildUnits()
{
    auto *fra = frame(this, "fraCalcUnit", " 時間計算単位");
    auto *g = new QGridLayout(fra);
    g->setContentsMargins(6, 4, 6, 4);
    auto *lblTuujyoUnit = caption(fra, QStringLiteral(" 通常勤務"), QStringLiteral("lblTuujyoUnit"));
    cmbTuujyoUnit = unitCombo(QStringLiteral("cmbTuujyoUnit"), fra);
    auto *fun0 = caption(fra, QStringLiteral("分"), QStringLiteral("lblFun_0"));
    g->addWidget(lblTuujyoUnit, 0, 0);
    g->addWidget(cmbTuujyoUnit, 0, 1);
    g->addWidget(fun0, 0, 2);
    // The unit for normal work follows the half-day fields: on a rest day (出勤区分 1) both are
    // hidden. The hidden combo keeps its selection, which collect() still reads.
    m_halfDay << lblTuujyoUnit << cmbTuujyoUnit << fun0;
    cmbZangyoUnit = unitCombo(QStringLiteral("cmbZangyoUnit"), fra);
    g->addWidget(caption(fra, QStringLiteral(" 普通残業")), 0, 3);
    g->addWidget(cmbZangyoUnit, 0, 4);
    g->addWidget(caption(fra, QStringLiteral("分"), QStringLiteral("lblFun_1")), 0, 5);
    cmbSinyaUnit = unitCombo(QStringLiteral("cmbSinyaUnit"), fra);
    g->addWidget(caption(fra, QStringLiteral(" 深夜残業")), 0, 6);
    g->addWidget(cmbSinyaUnit, 0, 7);
    g->addWidget(caption(fra, QStringLiteral("分"), QStringLiteral("lblFun_2")), 0, 8);
    g->setColumnStretch(9, 1);
    return fra;
}

QWidget *KinmuTaikeiJoho::buildKyukei()
{
    auto *fra = frame(this, "fraKinmuGai", " 休憩時間");
    auto *g = new QGridLayout(fra);
    g->setContentsMargins(6, 4, 6, 4);
    mskLunchStart = timeField(QStringLiteral("mskLunchStart"), fra, &KinmuTaikei::昼休憩開始時刻);
    mskLunchEnd = timeField(QStringLiteral("mskLunchEnd"), fra, &KinmuTaikei::昼休憩終了時刻);
    g->addWidget(caption(fra, QStringLiteral(" 昼休憩")), 0, 0);
    g->addWidget(withSpin(mskLunchStart, fra), 0, 1);
    g->addWidget(caption(fra, QStringLiteral("～")), 0, 2);
    g->addWidget(withSpin(mskLunchEnd, fra), 0, 3);
    // From here on, nothing in this method may write to a connected time: recalc() collects all
    // eight breaks, and their fields do not exist yet.
    for (TimeField *t : {mskLunchStart, mskLunchEnd})
        connect(t, &QLineEdit::textChanged, this, &KinmuTaikeiJoho::recalc);
    for (int i = 0; i < 8; ++i) {
        const size_t k = size_t(i);
        txtKyukeiName[k] = named(new TextField(20, Input::ImeMode::Hiragana, fra), arrayName(QStringLiteral("txtKyukeiName"), i));
        Input::setFieldName(txtKyukeiName[k], QStringLiteral("休憩名称"));
        m_fields << txtKyukeiName[k];
        // Breaks start their spins at the pattern's clock-in.
        mskKyukeiStart[k] = timeField(arrayName(QStringLiteral("mskKyukeiStart"), i), fra, &KinmuTaikei::所定出勤時刻);
        mskKyukeiEnd[k] = timeField(arrayName(QStringLiteral("mskKyukeiEnd"), i), fra, &KinmuTaikei::所定出勤時刻);
        // Row 0 holds the lunch, so break 0 stands in row 1 and break 7 in row 8; the stretch
        // below therefore goes to the empty row 9.
        g->addWidget(txtKyukeiName[k], i + 1, 0);
        g->addWidget(withSpin(mskKyukeiStart[k], fra), i + 1, 1);
        g->addWidget(caption(fra, QStringLiteral("～")), i + 1, 2);
        g->addWidget(withSpin(mskKyukeiEnd[k], fra), i + 1, 3);
        connect(mskKyukeiStart[k], &QLineEdit::textChanged, this, &KinmuTaikeiJoho::recalc);
        connect(mskKyukeiEnd[k], &QLineEdit::textChanged, this, &KinmuTaikeiJoho::recalc);
    }
    g->setRowStretch(9, 1);
    return fra;
}

// Sets where Enter leads from each field. A target is either fixed or a function, used where the
// next field depends on the options. Those functions must agree with applyOptions(), or Enter
// would lead to a hidden field. The option buttons are passed over: the name goes straight to the
// clock-in.
void KinmuTaikeiJoho::connectEnter()
{
    auto *chain = new EnterChain(this);
    chain->add(txtKinmuTaikeiCd, txtKinmuTaikeiNm);
    chain->add(txtKinmuTaikeiNm, mskShukkin);
    // By hours only there is no clock-out to enter. A working day then continues at the overtime
    // start, a rest day at the start of the night hours, because the overtime start is hidden
    // there.
    chain->add(mskShukkin, [this]() -> QWidget * {
        if (!m_in.byHoursOnly())
            return mskTaikin;
        return optShukkinKbn[0]->isChecked() ? txtZangyoStart : static_cast<QWidget *>(mskSinyaStart);
    });
    // Reached when the clock-out is shown. Kind 1 with する goes through the core times and with しない
    // skips them; kind 2 visits the overtime start on a working day. The cast gives both branches
    // of the conditional one pointer type.
    chain->add(mskTaikin, [this]() -> QWidget * {
        switch (m_in.勤務種別) {
        case 0: return mskSinyaStart;
        case 1: return optTisouCalc[0]->isChecked() ? mskCoreStart : mskSinyaStart;
        default: return optShukkinKbn[0]->isChecked() ? txtZangyoStart : static_cast<QWidget *>(mskSinyaStart);
        }
    });
    chain->add(txtZangyoStart, mskSinyaStart);
    chain->add(mskCoreStart, mskCoreEnd);
    chain->add(mskCoreEnd, mskSinyaStart);
    chain->add(mskSinyaStart, mskSinyaEnd);
    chain->add(mskSinyaEnd, mskHigawari);
    // On a rest day the half-day hours and the normal unit are hidden, so Enter jumps over all
    // three to the overtime unit.
    chain->add(mskHigawari, [this]() -> QWidget * {
        return m_in.出勤区分 == 1 ? static_cast<QWidget *>(cmbZangyoUnit) : txtYuukyuGozen;
    });
    chain->add(txtYuukyuGozen, txtYuukyuGogo);
    chain->add(txtYuukyuGogo, cmbTuujyoUnit);
    chain->add(cmbTuujyoUnit, cmbZangyoUnit);
    chain->add(cmbZangyoUnit, cmbSinyaUnit);
    // With しない the three limits are hidden and the chain goes on at the lunch.
    chain->add(cmbSinyaUnit, [this]() -> QWidget * {
        return optTisouCalc[0]->isChecked() ? static_cast<QWidget *>(cmbTikokuLimit) : mskLunchStart;
    });
    chain->add(cmbTikokuLimit, cmbTikokuYuuyo);
    chain->add(cmbTikokuYuuyo, cmbSoutaiLimit);
    chain->add(cmbSoutaiLimit, mskLunchStart);
    chain->add(mskLunchStart, mskLunchEnd);
    chain->add(mskLunchEnd, txtKyukeiName[0]);
    for (size_t i = 0; i < 8; ++i) {
        chain->add(txtKyukeiName[i], mskKyukeiStart[i]);
        chain->add(mskKyukeiStart[i], mskKyukeiEnd[i]);
        // Break 0 leads to the name of break 1 and so on; the test on i keeps break 7 from
        // reaching past the array and ends the chain at the close button.
        chain->add(mskKyukeiEnd[i], i < 7 ? static_cast<QWidget *>(txtKyukeiName[i + 1]) : cmdClose);
    }
}
