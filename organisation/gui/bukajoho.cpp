/*
 * Edits one version of a section, adding branch, telephone, price and employee count to the
 * UnitEditor form. The branch combo and m_branches are filled together and share their indices,
 * and branchChosen() derives the postal code, the address and the combo's "Tag" property from the
 * current index. fillOwn() and clearOwn() put values into the widgets, collectOwn() reads them
 * back with the branch code taken from "Tag", and check and save are passed to Buka. Code that
 * moves the combo while its signals are blocked must call branchChosen() itself.
 */
#include "organisation/gui/bukajoho.h"
#include "core/gui/combos.h"
#include "core/gui/enterchain.h"
#include "core/gui/fields.h"
#include "core/gui/screens.h"
#include "core/gui/spinbar.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "core/storenotice.h"
#include "organisation/gui/countrow.h"
#include "organisation/gui/honshasitenjoho.h"
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace Organisation {

namespace {
const QString kHonshaSitenJoho = QStringLiteral("本社支店情報");
const QString kTankaList = QStringLiteral("単価一覧");
} // namespace

BukaJoho::BukaJoho(QWidget *parent)
    : UnitEditor({Level::Buka, QStringLiteral("部課情報"), QStringLiteral("Buka"), QStringLiteral("部課"), false}, parent)
{
    cmbHonshaSiten = new QComboBox(this);
    cmbHonshaSiten->setObjectName(QStringLiteral("cmbHonshaSiten"));
    cmdRefHonshaSiten = new QPushButton(QStringLiteral("参照"), this);
    cmdRefHonshaSiten->setObjectName(QStringLiteral("cmdRefHonshaSiten"));
    // An auto-default button in a dialog would be pressed by Enter, the key that moves through the
    // fields here.
    cmdRefHonshaSiten->setAutoDefault(false);
    addRow(QStringLiteral("lblHonshaSiten"), QStringLiteral(" 本社・支店"), cmbHonshaSiten, cmdRefHonshaSiten);
    lblYuubin = new QLabel(this);
    lblYuubin->setObjectName(QStringLiteral("lblYuubin"));
    lblJuusho = new QLabel(this);
    lblJuusho->setObjectName(QStringLiteral("lblJuusho"));
    for (QLabel *l : {lblYuubin, lblJuusho}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
    }
    addRow(QStringLiteral("lblYuubinCaption"), QStringLiteral("〒"), lblYuubin);
    addRow(QStringLiteral("lblJuushoCaption"), QStringLiteral(" 住所"), lblJuusho);
    txtTel = new CodeField(20, KeyKind::Telephone, this);
    txtTel->setObjectName(QStringLiteral("txtTel"));
    addRow(QStringLiteral("lblTel"), QStringLiteral(" 電話"), txtTel);
    txtTanka = new AmountField(5, this);
    txtTanka->setObjectName(QStringLiteral("txtTanka"));
    vsbMoney = new SpinBar(this);
    vsbMoney->setObjectName(QStringLiteral("vsbMoney"));
    txtTanka->attachSpin(vsbMoney);
    addRow(QStringLiteral("lblTanka"), QStringLiteral(" 標準単価"), txtTanka, vsbMoney);
    QLabel *count = nullptr;
    addCountRow(this, form(), QStringLiteral("cmdShainList"), QStringLiteral("在籍社員一覧"), QStringLiteral("lblShainNum"),
                QStringLiteral(" 在籍社員数"), cmdShainList, count);
    // addCountRow() returns the label through a reference to a QLabel pointer, so a local takes it
    // first; showCounts() writes to it later.
    lblShainNum = count;
    cmdTankaList = new QPushButton(QStringLiteral("単価一覧"), this);
    cmdTankaList->setObjectName(QStringLiteral("cmdTankaList"));
    cmdTankaList->setAutoDefault(false);
    form()->addWidget(cmdTankaList, form()->rowCount(), 1, Qt::AlignLeft);

    enterChain()->add(cmbHonshaSiten, txtTel);
    enterChain()->add(txtTel, txtTanka);
    // The lambda reads cmdClose when it is called, not while the chain is being built.
    enterChain()->add(txtTanka, [this]() -> QWidget * { return cmdClose; });
    connect(cmbHonshaSiten, &QComboBox::currentIndexChanged, this, &BukaJoho::branchChosen);
    connect(cmdShainList, &QPushButton::clicked, this, &UnitEditor::openShainList);
    connect(cmdTankaList, &QPushButton::clicked, this, &BukaJoho::cmdTankaList_Click);
    connect(cmdRefHonshaSiten, &QPushButton::clicked, this, [this] {
        const int i = cmbHonshaSiten->currentIndex();
        // Without a choice the index is -1, which must not reach m_branches.at().
        if (i < 0 || i >= m_branches.size())
            return;
        // The index is captured by value, and the branch editor gets this editor's date and closed
        // state along with the code.
        Screens::open<HonshaSitenJoho>(kHonshaSitenJoho, this, [this, i](HonshaSitenJoho &e) {
            e.MstrSimeDate = MstrSimeDate;
            e.honshaSitenCd = m_branches.at(i).code;
            e.MblnClose = MblnClose;
        });
    });
    // The branch editor opened here stored a branch: the combo shows the list anew with it chosen
    // (none when it is not valid on this editor's date).
    connect(&StoreNotice::instance(), &StoreNotice::branchStored, this, [this](const QObject *opener, const QString &code) {
        // The notice comes from one shared object and so reaches other open section editors too;
        // just the one that opened the branch editor reacts.
        if (opener != this)
            return;
        MsubGetAndSetHonshaSiten();
        // The colon belongs to the search text: code 01 would otherwise also match an entry
        // starting with 012. Reloading left the index at -1, so a found entry raises the change
        // signal and fills the labels.
        cmbHonshaSiten->setCurrentIndex(cmbHonshaSiten->findText(code + QStringLiteral("："), Qt::MatchStartsWith));
    });
}

void BukaJoho::beforeFirstShow()
{
    // A button without its screen does nothing: it waits until the price list is registered.
    cmdTankaList->setEnabled(GintKojinSansho != 0 && Screens::available(kTankaList));
    // The combo needs its entries before a row is shown, because fillOwn() looks up the branch
    // code in it.
    MsubGetAndSetHonshaSiten();
    UnitEditor::beforeFirstShow();
}

void BukaJoho::MsubGetAndSetHonshaSiten()
{
    // Adding the first item to an empty combo selects it, which would run branchChosen() for a
    // branch nobody chose. Signals stay blocked to the end of the method, hence the direct call in
    // the last line.
    const QSignalBlocker quiet(cmbHonshaSiten);
    m_branches = Buka::branchesOn(MstrSimeDate);
    cmbHonshaSiten->clear();
    for (const Buka::Branch &b : std::as_const(m_branches))
        cmbHonshaSiten->addItem(b.code + QStringLiteral("：") + b.ryaku);
    cmbHonshaSiten->setCurrentIndex(-1);
    branchChosen();
}

void BukaJoho::branchChosen()
{
    const int i = cmbHonshaSiten->currentIndex();
    const bool chosen = i >= 0 && i < m_branches.size();
    // collectOwn() takes the branch code from here; it is empty when nothing is chosen.
    cmbHonshaSiten->setProperty("Tag", chosen ? m_branches.at(i).code : QString());
    const QString yuubin = chosen ? m_branches.at(i).yuubin : QString();
    // The stored form of "no postal code" is shown as a blank label.
    lblYuubin->setText(yuubin == QStringLiteral("___-____") ? QString() : yuubin);
    lblJuusho->setText(chosen ? m_branches.at(i).jusho : QString());
    // The click needs a valid index as well as a registered screen.
    cmdRefHonshaSiten->setEnabled(chosen && Screens::available(kHonshaSitenJoho));
}

Organisation::Failure BukaJoho::checkUnit(CADO &db, const UnitRow &in, const EditState &st)
{
    return Buka::check(db, in, st);
}

bool BukaJoho::saveUnit(CADO &db, const UnitRow &in, const EditState &st)
{
    Buka::SectionState s;
    // Copies the EditState part and leaves the field that SectionState adds, which is set next.
    static_cast<EditState &>(s) = st;
    // Taken from the row as loaded, not from the input, so that Buka::save can compare the old
    // branch with the new one.
    s.motoHonshaShitenCd = loaded().honshaShitenCd;
    return Buka::save(db, in, s);
}

// Scope 4; 3 in the user's own office; 2 in his own department; 1 his own section.
bool BukaJoho::mayChange() const
{
    // Codes are compared from the office downwards, so an equal department code in another office
    // does not count. With scope 1 a new section is refused even in the user's own department, as
    // it is not stored yet; scope 2 allows it.
    const UnitRow &u = loaded();
    const bool office = u.jigyoshoCd == GstrJigyoshoCd;
    const bool dept = office && u.bumonCd == GstrBumonCd;
    return GintKojinKoushin == 4 || (GintKojinKoushin == 3 && office) || (GintKojinKoushin == 2 && dept)
           || (GintKojinKoushin == 1 && dept && isStored() && u.bukaCd == GstrBukaCd);
}

void BukaJoho::fillOwn(const UnitRow &row)
{
    // An unchanged index raises no signal, for instance when two versions have the same branch, so
    // branchChosen() is called directly. The same holds in clearOwn().
    cmbHonshaSiten->setCurrentIndex(GfncintGetComboIndex(cmbHonshaSiten, row.honshaShitenCd));
    branchChosen();
    txtTel->setText(row.tel);
    txtTanka->setValue(row.tanka);
}

void BukaJoho::clearOwn()
{
    cmbHonshaSiten->setCurrentIndex(-1);
    branchChosen();
    txtTel->clear();
    txtTanka->setValue(4000); // the price a new section starts from
}

void BukaJoho::collectOwn(UnitRow &row)
{
    row.honshaShitenCd = cmbHonshaSiten->property("Tag").toString();
    row.tel = txtTel->text();
    row.tanka = int(txtTanka->value());
}

QList<QWidget *> BukaJoho::ownFields() const { return {cmbHonshaSiten, txtTel, txtTanka}; }

void BukaJoho::showCounts()
{
    const UnitRow &u = loaded();
    // A loaded row without a section code shows 0 without asking the database.
    const bool stored = !u.bukaCd.isEmpty();
    lblShainNum->setText(stored ? count(GfnclngCountShain(MstrSimeDate, u.jigyoshoCd, u.bumonCd, u.bukaCd))
                                : QStringLiteral("0"));
    // The list needs its screen, a section with a code and an editor that is not in its closed
    // state.
    cmdShainList->setEnabled(shainListAvailable() && stored && !MblnClose);
}

QWidget *BukaJoho::afterDaihyo() const { return cmbHonshaSiten; }

// The prices of the section's employees are shown only within the user's view scope.
void BukaJoho::cmdTankaList_Click()
{
    // Works on a copy, so the code from the field does not alter the loaded row. The view right is
    // judged on the same three codes that are handed to the price list.
    UnitRow s = loaded();
    s.bukaCd = txtCd->text();
    if (!Buka::mayViewPrices(s)) {
        MsgBox::warn(QStringLiteral("参照権限がありません。"), QStringLiteral("権限不足"));
        return;
    }
    Screen *list = Screens::create<MonthHandOver>(kTankaList, [this, &s](MonthHandOver &h) {
        h.MstrNenGetudo = MstrNenGetudo;
        h.MstrSimeDate = MstrSimeDate;
        h.MstrJigyoshoCd = s.jigyoshoCd;
        h.MstrBumonCd = s.bumonCd;
        h.MstrBukaCd = s.bukaCd;
    });
    if (!list)
        return;
    openModal(list);
}

} // namespace Organisation
