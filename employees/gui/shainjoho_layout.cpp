/*
 * Builds the widgets of the employee editor and ties them together before any record is shown. The
 * constructor makes the heading line, then the two pages through buildKihon and buildRenraku, and
 * only afterwards fills the combos and sets the input rules, since both steps work on the pages'
 * widgets. Edits reach the rest of the class through signals, which bring ages, reason for
 * leaving, post, section and photo up to date. The list and postal buttons go through openSide,
 * whose callback refills boxes and tells by its result whether the record changed. The small
 * helpers at the top give the fields their names, limits and grid places.
 */
#include "core/cado.h"
#include "core/gui/combos.h"
#include "core/gui/commandbar.h"
#include "core/gui/enterchain.h"
#include "core/gui/fields.h"
#include "core/gui/handover.h"
#include "core/gui/inputfilter.h"
#include "core/gui/kanareading.h"
#include "core/gui/masterlist.h"
#include "core/gui/screens.h"
#include "core/gui/spinbar.h"
#include "core/input.h"
#include "core/period.h"
#include "core/schedule.h"
#include "core/session.h"
#include "core/storenotice.h"
#include "core/soshiki.h"
#include "employees/gui/shainjoho.h"
#include "employees/gui/shainjoho_p.h"
#include "excel/gui/excelshutsuryoku.h"
#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>

// The controls of the employee editor's two pages, named as the rest of the program and the tests
// know them, with their key filters and the walk of Enter.

namespace {

using ShainJohoParts::code;
using ShainJohoParts::kPhotoSize;
using ShainJohoParts::setPostal;

// Free text is limited in Shift-JIS bytes, as the save counts it; a field of a character set
// (numbers, codes) in characters.
QLineEdit *edit(QWidget *parent, const char *name, int limit, const char *allowed = nullptr)
{
    // With a character set the validator must match the whole text, so "[0-9-]*" with limit 6
    // takes "12-345" and also an empty box, but no letter and no seventh character. The field owns
    // its validator.
    auto *e = new FieldEdit(parent);
    e->setObjectName(QString::fromUtf8(name));
    if (allowed) {
        e->setMaxLength(limit);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromUtf8(allowed)), e));
    } else {
        setByteLimit(e, limit);
    }
    return e;
}

// The first item added to an empty combo becomes the current one, so the index is put back to -1;
// otherwise a record without a value would appear with the first choice, such as 自己都合, already
// made.
QComboBox *combo(QWidget *parent, const char *name, const QStringList &items = {})
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromUtf8(name));
    c->addItems(items);
    c->setCurrentIndex(-1);
    return c;
}

// An auto-default button in a dialog answers Enter with a click; here Enter has to walk through
// the fields instead.
QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// The mask demands seven digits before hasAcceptableInput turns true. Its hyphen belongs to the
// text, so an untouched box reads "-" and not an empty string; do not test it with isEmpty.
QLineEdit *postalBox(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromUtf8(name));
    e->setInputMask(QStringLiteral("999-9999;_"));
    return e;
}

// Shared by the three relationship boxes of the contacts page, so that they offer the same choices
// in the same order.
const QStringList kKankei{"本人", "夫", "妻", "祖父", "祖母", "父", "母", "兄", "姉", "弟", "妹", "叔父", "叔母", "その他"};

// One line of a page: its caption (with the leading blank of the screen's labels) and up to three
// controls.
void addRow(QGridLayout *grid, int &row, const char *caption, QWidget *a, QWidget *b, QWidget *c)
{
    // The caption's parent is taken from the grid, which must therefore already be installed on
    // its group box. The caption goes to column 0 and the controls to columns 1 to 3; a null b or
    // c leaves its column empty. The caller's row counter is moved on, so the order of the calls
    // is the order on the screen.
    grid->addWidget(new QLabel(QStringLiteral(" ") + QString::fromUtf8(caption), grid->parentWidget()), row, 0);
    grid->addWidget(a, row, 1);
    if (b)
        grid->addWidget(b, row, 2);
    if (c)
        grid->addWidget(c, row, 3);
    ++row;
}

} // namespace

