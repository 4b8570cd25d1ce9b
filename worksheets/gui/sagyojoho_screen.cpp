/*
 * Edits one job record and shows its plan against the actuals of the six months of its half.
 * showJob() and showPlan() copy m_rec into the widgets, while the field handlers and collect()
 * carry input back into it. m_original keeps the job as last loaded or stored, and the locks, the
 * check and the save compare against it. m_filling mutes the guarded handlers while code fills the
 * widgets, so whoever sets it must clear or restore it. The unit combos depend on the half, and
 * each level on the one above, so a job is shown half first, then units, then names. After a save
 * the job list is read again and its rows become the records to step through.
 */
#include "worksheets/gui/sagyojoho_screen.h"
#include "core/cado.h"
#include "core/gui/clicklabel.h"
#include "core/gui/combos.h"
#include "core/gui/commandbar.h"
#include "core/gui/enterchain.h"
#include "core/gui/fields.h"
#include "core/gui/layout.h"
#include "core/gui/monthcombos.h"
#include "core/gui/screens.h"
#include "core/gui/spinbar.h"
#include "core/input.h"
#include "core/msgbox.h"
#include "core/period.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "employees/gui/kakushumasterlist.h"
#include "excel/cellmaps_reports.h"
#include "excel/cexcel.h"
#include "excel/gui/excelshutsuryoku.h"
#include "excel/gui/listreportwriter.h"
#include "excel/reportlogic.h"
#include "worksheets/gui/sagyoichiran_screen.h"
#include "worksheets/gui/valuecell.h"
#include "worksheets/worknotice.h"
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// The name under which lblGetudo_Click() asks whether the work-sheet list is already open.
const QString kSagyoList = QStringLiteral("作業表一覧");

// A local static is built on first use, so the opener can be set during start-up whatever the
// initialisation order of the program's sources. It stays an empty function until then, which
// lblGetudo_Click() tests before calling it.
std::function<void(Screen *, const SagyoListRequest &)> &listOpener()
{
    static std::function<void(Screen *, const SagyoListRequest &)> f;
    return f;
}

QLabel *figure(QWidget *parent, const QString &name) { return valueCell(parent, name, 90, Qt::AlignRight); }

// A style sheet set again re-polishes the label: only a changed colour is set.
void colour(QWidget *w, bool negative, bool total)
{
    // Negative wins over total: a sum below zero is red like a month's figure, any other sum is
    // navy, and a month's figure of zero or more is black.
    const QString sheet = negative ? QStringLiteral("color: rgb(255, 0, 0);")
                          : total  ? QStringLiteral("color: rgb(0, 0, 128);")
                                   : QStringLiteral("color: rgb(0, 0, 0);");
    if (w->styleSheet() != sheet)
        w->setStyleSheet(sheet);
}

QString hours(qint64 m) { return GfncstrMinToHour(m, false); }
QString money(double v) { return Input::formatNumber(v, QStringLiteral("#,##0")); }

void selectCode(QComboBox *c, const QString &code)
{
    // The blocker silences the combo for all receivers, including showPrice(), which does not look
    // at m_filling. A caller that selects a department section this way must refresh the price
    // label itself. A code that is not found leaves the combo without a selection.
    const QSignalBlocker block(c);
    c->setCurrentIndex(GfncintGetComboIndex(c, code));
}

} // namespace

void SagyoJohoScreen::setSagyoListOpener(std::function<void(Screen *, const SagyoListRequest &)> opener)
{
    // One opener is shared by all instances of this screen, and setting it again replaces the
    // former one.
    listOpener() = std::move(opener);
}

SagyoJohoScreen::SagyoJohoScreen(SagyoIchiranScreen *list) : RecordEditor(QStringLiteral("作業情報")), m_list(list)
{
    // The fields come first because the Enter chain set up in buildPlan() takes their pointers.
    buildFields();
    buildPlan();
    cmdExcel = addExcelCommand([this] { ExcelShutsuryoku::openFor(*this); });
    // Stored work can change the actuals shown here. With this screen as the context object the
    // connection ends when it is destroyed, and the test keeps a closing screen from asking about
    // unsaved edits again.
    connect(&WorkNotice::instance(), &WorkNotice::workStored, this, [this] {
        if (!isUnloading())
            MsubSetCurSagyoJoho();
    });
    resize(1000, 720);
}

