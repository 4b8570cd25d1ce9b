/*
 * Edits one version of the head office or a branch, adding postal code, address and telephone to
 * the UnitEditor form. fromCompany() tells by the opener's screen name whether the company
 * settings opened it, and this decides the right to change, the held row and whether a handed-over
 * branch is loaded at the start. The postal code lives in a masked field: postalText() gives its
 * stored form, and an edit looks the address up anew. After a save a notice names the opener and
 * the stored branch.
 */
#include "organisation/gui/honshasitenjoho.h"
#include "core/gui/enterchain.h"
#include "core/gui/fields.h"
#include "core/gui/handover.h"
#include "core/gui/layout.h"
#include "core/gui/screens.h"
#include "core/input.h"
#include "core/session.h"
#include "core/storenotice.h"
#include "organisation/honshasiten.h"
#include "organisation/kaisha_lists.h"
#include <QComboBox>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Organisation {

const QString HonshaSitenJoho::kGamen = QStringLiteral("本社支店情報");

namespace {
const QString kSettings = QStringLiteral("会社情報設定");
const QString kPostalSearch = QStringLiteral("郵便番号検索");
const QString kNoPostal = QStringLiteral("___-____");

HonshaSiten::Input input(const UnitRow &in)
{
    // Filled by position: the order must follow the fields of HonshaSiten::Input.
    return {in.honshaShitenCd, in.name, in.kana, in.ryaku, in.daihyo, in.yuubin, in.juusho, in.tel, in.start, in.end};
}
} // namespace

HonshaSitenJoho::HonshaSitenJoho(QWidget *parent)
    : UnitEditor({Level::HonshaSiten, kGamen, QStringLiteral("HonshaSiten"), QStringLiteral("本社・支店"), false}, parent)
{
    mskYuubin = new QLineEdit(this);
    mskYuubin->setObjectName(QStringLiteral("mskYuubin"));
    // Seven optional digits with a fixed hyphen; an empty place shows as an underscore, the same
    // form in which the code is stored.
    mskYuubin->setInputMask(QStringLiteral("000-0000;_"));
    mskYuubin->setFixedWidth(100);
    cmdYuubin = new QPushButton(QStringLiteral("〒"), this);
    cmdYuubin->setObjectName(QStringLiteral("cmdYuubin"));
    cmdYuubin->setEnabled(Screens::available(kPostalSearch));
    cmdYuubin->setFixedWidth(36);
    txtJuusho = new TextField(200, Input::ImeMode::Hiragana, this);
    txtJuusho->setObjectName(QStringLiteral("txtJuusho"));
    txtTel = new CodeField(20, KeyKind::Telephone, this);
    txtTel->setObjectName(QStringLiteral("txtTel"));
    txtTel->setMaxLength(20);
    // Field and button share one widget, as addRow() gets a single one for this row.
    auto *postal = new QWidget(this);
    auto *row = Layout::marginless<QHBoxLayout>(postal);
    row->addWidget(mskYuubin);
    row->addWidget(cmdYuubin);
    row->addStretch(1);
    addRow(QStringLiteral("lblYuubin"), QStringLiteral(" 郵便番号"), postal);
    addRow(QStringLiteral("lblJuusho"), QStringLiteral(" 住所"), txtJuusho);
    addRow(QStringLiteral("lblTel"), QStringLiteral(" 電話（代表）"), txtTel);

    // The longest caption of the form sets the caption column.
    if (auto *kana = findChild<QLabel *>(QStringLiteral("lblHonshaSitenKana")))
        kana->setMinimumWidth(kana->sizeHint().width() + 8);
    enterChain()->chain({mskYuubin, txtJuusho, txtTel}, cmdClose);
    // textEdited is raised by typing and not by setText(), so loading a row keeps its stored
    // address.
    connect(mskYuubin, &QLineEdit::textEdited, this, &HonshaSitenJoho::postalEdited);
    connect(cmdYuubin, &QPushButton::clicked, this, &HonshaSitenJoho::cmdYuubin_Click);
}

bool HonshaSitenJoho::fromCompany() const { return MfrmCallGamen && MfrmCallGamen->screenName() == kSettings; }

Organisation::Failure HonshaSitenJoho::checkUnit(CADO &db, const UnitRow &in, const EditState &st)
{
    return HonshaSiten::check(db, input(in), st);
}