// The field pointers have no value until the page builders run as arguments of addPage, so nothing
// before those calls may touch a field. The index in optShainJoho, the order of the addPage calls
// and the argument of pageFields stand for the same page: 0 is the basic page, 1 the contacts.
ShainJoho::ShainJoho() : RecordEditor(QStringLiteral("社員情報"))
{
    // The list that opened the editor follows its saves itself; one open beside it is told.
    connect(this, &RecordEditor::recordSaved, this,
            [this](const QString &key) { emit StoreNotice::instance().employeeStored(MfrmCallGamen.data(), key); });
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral(" 社員番号"), this));
    lblShainBng = new QLabel(this);
    lblShainBng->setObjectName(QStringLiteral("lblShainBng"));
    lblShainBng->setMinimumWidth(100);
    head->addWidget(lblShainBng);
    head->addWidget(new QLabel(QStringLiteral(" 氏名"), this));
    lblShainName = new QLabel(this);
    lblShainName->setObjectName(QStringLiteral("lblShainName"));
    lblShainName->setMinimumWidth(160);
    head->addWidget(lblShainName);
    // Shown while a new employee's rows are being made.
    lblNowMaking = new QLabel(QStringLiteral("社員データを作成中です・・・"), this);
    lblNowMaking->setObjectName(QStringLiteral("lblNowMaking"));
    lblNowMaking->hide();
    head->addWidget(lblNowMaking);
    head->addStretch();
    body()->addLayout(head);

    cmdExcel = addExcelCommand([this] { ExcelShutsuryoku::openFor(*this); });
    cmdExcel->setEnabled(false);
    const QString opt = QStringLiteral("optShainJoho");
    optShainJoho[0] = addPage(opt, QStringLiteral("基本情報"), buildKihon(), head, QStringLiteral("＜基本情報＞"), 10037);
    optShainJoho[1] = addPage(opt, QStringLiteral("連絡先"), buildRenraku(), head, QStringLiteral("＜連絡先＞"), 10038);
    body()->addWidget(pageStack(), 1);
    // The button for 所属コード一覧 made in buildKihon already refers to m_filter, but reads it only when
    // clicked, so creating it after the pages is in time.
    m_filter = new OrganisationFilter(this);
    connect(m_filter, &OrganisationFilter::chosen, this, [this](int level, bool byUser) {
        // Only a section picked by the user goes on to sectionChosen; a change reported with
        // byUser false, or one of another level, stops here.
        if (byUser && level == OrganisationFilter::Buka)
            sectionChosen();
    });
    fillCombos();
    // The contacts page's changes count like the basic page's (the base follows the page shown).
    const int slot = metaObject()->indexOfSlot("fieldChanged()");
    // One loop serves different widget classes by connecting the change signal of the user
    // property: the text of a line edit, the current text of a combo. The connection is made by
    // index, so fieldChanged() must stay a slot of exactly that signature; the lookup would
    // otherwise give -1 and these edits would go unnoticed, with no error from the compiler.
    for (QWidget *w : pageFields(1)) {
        const QMetaProperty user = w->metaObject()->userProperty();
        if (user.hasNotifySignal())
            QMetaObject::connect(w, user.notifySignalIndex(), this, slot);
    }
    setInputRules();
    // Its fields would ask for more than the smallest desktop's width; they share it instead.
    resize(1000, sizeHint().height());
}