void SagyoJohoScreen::buildFields()
{
    using Layout::named;
    auto *top = new QHBoxLayout;
    cmbNendo = named(new QComboBox(this), QStringLiteral("cmbNendo"));
    fillMonthCombos(cmbNendo, nullptr);
    cmbKi = named(new QComboBox(this), QStringLiteral("cmbKi"));
    // The position is the stored value: index 0 is 上 and index 1 is 下, and m_rec.期 holds that
    // index as the text "0" or "1".
    cmbKi->addItems({QStringLiteral("上"), QStringLiteral("下")});
    top->addWidget(new QLabel(QStringLiteral(" 年度期"), this));
    top->addWidget(cmbNendo);
    top->addWidget(new QLabel(QStringLiteral("年度"), this));
    top->addWidget(cmbKi);
    top->addWidget(new QLabel(QStringLiteral("期"), this));
    top->addStretch();
    body()->addLayout(top);
    // Connected only after both combos have their items: the first item added moves the index from
    // -1 to 0, and halfChosen() would then run before the unit combos it fills exist.
    connect(cmbNendo, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            halfChosen();
    });
    connect(cmbKi, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            halfChosen();
    });

    cmbJigyosho = named(new QComboBox(this), QStringLiteral("cmbJigyosho"));
    cmbBumon = named(new QComboBox(this), QStringLiteral("cmbBumon"));
    cmbBuka = named(new QComboBox(this), QStringLiteral("cmbBuka"));
    // The lambda captures the level by value, so each combo keeps its own number: 0, 1 and 2 from
    // the outermost unit to the innermost, as unitChosen() expects.
    int level = 0;
    for (QComboBox *c : {cmbJigyosho, cmbBumon, cmbBuka}) {
        c->setMinimumWidth(240);
        connect(c, &QComboBox::currentIndexChanged, this, [this, level] {
            if (!m_filling)
                unitChosen(level);
        });
        ++level;
    }
    lblHyojunTanka = named(new QLabel(this), QStringLiteral("lblHyojunTanka"));
    txtSagyoBng = named(new CodeField(10, KeyKind::Code, this), QStringLiteral("txtSagyoBng"));
    txtSagyoName = named(new TextField(40, Input::ImeMode::Hiragana, this), QStringLiteral("txtSagyoName"));
    txtSagyoKana = named(new TextField(40, Input::ImeMode::HalfKatakana, this), QStringLiteral("txtSagyoKana"));
    static_cast<TextField *>(txtSagyoName)->setKanaField(txtSagyoKana);
    cmbName = named(new QComboBox(this), QStringLiteral("cmbName"));
    // The choice goes into the record at once instead of waiting for collect(), because
    // fillNames() reselects the person from m_rec when the half or the unit changes.
    connect(cmbName, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            m_rec.作業責任者 = GfncstrGetCode(cmbName->currentText());
    });
    cmbKokyakuName = named(new QComboBox(this), QStringLiteral("cmbKokyakuName"));
    // Editable so that fillCustomers() can also show a code that the customer list does not hold.
    cmbKokyakuName->setEditable(true);
    txtJuchuKng = named(new AmountField(9, this), QStringLiteral("txtJuchuKng"));
    addField(QStringLiteral(" 事業所"), cmbJigyosho);
    addField(QStringLiteral(" 部門"), cmbBumon);
    addField(QStringLiteral(" 部課"), cmbBuka, lblHyojunTanka);
    addField(QStringLiteral(" 作業番号"), txtSagyoBng);
    addField(QStringLiteral(" 作業名称"), txtSagyoName);
    addField(QStringLiteral(" 作業名称ｶﾅ"), txtSagyoKana);
    addField(QStringLiteral(" 作業責任者"), cmbName);
    auto *cmdKokyakuName = named(new QPushButton(QStringLiteral("一覧"), this), QStringLiteral("cmdKokyakuName"));
    connect(cmdKokyakuName, &QPushButton::clicked, this, &SagyoJohoScreen::openCustomers);
    addField(QStringLiteral(" 顧客名称"), cmbKokyakuName, cmdKokyakuName);
    addField(QStringLiteral(" 受注金額"), txtJuchuKng);
    // Not guarded by m_filling, so the label also follows when the combo is cleared or refilled by
    // code. That does no harm, as showPrice() reads the combo and writes a label without touching
    // the record.
    connect(cmbBuka, &QComboBox::currentIndexChanged, this, &SagyoJohoScreen::showPrice);

    auto *effort = new QHBoxLayout;
    auto *group = new QButtonGroup(this);
    const char *const captions[] = {"人月で入力", "時間で入力"};
    // buildPlan() makes the same choice, so the effort in hours and the monthly hours accept the
    // same number of decimals. Change both together.
    const int decimals = GintJikanHyoji == 0 ? 1 : 2;
    for (int i = 0; i < 2; ++i) {
        optKousuu[i] = named(new QRadioButton(QString::fromUtf8(captions[i]), this), arrayName(QStringLiteral("optKousuu"), i));
        group->addButton(optKousuu[i], i);
        // Index 0 is the effort in man-months with one decimal, index 1 the effort in hours. The
        // radio buttons, effortEntered() and m_rec.工数表示区分 use the same numbering.
        txtToukiYoteiKousuu[i] = named(i == 0 ? new NumberField(3, 1, this) : new NumberField(6, decimals, this),
                                       arrayName(QStringLiteral("txtToukiYoteiKousuu"), i));
        txtToukiYoteiKousuu[i]->setAlignment(Qt::AlignRight);
        effort->addWidget(optKousuu[i]);
        effort->addWidget(txtToukiYoteiKousuu[i]);
        // editingFinished also comes when the field is merely left, so effortEntered() has to find
        // out for itself whether the value differs from the record.
        connect(txtToukiYoteiKousuu[i], &QLineEdit::editingFinished, this, [this, i] {
            if (!m_filling)
                effortEntered(i);
        });
    }
    // idClicked is sent for a user's click but not for setChecked(), so showing a job does not
    // mark it as changed. Clicking the button that is already chosen is no change either, hence
    // the comparison with the record.
    connect(group, &QButtonGroup::idClicked, this, [this](int i) {
        txtToukiYoteiKousuu[i]->setEnabled(isEditable());
        txtToukiYoteiKousuu[1 - i]->setEnabled(false);
        if (i != m_rec.工数表示区分) {
            m_rec.工数表示区分 = i;
            setChanged();
        }
    });
    auto *effortBox = new QWidget(this);
    effortBox->setLayout(effort);
    addField(QStringLiteral(" 当期予定工数"), effortBox);

    const char *const dates[] = {" 作業開始日", " 完了予定日", " 作業完了日"};
    for (int i = 0; i < 3; ++i) {
        txtDate[i] = named(new DateField(this), arrayName(QStringLiteral("txtDate"), i));
        // The field name is the caption without the leading blank that the layout uses.
        txtDate[i]->setFieldName(QString::fromUtf8(dates[i]).trimmed());
        auto *spin = new SpinBar(this);
        txtDate[i]->attachSpin(spin);
        addField(QString::fromUtf8(dates[i]), txtDate[i], spin);
    }
}