bool HonshaSitenJoho::saveUnit(CADO &db, const UnitRow &in, const EditState &st)
{
    return HonshaSiten::save(db, input(in), st);
}

// From the company settings: that screen holds its row and may be updated; else the master right.
bool HonshaSitenJoho::mayChange() const
{
    if (fromCompany()) {
        // An opener without a HeldRow part gives null here and the change is refused.
        const auto *row = dynamic_cast<const HeldRow *>(MfrmCallGamen.data());
        return row && row->MstrUserName.isEmpty() && row->MblnUpdKaisha;
    }
    return GblnMasterKoushin;
}

RecordEditor::OpenerRow HonshaSitenJoho::openerRow() const
{
    // From elsewhere the default value is returned; from the company settings the first member is
    // true and the name in that screen's row goes with it.
    if (!fromCompany())
        return {};
    const auto *row = dynamic_cast<const HeldRow *>(MfrmCallGamen.data());
    return {true, row ? row->MstrUserName : QString()};
}

QString HonshaSitenJoho::postalText() const
{
    // displayText() keeps the hyphen and the blanks, which text() would drop in part: 123 typed
    // gives "123-____".
    const QString t = mskYuubin->displayText();
    return t.isEmpty() ? kNoPostal : t;
}

// Every edit of the code replaces the address: empty until the code is complete or when unknown.
void HonshaSitenJoho::postalEdited() { txtJuusho->setText(GfncstrGetJusho(postalText())); }

void HonshaSitenJoho::cmdYuubin_Click()
{
    Screen *search = Screens::create(kPostalSearch);
    if (!search)
        return;
    openModal(search);
    // The answer is part of the search screen itself, so it is read before the screen is released
    // below. An empty postal code leaves the fields as they were.
    const auto *answer = dynamic_cast<const PostalAnswer *>(search);
    if (answer && !answer->MstrYuubin.isEmpty()) {
        // The mask supplies the hyphen, so just the digits are passed.
        mskYuubin->setText(QString(answer->MstrYuubin).remove(u'-'));
        // setText() does not raise textEdited, so the lookup is called by hand.
        postalEdited();
        // The address chosen in the search, not the table's first one.
        txtJuusho->setText(answer->MstrJusho);
    }
    search->deleteLater();
}

void HonshaSitenJoho::fillOwn(const UnitRow &row)
{
    // Turns the stored form back into digits: "123-4567" becomes 1234567, "123-____" becomes 123,
    // and the empty form clears the field.
    mskYuubin->setText(row.yuubin == kNoPostal ? QString() : QString(row.yuubin).remove(u'-').remove(u'_'));
    txtJuusho->setText(row.juusho);
    txtTel->setText(row.tel);
}

void HonshaSitenJoho::clearOwn()
{
    for (QLineEdit *e : {mskYuubin, txtJuusho, txtTel})
        e->clear();
}

void HonshaSitenJoho::collectOwn(UnitRow &row)
{
    // Stores the displayed form, so an empty field is saved as "___-____" and not as an empty
    // string.
    row.yuubin = postalText();
    row.juusho = txtJuusho->text();
    row.tel = txtTel->text();
}

QList<QWidget *> HonshaSitenJoho::ownFields() const { return {mskYuubin, txtJuusho, txtTel}; }

QWidget *HonshaSitenJoho::afterDaihyo() const { return mskYuubin; }

void HonshaSitenJoho::beforeFirstShow()
{
    // A branch code handed over by the section editor selects the version current on the date,
    // which is shown before the base class prepares the first show.
    if (!fromCompany() && !honshaSitenCd.isEmpty() && GobjCADO) {
        for (const UnitRow &r : currentRows(KaishaLists::readHonshaSiten(*GobjCADO), MstrSimeDate))
            if (r.honshaShitenCd == honshaSitenCd)
                showSingle(r);
    }
    UnitEditor::beforeFirstShow();
}

// The section editor that opened this one shows its branch combo anew, the stored branch chosen.
void HonshaSitenJoho::saved()
{
    UnitEditor::saved();
    // The opener's pointer goes along so that a receiver can tell whether the notice is meant for
    // it.
    emit StoreNotice::instance().branchStored(MfrmCallGamen.data(), loaded().honshaShitenCd);
}

} // namespace Organisation