// Key filters, input modes and the walk of Enter through each page.
void ShainJoho::setInputRules()
{
    using Input::ImeMode;
    Input::installKeyFilter(txtShainBng, 8);
    for (QLineEdit *t : {txtTel, txtNaisen, txtKeitai, txtFax, txtKinkyuTel, txtHoshouTel})
        Input::installKeyFilter(t, 10);
    // Codes, numbers, dates, mail and passwords are typed without an input method, Japanese text
    // starts in Hiragana, and the readings in half-width Katakana. A new field gets its mode only
    // by being added to one of these lists.
    for (QWidget *w : std::initializer_list<QWidget *>{txtShainBng, txtSeinenGappi, txtNyusha, txtTaishoku, txtTanka,
                                                       cmbJigyosho, cmbBumon, cmbBuka, cmbYakushoku, cmbKengen, cmbSimeDay,
                                                       txtTel, txtNaisen, txtKeitai, txtFax, txtMail, txtHomepage,
                                                       txtKinkyuTel, txtHoshouTel, txtPassword, txtPasswordKakunin})
        Input::setImeMode(w, ImeMode::Disabled);
    for (QWidget *w : std::initializer_list<QWidget *>{txtMyoji, txtName, txtGakureki, txtJuusho, txtSetaiNusi,
                                                       txtMoyoriEki, txtHonsekiJuusho, txtKinkyuJuusho, txtKinkyuSetaiNusi,
                                                       txtHoshouJuusho, txtHoshouName})
        Input::setImeMode(w, ImeMode::Hiragana);
    for (QWidget *w : {txtMyojiKana, txtNameKana})
        Input::setImeMode(w, ImeMode::HalfKatakana);
    // The names of the fields in their messages, as the save names them.
    for (auto [w, name] : std::initializer_list<std::pair<QWidget *, const char *>>{
             {txtShainBng, "社員番号"}, {txtMyoji, "名字"}, {txtName, "名前"}, {txtMyojiKana, "名字ｶﾅ"},
             {txtNameKana, "名前ｶﾅ"}, {txtGakureki, "最終学歴"}, {txtPassword, "パスワード"},
             {txtPasswordKakunin, "パスワード"}, {txtJuusho, "住所"}, {txtSetaiNusi, "世帯主"}, {txtTel, "電話"},
             {txtNaisen, "内線番号"}, {txtKeitai, "携帯電話"}, {txtFax, "ＦＡＸ"}, {txtMail, "メール"}, {txtHomepage, "ホームページ"},
             {txtMoyoriEki, "最寄駅"}, {txtHonsekiJuusho, "本籍地住所"}, {txtKinkyuJuusho, "緊急連絡先"},
             {txtKinkyuSetaiNusi, "緊急連絡先世帯主"}, {txtKinkyuTel, "緊急連絡先電話"},
             {txtHoshouJuusho, "保証人住所"}, {txtHoshouName, "保証人氏名"}, {txtHoshouTel, "保証人電話"}})
        Input::setFieldName(w, QString::fromUtf8(name));

    // A fixed successor is given as a widget, one that depends on the state of the page as a
    // function. The basic and the contacts page have separate walks, both ending at cmdClose; the
    // list and postal buttons are not stops.
    auto *chain = new EnterChain(this);
    chain->chain({txtShainBng, txtMyoji, txtName, txtMyojiKana, txtNameKana, txtSeinenGappi, txtNyusha, txtTaishoku,
                  cmbTaishokuRiyuu},
                 optSex[0]);
    // The walk lands on the sex already chosen: optSex[1] when it is checked, otherwise optSex[0],
    // which also covers a record where neither is.
    chain->add(cmbTaishokuRiyuu, EnterChain::Next([this]() -> QWidget * { return optSex[optSex[1]->isChecked() ? 1 : 0]; }));
    for (QRadioButton *o : optSex)
        chain->add(o, EnterChain::Next([this]() -> QWidget * {
            // Leaving the sex leads to whichever of the three spouse buttons is checked. Unlike
            // the step before, there is no fallback: with none checked the function names no
            // target and returns nullptr.
            for (QRadioButton *h : optHaiguusha)
                if (h->isChecked())
                    return h;
            return nullptr;
        }));
    for (QRadioButton *o : optHaiguusha)
        chain->add(o, cmbKetueki);
    chain->add(cmbKetueki, txtGakureki);
    chain->add(txtGakureki, EnterChain::Next([this]() -> QWidget * {
        // Passes over both password boxes when the password is disabled, going straight to the
        // work section. The cast is needed because the two branches are pointers to different
        // classes, and the conditional needs a common type.
        return txtPassword->isEnabled() ? static_cast<QWidget *>(txtPassword) : cmbJigyosho;
    }));
    chain->add(txtPassword, txtPasswordKakunin);
    chain->chain({txtPasswordKakunin, cmbJigyosho, cmbBumon, cmbBuka, cmbYakushoku, cmbKengen, txtTanka, cmbSimeDay,
                  cmbKyujituPtn, cmbNmlKinmuTaikei, cmbHlyKinmuTaikei},
                 cmdClose);
    chain->chain({mskYuubin, txtJuusho, txtSetaiNusi, cmbKankei, txtTel, txtNaisen, txtKeitai, txtFax, txtMail,
                  txtHomepage, cmbTuukinShudan, txtMoyoriEki, cmbTuukinTime, mskHonsekiYuubin, txtHonsekiJuusho,
                  mskKinkyuYuubin, txtKinkyuJuusho, txtKinkyuSetaiNusi, cmbKinkyuKankei, txtKinkyuTel, mskHoshouYuubin,
                  txtHoshouJuusho, txtHoshouName, cmbHoshouKankei, txtHoshouTel},
                 cmdClose);
}