void SagyoJohoScreen::buildPlan()
{
    using Layout::named;
    auto *box = new QGroupBox(this);
    auto *g = new QGridLayout(box);
    const char *const rows[] = {" 予定時間", " 実績時間", " 工数差", " 予算金額", " 実績金額", " 利益"};
    // Grid row 0 is left for the month heads and column 0 holds these captions, so months 0 to 5
    // stand in columns 1 to 6 and the sums in column 7.
    for (int r = 0; r < 6; ++r)
        g->addWidget(new QLabel(QString::fromUtf8(rows[r]), box), r + 1, 0);
    const int decimals = GintJikanHyoji == 0 ? 1 : 2;
    for (int m = 0; m < 6; ++m) {
        lblGetudo[size_t(m)] = named(new ClickLabel(box), arrayName(QStringLiteral("lblGetudo"), m));
        lblGetudo[size_t(m)]->setAlignment(Qt::AlignCenter);
        connect(lblGetudo[size_t(m)], &ClickLabel::clicked, this, [this, m] { lblGetudo_Click(m); });
        txtYoteiTime[size_t(m)] = named(new NumberField(8, decimals, box), arrayName(QStringLiteral("txtYoteiTime"), m));
        txtYosanKng[size_t(m)] = named(new AmountField(9, box), arrayName(QStringLiteral("txtYosanKng"), m));
        txtYoteiTime[size_t(m)]->setAlignment(Qt::AlignRight);
        lblJsskTime[size_t(m)] = figure(box, arrayName(QStringLiteral("lblJsskTime"), m));
        lblKousuuSa[size_t(m)] = figure(box, arrayName(QStringLiteral("lblKousuuSa"), m));
        lblJsskKng[size_t(m)] = figure(box, arrayName(QStringLiteral("lblJsskKng"), m));
        lblRieki[size_t(m)] = figure(box, arrayName(QStringLiteral("lblRieki"), m));
        // The order must match the captions in rows[], shifted by one for the head. The sums below
        // and the table in buildExcelReport() follow the same order.
        QWidget *column[] = {lblGetudo[size_t(m)], txtYoteiTime[size_t(m)], lblJsskTime[size_t(m)], lblKousuuSa[size_t(m)],
                             txtYosanKng[size_t(m)], lblJsskKng[size_t(m)], lblRieki[size_t(m)]};
        for (int r = 0; r < 7; ++r)
            g->addWidget(column[r], r, m + 1);
        connect(txtYoteiTime[size_t(m)], &QLineEdit::editingFinished, this, [this, m] {
            if (!m_filling)
                plannedEntered(m);
        });
        connect(txtYosanKng[size_t(m)], &QLineEdit::editingFinished, this, [this, m] {
            if (!m_filling)
                budgetEntered(m);
        });
    }
    auto *sum = new QLabel(QStringLiteral("合計"), box);
    sum->setObjectName(QStringLiteral("lblSumGetudo"));
    sum->setAlignment(Qt::AlignCenter);
    g->addWidget(sum, 0, 7);
    // Addresses of the members, so that one loop can create the labels and store them. A label
    // added here needs its name at the same position in names[].
    QLabel **sums[] = {&lblSumYoteiTime, &lblSumJsskTime, &lblSumKousuuSa, &lblSumYosanKng, &lblSumJsskKng, &lblSumRieki};
    const char *const names[] = {"lblSumYoteiTime", "lblSumJsskTime", "lblSumKousuuSa",
                                 "lblSumYosanKng",  "lblSumJsskKng",  "lblSumRieki"};
    for (int r = 0; r < 6; ++r) {
        *sums[r] = figure(box, QString::fromUtf8(names[r]));
        g->addWidget(*sums[r], r + 1, 7);
    }
    body()->addWidget(box);

    auto *chain = new EnterChain(this);
    chain->chain({cmbNendo, cmbKi, cmbJigyosho, cmbBumon, cmbBuka, txtSagyoBng, txtSagyoName, txtSagyoKana, cmbName},
                 cmbKokyakuName);
    // A function instead of a fixed target, as the next field depends on the state of the screen.
    // On the no-job row the customer and the amount are disabled, so Enter skips both and goes to
    // the effort field in use.
    chain->add(cmbName, [this]() -> QWidget * {
        return cmbKokyakuName->isEnabled() ? static_cast<QWidget *>(cmbKokyakuName)
                                           : txtToukiYoteiKousuu[optKousuu[1]->isChecked() ? 1 : 0];
    });
    chain->add(cmbKokyakuName, txtJuchuKng);
    chain->add(txtJuchuKng, [this]() -> QWidget * { return txtToukiYoteiKousuu[optKousuu[1]->isChecked() ? 1 : 0]; });
    chain->add(txtToukiYoteiKousuu[0], txtDate[0]);
    chain->add(txtToukiYoteiKousuu[1], txtDate[0]);
    // Enter runs through the six planned times first and then the six budgets, across the grid and
    // not down a month.
    chain->chain({txtDate[0], txtDate[1], txtDate[2], txtYoteiTime[0], txtYoteiTime[1], txtYoteiTime[2], txtYoteiTime[3],
                  txtYoteiTime[4], txtYoteiTime[5], txtYosanKng[0], txtYosanKng[1], txtYosanKng[2], txtYosanKng[3],
                  txtYosanKng[4], txtYosanKng[5]},
                 cmdClose);
}

QList<QWidget *> SagyoJohoScreen::fields() const
{
    // Holds the input widgets alone: the calculated labels, the month heads and the buttons are
    // left out.
    QList<QWidget *> f{cmbNendo,       cmbKi,        cmbJigyosho,  cmbBumon,     cmbBuka,
                       txtSagyoBng,    txtSagyoName, txtSagyoKana, cmbName,      cmbKokyakuName,
                       txtJuchuKng,    optKousuu[0], optKousuu[1], txtToukiYoteiKousuu[0],
                       txtToukiYoteiKousuu[1], txtDate[0], txtDate[1], txtDate[2]};
    for (int m = 0; m < 6; ++m)
        f << txtYoteiTime[size_t(m)] << txtYosanKng[size_t(m)];
    return f;
}

bool SagyoJohoScreen::mayUpdate() const
{
    // Asks about the unit now in m_rec, so the answer can differ after another unit has been
    // chosen.
    return GfncblnKoushinKengen(m_rec.事業所コード, m_rec.部門コード, m_rec.部課コード, QString());
}

// The price travels as the item data of the section combo. Without a selection the data is an
// invalid QVariant, which converts to 0.
double SagyoJohoScreen::price() const { return cmbBuka->currentData().toDouble(); }

void SagyoJohoScreen::showPrice()
{
    lblHyojunTanka->setText(cmbBuka->currentIndex() < 0 ? QString()
                                                        : QStringLiteral("標準単価：") + money(price()) + QStringLiteral("円"));
}

// ---- showing a job ----

bool SagyoJohoScreen::load(const QString &key)
{
    if (!m_list)
        return false;
    const int row = m_list->model()->rowOf(key);
    // A grid row number doubles as the index into GtypSagyo, so the two must stay in the same
    // order. The upper bound refuses a row that has no record behind it.
    if (row < 0 || row >= GtypSagyo.size())
        return false;
    m_list->MlngSagyoSelIdx = row;
    // Two separate copies: edits go into m_rec, while m_original stays as loaded until reread() or
    // saved() renews it.
    m_rec = m_original = GtypSagyo.at(row);
    showJob();
    return true;
}

// The list's copy was read before the row was taken: the job is read again as stored now, and shown
// again only when another user has changed it since.
bool SagyoJohoScreen::reread(const QString &)
{
    if (!GobjCADO)
        return false;
    // The comparison starts from the job as loaded and not from m_rec, so that edits made here do
    // not pass for another user's change.
    GtypSagyoRec now = m_original;
    switch (SagyoIchiran::readStored(*GobjCADO, GstrKaishaCd, now)) {
    case SagyoIchiran::Stored::Same: return true;
    case SagyoIchiran::Stored::Changed: break;
    case SagyoIchiran::Stored::Gone:
    case SagyoIchiran::Stored::Failed: return false;
    }
    // Both copies are replaced, so nothing entered in m_rec before this point survives. A job that
    // is gone and a failed read have both returned false above, with the record untouched.
    m_rec = m_original = now;
    showJob();
    return true;
}

void SagyoJohoScreen::MsubSetCurSagyoJoho()
{
    if (!isStored() || !m_list)
        return; // an unsaved new job stays as it is
    // The refreshed list may drop unsaved edits only when the user says so.
    if (isChanged() && !askToSave())
        return;
    // Taken after the question, because a save made there runs saved(), which puts new records and
    // a new position in place.
    const QString key = currentKey();
    QStringList keys;
    for (const ListGrid::Row &r : m_list->model()->rows())
        keys << r.key;
    // indexOf() gives -1 when the refreshed list no longer holds the job, the same value saved()
    // passes when it has no row to stand on.
    replaceRecords(keys, int(keys.indexOf(key)));
    reshow();
}

void SagyoJohoScreen::clear()
{
    if (m_list) {
        m_list->selectRow(m_list->model()->rowCount() - 1);
        // One past the last record: with 12 records the index becomes 12, which matches none of
        // the records 0 to 11.
        m_list->MlngSagyoSelIdx = int(GtypSagyo.size());
    }
    m_rec = {};
    m_rec.年度 = newJob.nendo;
    m_rec.期 = QString::number(newJob.ki);
    m_rec.事業所コード = newJob.jigyoshoCd;
    m_rec.部門コード = newJob.bumonCd;
    m_rec.部課コード = newJob.bukaCd;
    m_rec.作業開始日 = GdatSysDate.toString(QStringLiteral("yyyy/MM/dd"));
    // The defaults count as the starting state, so m_original holds them as well.
    m_original = m_rec;
    // After this m_filling is false, so the choices made by the loop below pass through
    // unitChosen() like a user's. It goes from the outer level to the inner one because choosing
    // an outer unit refills or empties the combos beneath it.
    showJob();
    // A level shown as all units gives the editor's first unit of that level.
    for (QComboBox *c : {cmbJigyosho, cmbBumon, cmbBuka})
        if (c->currentIndex() < 0 && c->count() > 0)
            c->setCurrentIndex(0);
}