// Creates the fields first and places them afterwards, so the order of the rows can be changed in
// the add and addWork calls alone. The returned box is handed to addPage by the constructor, and
// its children live and die with it.
QWidget *ShainJoho::buildKihon()
{
    auto *fraKihon = new QGroupBox(this);
    fraKihon->setObjectName(QStringLiteral("fraKihon"));
    auto *grid = new QGridLayout(fraKihon);
    int row = 0;
    const auto add = [&](const char *caption, QWidget *a, QWidget *b = nullptr, QWidget *c = nullptr) {
        addRow(grid, row, caption, a, b, c);
    };
    txtShainBng = edit(fraKihon, "txtShainBng", 10, "[0-9A-Za-z]*");
    // For free text, 20 bytes mean ten full-width characters or twenty half-width ones, so the
    // name boxes hold ten kanji each and the readings twenty half-width kana.
    txtMyoji = edit(fraKihon, "txtMyoji", 20);
    txtName = edit(fraKihon, "txtName", 20);
    txtMyojiKana = edit(fraKihon, "txtMyojiKana", 20);
    txtNameKana = edit(fraKihon, "txtNameKana", 20);
    KanaReading::attach(txtMyoji, txtMyojiKana);
    KanaReading::attach(txtName, txtNameKana);
    // A name emptied takes its reading with it.
    for (auto [name, kana] : {std::pair{txtMyoji, txtMyojiKana}, std::pair{txtName, txtNameKana}})
        connect(name, &QLineEdit::textEdited, kana, [kana](const QString &t) {
            // textEdited comes from the user's editing and not from setText, so filling an empty
            // name from a record does not wipe the reading.
            if (t.isEmpty())
                kana->clear();
        });
    // The dates and the unit price step with the spin bars beside them.
    const auto dateBox = [fraKihon](const char *name, const char *spin, SpinBar *&bar, const char *caption) {
        // Returns the date box and sets the spin bar's member through the reference, so one call
        // fills two members. It also gives the field its name for messages, which is why the three
        // dates are missing from the name list in setInputRules.
        auto *d = new DateField(fraKihon);
        d->setObjectName(QString::fromUtf8(name));
        d->setFieldName(QString::fromUtf8(caption));
        bar = new SpinBar(fraKihon);
        bar->setObjectName(QString::fromUtf8(spin));
        d->attachSpin(bar);
        return d;
    };
    txtSeinenGappi = dateBox("txtSeinenGappi", "vsbSeinenGappi", vsbSeinenGappi, "生年月日");
    txtNyusha = dateBox("txtNyusha", "vsbNyusha", vsbNyusha, "入社年月日");
    txtTaishoku = dateBox("txtTaishoku", "vsbTaishoku", vsbTaishoku, "退職年月日");
    const auto withSpin = [fraKihon](QWidget *field, SpinBar *bar) {
        // A grid cell takes one widget, so field and spin bar are wrapped in a container that
        // becomes their parent. Without margins or spacing they look like one control, and the
        // field takes all the extra width.
        auto *w = new QWidget(fraKihon);
        auto *row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(field, 1);
        row->addWidget(bar);
        return w;
    };
    lblNenrei = new QLabel(fraKihon);
    lblNenrei->setObjectName(QStringLiteral("lblNenrei"));
    lblKinzokuNen = new QLabel(fraKihon);
    lblKinzokuNen->setObjectName(QStringLiteral("lblKinzokuNen"));
    cmbTaishokuRiyuu = combo(fraKihon, "cmbTaishokuRiyuu",
                             {"自己都合", "会社都合", "定年", "期間満了", "解雇", "死亡", "倒産", "その他"});
    cmbKetueki = combo(fraKihon, "cmbKetueki", {"A型", "B型", "O型", "AB型", "不明"});
    txtGakureki = edit(fraKihon, "txtGakureki", 100);
    // Radio buttons exclude each other among the children of one parent. Sex and spouse therefore
    // need containers of their own; directly on fraKihon, choosing 女 would uncheck the spouse's 有.
    auto *fraSex = new QWidget(fraKihon);
    fraSex->setObjectName(QStringLiteral("fraSex"));
    auto *sexRow = new QHBoxLayout(fraSex);
    sexRow->setContentsMargins(0, 0, 0, 0);
    const char *const sexes[] = {"男", "女"};
    for (int i = 0; i < 2; ++i) {
        optSex[i] = new QRadioButton(QString::fromUtf8(sexes[i]), fraSex);
        optSex[i]->setObjectName(arrayName(QStringLiteral("optSex"), i));
        sexRow->addWidget(optSex[i]);
    }
    auto *fraHaiguusha = new QWidget(fraKihon);
    fraHaiguusha->setObjectName(QStringLiteral("fraHaiguusha"));
    auto *spouseRow = new QHBoxLayout(fraHaiguusha);
    spouseRow->setContentsMargins(0, 0, 0, 0);
    const char *const spouses[] = {"有", "無", "不明"};
    for (int i = 0; i < 3; ++i) {
        optHaiguusha[i] = new QRadioButton(QString::fromUtf8(spouses[i]), fraHaiguusha);
        optHaiguusha[i]->setObjectName(arrayName(QStringLiteral("optHaiguusha"), i));
        spouseRow->addWidget(optHaiguusha[i]);
    }
    txtPassword = edit(fraKihon, "txtPassword", 20);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPasswordKakunin = edit(fraKihon, "txtPasswordKakunin", 20);
    txtPasswordKakunin->setEchoMode(QLineEdit::Password);

    add("社員番号", txtShainBng);
    add("氏名", txtMyoji, txtName);
    add("氏名ｶﾅ", txtMyojiKana, txtNameKana);
    add("性別", fraSex);
    add("生年月日", withSpin(txtSeinenGappi, vsbSeinenGappi), new QLabel(QStringLiteral("年齢"), fraKihon), lblNenrei);
    add("入社年月日", withSpin(txtNyusha, vsbNyusha), new QLabel(QStringLiteral("勤続年数"), fraKihon), lblKinzokuNen);
    add("退職年月日", withSpin(txtTaishoku, vsbTaishoku), new QLabel(QStringLiteral("理由"), fraKihon), cmbTaishokuRiyuu);
    add("血液型", cmbKetueki);
    add("配偶者", fraHaiguusha);
    add("最終学歴", txtGakureki);
    add("パスワード", txtPassword, new QLabel(QStringLiteral("確認"), fraKihon), txtPasswordKakunin);

    auto *photoBox = new QVBoxLayout;
    picShainPhoto = new QLabel(fraKihon);
    picShainPhoto->setObjectName(QStringLiteral("picShainPhoto"));
    picShainPhoto->setFixedSize(kPhotoSize);
    picShainPhoto->setFrameShape(QFrame::Box);
    // The picture is stretched to the fixed size of the label in both directions, so the label
    // itself does not keep its proportions.
    picShainPhoto->setScaledContents(true);
    // With this policy the label's own actions form its context menu, so adding the action below
    // is all the menu needs.
    picShainPhoto->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *clearPhoto = new QAction(QStringLiteral("クリア"), picShainPhoto);
    clearPhoto->setObjectName(QStringLiteral("MenuClear"));
    picShainPhoto->addAction(clearPhoto);
    // A label has no edit signal that could report the change, so removing the photo has to call
    // setChanged itself; without it the removal would not count as an edit.
    connect(clearPhoto, &QAction::triggered, this, [this] {
        showPhoto(QString());
        setChanged();
    });
    cmdPhotoRead = button(fraKihon, QStringLiteral("cmdPhotoRead"), QStringLiteral("写真読込"));
    connect(cmdPhotoRead, &QPushButton::clicked, this, &ShainJoho::readPhoto);
    photoBox->addWidget(picShainPhoto);
    photoBox->addWidget(cmdPhotoRead);
    photoBox->addStretch();
    // Columns 0 to 3 belong to caption and controls, so the photo stands in column 4, beside rows
    // 0 to 5, from 社員番号 down to 入社年月日.
    grid->addLayout(photoBox, 0, 4, 6, 1);

    auto *frame1 = new QGroupBox(QStringLiteral("勤務情報"), fraKihon);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *work = new QGridLayout(frame1);
    cmbJigyosho = combo(frame1, "cmbJigyosho");
    cmbBumon = combo(frame1, "cmbBumon");
    cmbBuka = combo(frame1, "cmbBuka");
    cmbYakushoku = combo(frame1, "cmbYakushoku");
    cmbKengen = combo(frame1, "cmbKengen");
    // Kept in a local of its real class because attachSpin is called on the AmountField, while the
    // member txtTanka is only a QLineEdit pointer.
    auto *tanka = new AmountField(5, frame1);
    tanka->setObjectName(QStringLiteral("txtTanka"));
    txtTanka = tanka;
    vsbTanka = new SpinBar(frame1);
    vsbTanka->setObjectName(QStringLiteral("vsbTanka"));
    tanka->attachSpin(vsbTanka);
    // The single-digit day is padded with a blank to two characters, so an exact search for "5"
    // finds nothing and " 5" is the text to use. The entry 31 stands for the end of the month, as
    // the note beside the box says.
    cmbSimeDay = combo(frame1, "cmbSimeDay", {" 5", "10", "15", "20", "25", "31"});
    cmbKyujituPtn = combo(frame1, "cmbKyujituPtn");
    cmbNmlKinmuTaikei = combo(frame1, "cmbNmlKinmuTaikei");
    cmbHlyKinmuTaikei = combo(frame1, "cmbHlyKinmuTaikei");
    cmdShozoku = button(frame1, QStringLiteral("cmdShozoku"), QStringLiteral("一覧"));
    cmdYakushoku = button(frame1, QStringLiteral("cmdYakushoku"), QStringLiteral("一覧"));
    cmdKengen = button(frame1, QStringLiteral("cmdKengen"), QStringLiteral("一覧"));
    cmdKyujituPtn = button(frame1, QStringLiteral("cmdKyujituPtn"), QStringLiteral("一覧"));
    for (int i = 0; i < 2; ++i)
        cmdKinmuTaikei[i] = button(frame1, arrayName(QStringLiteral("cmdKinmuTaikei"), i), QStringLiteral("一覧"));
    int w = 0;
    // The counterpart of addRow for the inner frame: it counts rows in w, apart from the page's
    // own row, and takes one field with an optional button or note beside it.
    const auto addWork = [&](const char *caption, QWidget *field, QWidget *side = nullptr) {
        work->addWidget(new QLabel(QStringLiteral(" ") + QString::fromUtf8(caption), frame1), w, 0);
        work->addWidget(field, w, 1);
        if (side)
            work->addWidget(side, w, 2);
        ++w;
    };
    addWork("事業所", cmbJigyosho, cmdShozoku);
    addWork("部門", cmbBumon);
    addWork("部課", cmbBuka);
    addWork("役職", cmbYakushoku, cmdYakushoku);
    addWork("権限", cmbKengen, cmdKengen);
    // withSpin makes its container a child of fraKihon, but adding it to this grid moves it into
    // Frame1 with the two controls inside.
    addWork("時間単価", withSpin(txtTanka, vsbTanka));
    addWork("締日", cmbSimeDay, new QLabel(QStringLiteral("日（末締めの場合 = 31）"), frame1));
    addWork("休日パターン", cmbKyujituPtn, cmdKyujituPtn);
    addWork("平日勤務体系", cmbNmlKinmuTaikei, cmdKinmuTaikei[0]);
    addWork("休日勤務体系", cmbHlyKinmuTaikei, cmdKinmuTaikei[1]);
    for (QComboBox *c : {cmbJigyosho, cmbBumon, cmbBuka, cmbYakushoku, cmbKengen, cmbKyujituPtn, cmbNmlKinmuTaikei,
                         cmbHlyKinmuTaikei})
        c->setMinimumWidth(200);
    for (QPushButton *b : {cmdShozoku, cmdYakushoku, cmdKengen, cmdKyujituPtn, cmdKinmuTaikei[0], cmdKinmuTaikei[1]})
        b->setFixedWidth(56);
    work->setRowStretch(w, 1);
    // Eleven lines were added, so row is 11 here. The frame spans twelve rows, 0 to 11, and the
    // empty row 11 takes the spare height, which keeps the lines together at the top.
    grid->addWidget(frame1, 0, 5, row + 1, 1);
    grid->setRowStretch(row, 1);

    // textChanged also fires when the program sets the text, so loading a record refreshes the
    // ages just as typing does.
    connect(txtSeinenGappi, &QLineEdit::textChanged, this, &ShainJoho::updateAges);
    connect(txtNyusha, &QLineEdit::textChanged, this, &ShainJoho::updateAges);
    // Applies to a date emptied by the program too. Code that fills both fields should set the
    // date first and the reason after it, or the reason can be lost again.
    connect(txtTaishoku, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.isEmpty())
            cmbTaishokuRiyuu->setCurrentIndex(-1);
    });
    // Dates are kept as "yyyy/mm/dd"; one outside the accepted years is cleared.
    for (QLineEdit *d : {txtSeinenGappi, txtNyusha, txtTaishoku})
        connect(d, &QLineEdit::editingFinished, this, [d] {
            const QString t = d->text();
            if (t.isEmpty())
                return;
            // An accepted 1 April 2010 is written back as 2010/04/01; a rejected text becomes
            // empty. Setting the text does not end the editing again, so there is no loop, but it
            // does send textChanged: a rejected leaving date therefore clears the reason for
            // leaving as well.
            d->setText(GfncblnDateCheck(t) ? CADO::dateParam(t).toDate().toString(QStringLiteral("yyyy/MM/dd")) : QString());
        });
    // Waits for the end of the editing, so that the box may be blank while a new price is being
    // typed.
    connect(txtTanka, &QLineEdit::editingFinished, this, [this] {
        if (txtTanka->text().isEmpty())
            txtTanka->setText(QStringLiteral("0"));
    });
    // activated is sent for the user's choice only, so refilling the list or loading a record does
    // not run postChosen. The callback for 役職一覧 below calls it directly for that reason.
    connect(cmbYakushoku, &QComboBox::activated, this, &ShainJoho::postChosen);

    using Refill = std::function<bool(Screen *, const QString &)>;
    // Availability is asked once, while the page is built. Screen name and callbacks are captured
    // by value because the click comes long after buildKihon has returned. Mind the order: this
    // helper takes the refill first, openSide the handover first.
    const auto side = [this](QPushButton *b, const QString &screen, Refill refill,
                             std::function<void(Screen *)> handOver = {}) {
        b->setEnabled(Screens::available(screen));
        connect(b, &QPushButton::clicked, this, [this, screen, refill, handOver] { openSide(screen, handOver, refill); });
    };
    const auto calledFromHere = [](Screen *s) {
        if (auto *l = qobject_cast<MasterList *>(s))
            l->MblnCallShain = true;
    };
    // Turns a plain refill into the callback openSide expects. Its false means that fresh lists
    // alone do not change the employee's record.
    const auto keep = [](std::function<void()> f) -> Refill {
        return [f](Screen *, const QString &) {
            f();
            return false;
        };
    };
    side(cmdShozoku, QStringLiteral("所属コード一覧"), keep([this] {
        // The codes on the screen are read out first and handed to load, so the reload starts from
        // the units now chosen.
        const QString j = code(cmbJigyosho), b = code(cmbBumon), k = code(cmbBuka);
        m_filter->load(m_simeDate, j, b, k, QString());
    }));
    // A post created in the list is the employee's post from then on, with its right suggested.
    side(cmdYakushoku, QStringLiteral("役職一覧"), [this](Screen *, const QString &saved) {
        const QString before = code(cmbYakushoku);
        // Must be decided before the refill, after which the new code could be in the box. With 01
        // and 02 listed, saving 03 gives index -1 and counts as created, so 03 is chosen; saving
        // 02 finds it and only refills around the post chosen before. A page that is not editable
        // also keeps its post.
        const bool created = !saved.isEmpty() && GfncintGetComboIndex(cmbYakushoku, saved) < 0 && isEditable();
        fillYakushoku(created ? saved : before);
        // If the refilled box does not offer the created post, nothing is selected and no change
        // is reported.
        if (!created || cmbYakushoku->currentIndex() < 0)
            return false;
        postChosen();
        return true;
    }, calledFromHere);
    side(cmdKengen, QStringLiteral("権限一覧"), keep([this] { fillKengen(code(cmbKengen)); }), calledFromHere);
    // This list serves several kinds of master data, so it has to be told which kind it is opened
    // for. After it closes, fillCombos renews the boxes.
    side(cmdKyujituPtn, QStringLiteral("各種マスタ一覧"), keep([this] { fillCombos(); }), [](Screen *s) {
        if (auto *h = dynamic_cast<MasterKindHandOver *>(s))
            h->MstrMasterKind = QStringLiteral("休日パターン");
    });
    for (QPushButton *b : cmdKinmuTaikei)
        side(b, QStringLiteral("会社情報設定"), keep([this] { fillCombos(); }), [](Screen *s) {
            // SimeDateHandOver is a second base beside the QObject line and no QObject itself, so
            // dynamic_cast finds it where qobject_cast is not meant for it. The date comes from
            // the globals GstrNengetsudo and GintKaishaShimebi, not from this screen's m_simeDate.
            if (auto *h = dynamic_cast<SimeDateHandOver *>(s))
                h->MstrSimeDate = GfncvarShimeDateFromYM(GstrNengetsudo, GintKaishaShimebi);
        });
    return fraKihon;
}