void SagyoJohoScreen::showJob()
{
    m_filling = true;
    cmbNendo->setCurrentText(m_rec.年度);
    // Any value other than "1" shows as the first half.
    cmbKi->setCurrentIndex(m_rec.期 == QStringLiteral("1") ? 1 : 0);
    m_filling = false;
    // halfChosen() writes the combos' year and half into m_rec, and its fillNames() clears a
    // person who is not in the list. The copy undoes both, so merely showing a job leaves its
    // record intact.
    const GtypSagyoRec keep = m_rec;
    halfChosen(); // the units of the half, the codes selected again
    m_rec = keep;
    m_filling = true;
    txtSagyoBng->setText(m_rec.作業番号);
    txtSagyoName->setText(m_rec.作業名称);
    txtSagyoKana->setText(m_rec.作業名称ｶﾅ);
    selectCode(cmbName, m_rec.作業責任者);
    fillCustomers(m_rec.顧客コード);
    txtJuchuKng->setValue(qint64(m_rec.受注金額));
    txtToukiYoteiKousuu[0]->setText(Input::formatNumber(double(m_rec.当期予定人月), QStringLiteral("0.0")));
    txtToukiYoteiKousuu[1]->setText(hours(qint64(m_rec.当期予定時間)));
    // setChecked() does not send idClicked, so the unused effort field has to be disabled by hand
    // in the next line.
    optKousuu[m_rec.工数表示区分 == 1 ? 1 : 0]->setChecked(true);
    txtToukiYoteiKousuu[m_rec.工数表示区分 == 1 ? 0 : 1]->setEnabled(false);
    // The date 4712/12/31 appears as an empty field, and collect() then reads back the empty text
    // instead of that date.
    const QString *dates[] = {&m_rec.作業開始日, &m_rec.完了予定日, &m_rec.作業完了日};
    for (int i = 0; i < 3; ++i)
        txtDate[i]->setText(*dates[i] == QStringLiteral("4712/12/31") ? QString() : *dates[i]);
    m_filling = false;
    // The derived figures must be renewed before showPlan(), which prints what the record holds
    // and calculates nothing.
    SagyoJoho::recompute(m_rec);
    showPlan();
    enableByKind();
}

void SagyoJohoScreen::showPlan()
{
    // This function ends with m_filling false instead of restoring the former value as
    // halfChosen() and fillNames() do. Do not call it in the middle of a filling block, or the
    // rest of that block would set off the handlers.
    m_filling = true;
    for (size_t m = 0; m < 6; ++m) {
        txtYoteiTime[m]->setText(hours(m_rec.予定時間[m]));
        lblJsskTime[m]->setText(hours(m_rec.実績時間[m]));
        lblKousuuSa[m]->setText(hours(m_rec.工数差[m]));
        colour(lblKousuuSa[m], m_rec.工数差[m] < 0, false);
        txtYosanKng[m]->setText(money(m_rec.予算金額[m]));
        lblJsskKng[m]->setText(money(m_rec.実績金額[m]));
        lblRieki[m]->setText(money(m_rec.利益[m]));
        colour(lblRieki[m], m_rec.利益[m] < 0, false);
    }
    lblSumYoteiTime->setText(hours(m_rec.予定時間合計));
    lblSumJsskTime->setText(hours(m_rec.実績時間合計));
    lblSumKousuuSa->setText(hours(m_rec.工数差合計));
    colour(lblSumKousuuSa, m_rec.工数差合計 < 0, true);
    lblSumYosanKng->setText(money(m_rec.予算金額合計));
    lblSumJsskKng->setText(money(m_rec.実績金額合計));
    lblSumRieki->setText(money(m_rec.利益合計));
    colour(lblSumRieki, m_rec.利益合計 < 0, true);
    m_filling = false;
}

// The no-job row keeps its number, names, customer, amount, half and unit; a job with booked time
// keeps its half and unit; a stored job's unit follows the update scope.
void SagyoJohoScreen::enableByKind()
{
    if (!isEditable())
        return;
    // A new job counts as stored once it has been saved, even if the editor is still in its New
    // mode.
    const bool stored = mode() != Mode::New || isStored();
    // An empty number marks the no-job row on a stored record only; a new job whose number is not
    // typed yet stays fully open.
    const bool noJob = stored && m_original.作業番号.isEmpty();
    // A new job may always move to another half or unit. A stored one may while its actual time is
    // 0; with 30 minutes booked its five combos are locked.
    const bool moves = !noJob && (!stored || m_original.実績時間合計 <= 0);
    for (QWidget *w : {static_cast<QWidget *>(cmbNendo), static_cast<QWidget *>(cmbKi), static_cast<QWidget *>(cmbJigyosho),
                       static_cast<QWidget *>(cmbBumon), static_cast<QWidget *>(cmbBuka)})
        w->setEnabled(moves);
    for (QWidget *w : {static_cast<QWidget *>(txtSagyoBng), static_cast<QWidget *>(txtSagyoName),
                       static_cast<QWidget *>(txtSagyoKana), static_cast<QWidget *>(cmbKokyakuName),
                       static_cast<QWidget *>(txtJuchuKng)})
        w->setEnabled(!noJob);
    // Has to come after the loops, as their setEnabled(true) would open again what is locked here.
    // When the job may not move, the combos are disabled already.
    if (moves)
        GsubLockComboKoushin(this);
    // The person in charge can be changed for all kinds of job, the no-job row included.
    cmbName->setEnabled(true);
    txtToukiYoteiKousuu[optKousuu[1]->isChecked() ? 0 : 1]->setEnabled(false);
}

void SagyoJohoScreen::accessChanged(bool editable)
{
    if (editable)
        enableByKind();
}

// ---- the fields ----

void SagyoJohoScreen::halfChosen()
{
    if (cmbKi->currentIndex() < 0 || cmbNendo->currentIndex() < 0)
        return;
    // The codes in the record, not the old selections, decide what is selected again. A unit
    // missing from the new half leaves its combo without a selection while m_rec keeps the code
    // until collect() reads the combos.
    const QString j = m_rec.事業所コード, b = m_rec.部門コード, k = m_rec.部課コード;
    m_rec.年度 = cmbNendo->currentText();
    m_rec.期 = QString::number(cmbKi->currentIndex());
    m_months.clear();
    GsubGetNendoNengetsu(m_rec.nendoKi(), m_months);
    for (int m = 0; m < 6; ++m) {
        // The first four characters, the year, are dropped: "202404" would give "04月度". value()
        // returns an empty text for a month that is not there, which leaves the bare suffix.
        const QString head = m_months.value(m).mid(4).trimmed() + QStringLiteral("月度");
        lblGetudo[size_t(m)]->setText(head);
        lblGetudo[size_t(m)]->setToolTip(QStringLiteral("左クリック → ") + head + QStringLiteral("  作業表一覧表示"));
    }
    // The half runs between closing dates, not calendar months. unitChosen() and fillNames() use
    // the two limits later, so they must be set before any unit list is filled.
    m_kiStart = GfncvarShimeDateFromYM(GfncstrGetKiStart(m_rec.nendoKi()), GintKaishaShimebi);
    m_kiEnd = GfncvarShimeDateFromYM(GfncstrGetKiEnd(m_rec.nendoKi()), GintKaishaShimebi);
    // Put back as it was and not simply cleared, so that a caller already filling the screen stays
    // muted.
    const bool filling = m_filling;
    m_filling = true;
    GsubSetJigyoshoComboSaishin(this, m_kiStart, m_kiEnd, true);
    selectCode(cmbJigyosho, j);
    GsubSetBumonComboSaishin(this, m_kiStart, m_kiEnd, true, j);
    selectCode(cmbBumon, b);
    GsubSetBukaComboSaishin(this, m_kiStart, m_kiEnd, j, b, true, true);
    selectCode(cmbBuka, k);
    m_filling = filling;
    m_rec.事業所コード = j, m_rec.部門コード = b, m_rec.部課コード = k;
    // selectCode() blocked the signal that normally updates the price label.
    showPrice();
    fillNames();
}

void SagyoJohoScreen::unitChosen(int level)
{
    WaitPointer wait;
    // Keeps the refilling of the lower combos from calling this function again for their levels.
    m_filling = true;
    if (level == 0) {
        // A new outer unit makes the inner codes meaningless, so they are cleared in the record
        // too. The sections stay empty until a department is chosen, and emptying that combo also
        // blanks the price label.
        m_rec.事業所コード = GfncstrGetCode(cmbJigyosho->currentText());
        m_rec.部門コード.clear();
        m_rec.部課コード.clear();
        GsubSetBumonComboSaishin(this, m_kiStart, m_kiEnd, true, m_rec.事業所コード);
        cmbBuka->clear();
    } else if (level == 1) {
        m_rec.部門コード = GfncstrGetCode(cmbBumon->currentText());
        m_rec.部課コード.clear();
        GsubSetBukaComboSaishin(this, m_kiStart, m_kiEnd, m_rec.事業所コード, m_rec.部門コード, true, true);
    } else {
        m_rec.部課コード = GfncstrGetCode(cmbBuka->currentText());
    }
    m_filling = false;
    // The names are read for a complete unit, so the two outer levels leave the name list as it
    // is.
    if (level == 2)
        fillNames();
}

// The employees of the unit whose affiliation overlaps the half. The person in charge stays when
// the new list holds him, and is cleared otherwise, so that the record says what the screen shows.
void SagyoJohoScreen::fillNames()
{
    const bool filling = m_filling;
    m_filling = true;
    cmbName->clear();
    cmbName->addItem(QString());
    // The limits are empty until halfChosen() has run once; until then the list holds just the
    // blank entry.
    if (GobjCADO && !m_kiStart.isEmpty())
        cmbName->addItems(SagyoJoho::responsibleNames(*GobjCADO, GstrKaishaCd, m_rec.事業所コード, m_rec.部門コード,
                                                      m_rec.部課コード, m_kiStart, m_kiEnd));
    // Index 0 is the blank entry for nobody. A listed person at index 3 gives 3; an unlisted one
    // gives a negative index, which shows the blank entry and clears the record.
    const int i = m_rec.作業責任者.isEmpty() ? 0 : GfncintGetComboIndex(cmbName, m_rec.作業責任者);
    cmbName->setCurrentIndex(std::max(i, 0));
    if (i < 0)
        m_rec.作業責任者.clear();
    m_filling = filling;
}

void SagyoJohoScreen::fillCustomers(const QString &code)
{
    // No m_filling here, since this screen attaches no handler to the customer combo.
    cmbKokyakuName->clear();
    if (GobjCADO)
        cmbKokyakuName->addItems(SagyoJoho::customerNames(*GobjCADO, GstrKaishaCd));
    const int i = GfncintGetComboIndex(cmbKokyakuName, code);
    if (i >= 0)
        cmbKokyakuName->setCurrentIndex(i);
    else
        cmbKokyakuName->setCurrentText(code);
}

// The customer master for upkeep: afterwards the customers as they now are, the one shown kept,
// and the changed-data flag as it was.
void SagyoJohoScreen::openCustomers()
{
    // Read before the window opens, because fillCustomers() clears the combo and the text with it.
    const QString code = GfncstrGetCode(cmbKokyakuName->currentText());
    const bool changed = isChanged();
    QPointer<KakushuMasterList> customers = new KakushuMasterList;
    customers->MstrMasterKind = QStringLiteral("顧客");
    customers->setWindowModality(Qt::ApplicationModal);
    openModal(customers);
    fillCustomers(code);
    if (changed)
        setChanged();
    else
        setUnchanged();
}