// Follows the pattern of the basic page: fields, then their connections, then the rows. Each of
// the four addresses consists of a postal box, a button and an address box, tied together by their
// index.
QWidget *ShainJoho::buildRenraku()
{
    auto *fraRenraku = new QGroupBox(this);
    fraRenraku->setObjectName(QStringLiteral("fraRenraku"));
    auto *grid = new QGridLayout(fraRenraku);
    int row = 0;
    const auto add = [&](const char *caption, QWidget *a, QWidget *b = nullptr, QWidget *c = nullptr) {
        addRow(grid, row, caption, a, b, c);
    };
    // Fields with this set count their limit in characters; the mail and homepage boxes have no
    // set and count bytes.
    const char *const digitsDash = "[0-9-]*";
    mskYuubin = postalBox(fraRenraku, "mskYuubin");
    txtJuusho = edit(fraRenraku, "txtJuusho", 200);
    txtSetaiNusi = edit(fraRenraku, "txtSetaiNusi", 40);
    cmbKankei = combo(fraRenraku, "cmbKankei", kKankei);
    txtTel = edit(fraRenraku, "txtTel", 20, digitsDash);
    txtNaisen = edit(fraRenraku, "txtNaisen", 6, digitsDash);
    txtKeitai = edit(fraRenraku, "txtKeitai", 20, digitsDash);
    txtFax = edit(fraRenraku, "txtFax", 20, digitsDash);
    txtMail = edit(fraRenraku, "txtMail", 30);
    txtHomepage = edit(fraRenraku, "txtHomepage", 30);
    cmbTuukinShudan = combo(fraRenraku, "cmbTuukinShudan", {"電車", "バス", "乗用車", "バイク", "自転車", "徒歩", "その他"});
    txtMoyoriEki = edit(fraRenraku, "txtMoyoriEki", 40);
    cmbTuukinTime = combo(fraRenraku, "cmbTuukinTime", {"15", "30", "45", "60", "75", "90"});
    cmbTuukinTime->setEditable(true);
    // Takes blank or up to three digits, so 40 is as good as the listed 45. A typed value need not
    // match an item; the text of the box holds it, not the index.
    cmbTuukinTime->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), cmbTuukinTime));
    mskHonsekiYuubin = postalBox(fraRenraku, "mskHonsekiYuubin");
    txtHonsekiJuusho = edit(fraRenraku, "txtHonsekiJuusho", 200);
    mskKinkyuYuubin = postalBox(fraRenraku, "mskKinkyuYuubin");
    txtKinkyuJuusho = edit(fraRenraku, "txtKinkyuJuusho", 200);
    txtKinkyuSetaiNusi = edit(fraRenraku, "txtKinkyuSetaiNusi", 40);
    cmbKinkyuKankei = combo(fraRenraku, "cmbKinkyuKankei", kKankei);
    txtKinkyuTel = edit(fraRenraku, "txtKinkyuTel", 20, digitsDash);
    mskHoshouYuubin = postalBox(fraRenraku, "mskHoshouYuubin");
    txtHoshouJuusho = edit(fraRenraku, "txtHoshouJuusho", 200);
    txtHoshouName = edit(fraRenraku, "txtHoshouName", 40);
    cmbHoshouKankei = combo(fraRenraku, "cmbHoshouKankei", kKankei);
    txtHoshouTel = edit(fraRenraku, "txtHoshouTel", 20, digitsDash);
    // The two arrays and cmdYuubin share one order: home, 本籍地, emergency contact, guarantor. The
    // rows at the end place the buttons by the same numbers, so a change of order must be made in
    // all of them.
    QLineEdit *postal[] = {mskYuubin, mskHonsekiYuubin, mskKinkyuYuubin, mskHoshouYuubin};
    QLineEdit *address[] = {txtJuusho, txtHonsekiJuusho, txtKinkyuJuusho, txtHoshouJuusho};
    for (int i = 0; i < 4; ++i) {
        cmdYuubin[i] = button(fraRenraku, arrayName(QStringLiteral("cmdYuubin"), i), QStringLiteral("〒"));
        cmdYuubin[i]->setEnabled(Screens::available(QStringLiteral("郵便番号検索")));
        // Copied into locals of the pass because the lambdas run after the arrays and i are gone;
        // the widgets they point to stay with the page.
        QLineEdit *p = postal[i], *a = address[i];
        connect(cmdYuubin[i], &QPushButton::clicked, this, [this, p, a] {
            openSide(QStringLiteral("郵便番号検索"), {}, [p, a](Screen *s, const QString &) {
                const auto *answer = dynamic_cast<const PostalAnswer *>(s);
                // Without a postal code in the answer nothing was picked, so both boxes keep their
                // text and the record does not count as changed.
                if (!answer || answer->MstrYuubin.isEmpty())
                    return false;
                setPostal(p, answer->MstrYuubin);
                a->setText(answer->MstrJusho);
                return true; // the chosen address is the user's change
            });
        });
        // The address follows the postal code as it is typed: the address of a complete, known
        // code, else nothing.
        connect(p, &QLineEdit::textEdited, this, [p, a] {
            // While 123-456 is in the box the mask is incomplete and the address is emptied; the
            // seventh digit starts the lookup, with the hyphen in the text. Because textEdited
            // reports typing only, filling the page from a record does not replace the stored
            // address.
            a->setText(p->hasAcceptableInput() ? GfncstrGetJusho(p->text()) : QString());
        });
    }
    cmdMail = button(fraRenraku, QStringLiteral("cmdMail"), QStringLiteral("メール"));
    cmdHomepage = button(fraRenraku, QStringLiteral("cmdHomepage"), QStringLiteral("ホームページ"));
    connect(cmdMail, &QPushButton::clicked, this, [this] {
        // Works on the text in the box, saved or not. An empty URL means there is nothing to open
        // and the click has no effect; anything else goes to the desktop's own handler.
        const QUrl url = ShainSave::mailUrl(txtMail->text());
        if (!url.isEmpty())
            QDesktopServices::openUrl(url);
    });
    connect(cmdHomepage, &QPushButton::clicked, this, [this] {
        const QUrl url = ShainSave::homePageUrl(txtHomepage->text());
        if (!url.isEmpty())
            QDesktopServices::openUrl(url);
    });

    add("郵便番号", mskYuubin, cmdYuubin[0]);
    add("住所", txtJuusho);
    add("世帯主", txtSetaiNusi, new QLabel(QStringLiteral("本人との関係"), fraRenraku), cmbKankei);
    add("電話", txtTel, new QLabel(QStringLiteral("内線番号"), fraRenraku), txtNaisen);
    add("携帯電話", txtKeitai, new QLabel(QStringLiteral("ＦＡＸ"), fraRenraku), txtFax);
    add("メール", txtMail, cmdMail);
    add("ホームページ", txtHomepage, cmdHomepage);
    add("通勤手段", cmbTuukinShudan, new QLabel(QStringLiteral("最寄り駅"), fraRenraku), txtMoyoriEki);
    add("通勤時間", cmbTuukinTime, new QLabel(QStringLiteral("分"), fraRenraku));
    add("本籍地住所", mskHonsekiYuubin, cmdYuubin[1]);
    // An empty caption marks the line as the continuation of the one above, which holds the postal
    // code of the same address.
    add("", txtHonsekiJuusho);
    add("緊急連絡先", mskKinkyuYuubin, cmdYuubin[2]);
    add("", txtKinkyuJuusho);
    add("世帯主", txtKinkyuSetaiNusi, new QLabel(QStringLiteral("本人との関係"), fraRenraku), cmbKinkyuKankei);
    add("電話", txtKinkyuTel);
    add("保証人", mskHoshouYuubin, cmdYuubin[3]);
    add("", txtHoshouJuusho);
    add("氏名", txtHoshouName, new QLabel(QStringLiteral("本人との関係"), fraRenraku), cmbHoshouKankei);
    add("電話", txtHoshouTel);
    // Nineteen lines fill rows 0 to 18, so the stretch goes to the empty row 19 and the lines stay
    // together at the top.
    grid->setRowStretch(row, 1);
    return fraRenraku;
}