void SagyoJohoScreen::collect()
{
    // The efforts, planned times and budgets are absent on purpose: their handlers write them to
    // m_rec as they are entered. A new field without such a handler must be added here, or its
    // input is lost on saving.
    m_rec.年度 = cmbNendo->currentText();
    // Without a selection the index is -1, which is stored as "0".
    m_rec.期 = QString::number(std::max(cmbKi->currentIndex(), 0));
    m_rec.事業所コード = GfncstrGetCode(cmbJigyosho->currentText());
    m_rec.部門コード = GfncstrGetCode(cmbBumon->currentText());
    m_rec.部課コード = GfncstrGetCode(cmbBuka->currentText());
    m_rec.作業番号 = txtSagyoBng->text();
    m_rec.作業名称 = txtSagyoName->text();
    m_rec.作業名称ｶﾅ = txtSagyoKana->text();
    m_rec.作業責任者 = GfncstrGetCode(cmbName->currentText());
    m_rec.顧客コード = GfncstrGetCode(cmbKokyakuName->currentText());
    m_rec.受注金額 = double(txtJuchuKng->value());
    m_rec.工数表示区分 = optKousuu[1]->isChecked() ? 1 : 0;
    QString *dates[] = {&m_rec.作業開始日, &m_rec.完了予定日, &m_rec.作業完了日};
    for (int i = 0; i < 3; ++i)
        *dates[i] = txtDate[i]->text();
}

RecordEditor::Failure SagyoJohoScreen::check()
{
    SagyoJoho::Context c;
    c.stored = isStored();
    c.original = m_original;
    // An unsaved job with an empty number is not the no-job row, hence the test for a stored
    // record.
    c.noJobRow = !txtSagyoBng->isEnabled() && m_original.作業番号.isEmpty() && isStored();
    // m_rec carries only the unit codes, so the texts shown are handed over separately.
    c.jigyoshoText = cmbJigyosho->currentText();
    c.bumonText = cmbBumon->currentText();
    c.bukaText = cmbBuka->currentText();
    return GobjCADO ? SagyoJoho::check(*GobjCADO, GstrKaishaCd, m_rec, c) : Failure::queryFailed();
}

bool SagyoJohoScreen::save(CADO &db)
{
    SagyoJoho::Context c;
    c.stored = isStored();
    // The number, the half and the unit may have been edited in m_rec, so the save also gets the
    // job as it was last stored.
    c.original = m_original;
    return SagyoJoho::save(db, GstrKaishaCd, m_rec, c);
}

// The list read again on the job saved; the editor steps through the list as it now stands.
void SagyoJohoScreen::saved()
{
    // What was just stored becomes the base for later checks and locks, even when the list has
    // been closed and the rest is skipped.
    m_original = m_rec;
    if (!m_list)
        return;
    // The list keeps its own unit filter. The order matters: jobs, then their actuals, then the
    // sort, and the grid last, which is positioned on the saved job.
    m_list->MsubGetSagyoList(m_list->MstrJigyoshoCd, m_list->MstrBumonCd, m_list->MstrBukaCd);
    m_list->MsubGetJsskTimeAndKng();
    m_list->MsubSortSagyoList();
    m_list->MsubSetSagyoList(m_rec.事業所コード, m_rec.部門コード, m_rec.部課コード, m_rec.作業番号);
    QStringList keys;
    for (const ListGrid::Row &r : m_list->model()->rows())
        keys << r.key;
    // An index beyond the last key means no current row: with 8 keys an index of 8 becomes -1.
    replaceRecords(keys, m_list->MlngSagyoSelIdx < keys.size() ? m_list->MlngSagyoSelIdx : -1);
}

// ---- the plan ----

void SagyoJohoScreen::effortEntered(int index)
{
    QLineEdit *field = txtToukiYoteiKousuu[index];
    if (field->text().isEmpty())
        field->setText(QStringLiteral("0"));
    // A man-month is read when an effort is first typed: showing a job does not need it.
    if (!m_manMonthRead && GobjCADO) {
        m_daily = SagyoJoho::dailyMinutes(*GobjCADO, GstrKaishaCd);
        // Minutes in a man-month: 480 minutes a day and 20 days would make 9600. The flag below is
        // set whatever the result, so the query runs once in the life of the screen.
        m_manMonth = m_daily * GintNinGetsuNissu;
        m_manMonthRead = true;
    }
    // Neither unit can be converted into the other without a man-month above zero.
    if (m_manMonth <= 0) {
        showFailure(SagyoJoho::noManMonth());
        return;
    }
    qint64 minutes;
    float manMonths;
    if (index == 0) {
        const float typed = field->text().toFloat();
        minutes = SagyoJoho::minutesOfManMonths(typed, m_daily, GintNinGetsuNissu);
        field->setText(Input::formatNumber(double(typed), QStringLiteral("0.0")));
        // Read back from the formatted text, so that the value compared and kept is the
        // one-decimal value on the screen.
        manMonths = field->text().toFloat();
        txtToukiYoteiKousuu[1]->setText(hours(minutes));
        // Leaving the field without a change must stop here. Going on would set the effort again
        // and mark the job as changed.
        if (manMonths == m_rec.当期予定人月)
            return;
    } else {
        minutes = GfnclngHourToMin(field->text());
        field->setText(hours(minutes));
        // With hours typed the minutes are the exact value and the man-months the rounded one;
        // with man-months typed it is the other way round.
        txtToukiYoteiKousuu[0]->setText(SagyoJoho::manMonthText(minutes, m_manMonth));
        manMonths = txtToukiYoteiKousuu[0]->text().toFloat();
        // Compared as float, in which whole minutes are exact up to 16,777,216.
        if (float(minutes) == m_rec.当期予定時間)
            return;
    }
    // Tested before anything is written to m_rec, so a refusal only has to put the two texts back.
    if (!SagyoJoho::budgetFits(minutes, price())) {
        // The effort as it was: the refused one is neither kept nor priced.
        txtToukiYoteiKousuu[0]->setText(Input::formatNumber(double(m_rec.当期予定人月), QStringLiteral("0.0")));
        txtToukiYoteiKousuu[1]->setText(hours(qint64(m_rec.当期予定時間)));
        showFailure(SagyoJoho::budgetTooLarge(index));
        return;
    }
    SagyoJoho::setEffort(m_rec, manMonths, minutes, price());
    showPlan();
    setChanged();
}

void SagyoJohoScreen::plannedEntered(int month)
{
    const qint64 typed = GfnclngHourToMin(txtYoteiTime[size_t(month)]->text());
    // The same time may have been typed in another form, so the plan is printed again to restore
    // the usual format, without marking a change.
    if (typed == m_rec.予定時間[size_t(month)]) {
        showPlan();
        return;
    }
    // On refusal showPlan() puts the record's hours back over the entry before the message
    // appears.
    if (!SagyoJoho::movePlanned(m_rec, month, typed, price())) {
        showPlan();
        showFailure(SagyoJoho::budgetTooLarge(month, "txtYoteiTime"));
        return;
    }
    showPlan();
    setChanged();
}

void SagyoJohoScreen::budgetEntered(int month)
{
    // The array holds plain QLineEdit pointers, but buildPlan() fills it with AmountField objects,
    // so the cast holds.
    auto *f = static_cast<AmountField *>(txtYosanKng[size_t(month)]);
    const double v = double(f->value());
    if (v == m_rec.予算金額[size_t(month)])
        return;
    // A typed budget is taken as it is, without the unit price. recompute() then renews the
    // figures that depend on it.
    m_rec.予算金額[size_t(month)] = v;
    SagyoJoho::recompute(m_rec);
    showPlan();
    setChanged();
}

void SagyoJohoScreen::lblGetudo_Click(int month)
{
    // While a work-sheet list is open, or before an opener is set, the click does nothing.
    if (GfncblnFormLoaded(kSagyoList) || !listOpener())
        return;
    if (isChanged()) {
        if (!MsgBox::askYesNo(QStringLiteral("作業表一覧を表示する前にデータ内容を更新する必要があります。") + QChar(13)
                                  + QStringLiteral("更新しますか？"),
                              QStringLiteral("更新確認")))
            return;
        // A save that is refused or fails leaves the user in the editor with the list unopened.
        if (!saveRecord())
            return;
    }
    SagyoListRequest r;
    r.nengetsudo = m_months.value(month);
    // A job with a number leaves the units empty and asks for one item, such as "1234：設計" for
    // number 1234 named 設計. Without a number the job's unit and the two fixed items are needed to
    // find the work.
    if (m_rec.作業番号.isEmpty()) {
        r.jigyoshoCd = m_rec.事業所コード;
        r.bumonCd = m_rec.部門コード;
        r.bukaCd = m_rec.部課コード;
        r.items = {QStringLiteral("作業番号無し"), QStringLiteral("有休・半有休")};
    } else {
        r.items = {txtSagyoBng->text() + QStringLiteral("：") + txtSagyoName->text()};
    }
    listOpener()(this, r);
}

// The job as the editor shows it, unsaved changes included.
bool SagyoJohoScreen::buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou)
{
    return writeOwnReport(report, ExcelDispatch::Report::SagyoJoho, [&] {
        // Row 0 holds the heads and rows 1 to 6 the figures; columns 0 to 5 are the months and
        // column 6 the sums. The cells take the texts from the screen, so the sheet shows the same
        // formats.
        VariantTable half(7, 7);
        for (int m = 0; m < 6; ++m) {
            const size_t i = size_t(m);
            half(0, m) = lblGetudo[i]->text();
            half(1, m) = txtYoteiTime[i]->text();
            half(2, m) = lblJsskTime[i]->text();
            half(3, m) = lblKousuuSa[i]->text();
            half(4, m) = txtYosanKng[i]->text();
            half(5, m) = lblJsskKng[i]->text();
            half(6, m) = lblRieki[i]->text();
        }
        const QLabel *sums[] = {lblSumYoteiTime, lblSumJsskTime, lblSumKousuuSa,
                                lblSumYosanKng,  lblSumJsskKng,  lblSumRieki};
        half(0, 6) = QStringLiteral("合計");
        for (int r = 0; r < 6; ++r)
            half(r + 1, 6) = sums[r]->text();
        const QString period =
            cmbNendo->currentText() + QStringLiteral("年度") + cmbKi->currentText() + QStringLiteral("期");
        CExcel excel;
        excel.MsubSetupExcelObject(CellMap::kSagyoJohoFile, LblnOutputHouhou, ReportLogic::todaySheetName());
        // The price goes over as the whole label text, caption and 円 included, and the state of
        // optKousuu[0] tells which of the two efforts is the one entered.
        excel.MsubMakeSagyoJoho(LblnOutputHouhou, period, cmbJigyosho->currentText(), cmbBumon->currentText(),
                                cmbBuka->currentText(), txtSagyoBng->text(), txtSagyoName->text(), txtSagyoKana->text(),
                                cmbName->currentText(), cmbKokyakuName->currentText(), txtJuchuKng->text(),
                                lblHyojunTanka->text(), optKousuu[0]->isChecked(), txtToukiYoteiKousuu[0]->text(),
                                txtToukiYoteiKousuu[1]->text(), txtDate[0]->text(), txtDate[1]->text(),
                                txtDate[2]->text(), half);
    });
}
