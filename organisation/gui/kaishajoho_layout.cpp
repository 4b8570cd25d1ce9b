/*
 * Builds the two pages of the company settings screen and connects their controls to the methods
 * that load, sort, open and delete. The constructor has each page made by its own build method,
 * which creates the widgets and stores them in the public members. Only after both have run does
 * it link the focus chain, the shared menu and the office count, because these use the widgets of
 * the pages. The data arrives later, so handlers that work on the lists are tied to signals of
 * user action or are held back by m_filling.
 */
#include "core/gui/combos.h"
#include "core/gui/commandbar.h"
#include "core/gui/enterchain.h"
#include "core/gui/fields.h"
#include "core/gui/hardcopy.h"
#include "core/gui/icons.h"
#include "core/gui/inputfilter.h"
#include "core/gui/kanareading.h"
#include "excel/gui/excelshutsuryoku.h"
#include "core/gui/layout.h"
#include "core/gui/listgrid.h"
#include "core/gui/screens.h"
#include "core/input.h"
#include "core/session.h"
#include "core/storenotice.h"
#include "organisation/gui/kaishajoho.h"
#include <QStackedWidget>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

// The controls of the company settings, named as the rest of the program and the tests know them.

namespace {

using Layout::caption;
using Layout::named;

// Both ends are included: 10 to 95 in steps of 5 gives 18 items. With space2 the numbers are
// padded to two characters, so 1 becomes " 1", which is the form findText() looks for. The step
// must be positive or the loop would not end.
QStringList numbers(int from, int to, int step, bool space2)
{
    QStringList items;
    for (int n = from; n <= to; n += step)
        items << (space2 ? QStringLiteral("%1").arg(n, 2) : QString::number(n));
    return items;
}

// A list's commands 新規, 修正 and 削除 (named prefix + New, Modify, Delete) at the right under
// it; the grid's new-row and Delete keys press the first and the last.
void addListCommands(QVBoxLayout *lv, ListGrid *grid, QWidget *list, const QString &prefix, QPushButton *&add,
                     QPushButton *&modify, QPushButton *&remove)
{
    // The buttons are handed back through the reference parameters, so the caller's members are
    // set once this returns and can be connected then.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    add = named(new QPushButton(QStringLiteral("新規"), list), prefix + QStringLiteral("New"));
    modify = named(new QPushButton(QStringLiteral("修正"), list), prefix + QStringLiteral("Modify"));
    remove = named(new QPushButton(QStringLiteral("削除"), list), prefix + QStringLiteral("Delete"));
    // The grid's keys go through click(), which does nothing on a disabled button. The enabled
    // states set by the selection handlers therefore apply to the keyboard as well.
    QObject::connect(grid, &ListGrid::newRequested, add, &QPushButton::click);
    QObject::connect(grid, &ListGrid::deleteRequested, remove, &QPushButton::click);
    for (QPushButton *b : {add, modify, remove})
        buttons->addWidget(b);
    lv->addLayout(buttons);
}

} // namespace

KaishaJoho::KaishaJoho() : RecordEditor(kGamen, nullptr, Form::Single)
{
    QVBoxLayout *v = body();
    auto *lblTitle = named(new QLabel(kGamen, this), QStringLiteral("lblTitle"));
    QFont f = lblTitle->font();
    // Scaled from the default font, so the title keeps its proportion to the other texts.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    f.setBold(true);
    lblTitle->setFont(f);
    auto *top = new QHBoxLayout;
    top->addWidget(lblTitle);
    top->addStretch(1);
    // One page at a time, both parts of the one record: a switch asks nothing.
    const QString opt = QStringLiteral("optKaishaJoho");
    // buildKihon() runs here as an argument, so the first page's widgets exist from this line on.
    // The page numbers follow the order of these two calls, and pageShown() and beforeFirstShow()
    // rely on 0 and 1.
    optKaishaJoho[0] = addPage(opt, QStringLiteral("基本情報設定"), buildKihon(), top, QString(), 10046, false);
    optKaishaJoho[1] = addPage(opt, QStringLiteral("勤務環境設定"), buildKinmu(), top, QString(), 10047, false);
    v->addLayout(top);
    v->addWidget(pageStack(), 1);

    // The output dialog receives this screen as its source, and asks it through
    // excelOptionSelected() and buildExcelReport().
    cmdExcel = addExcelCommand([this] { ExcelShutsuryoku::openFor(*this); });

    // Each page has its own chain, and both end at the close button. They need the widgets made by
    // the two build methods, so they cannot be set up earlier.
    auto *chain = new EnterChain(this);
    chain->chain({txtKaishaName, txtKaishaKana}, cmbDaihyo);
    chain->add(cmbDaihyo, cmbSortUpDown);
    chain->add(cmbSortUpDown, cmdClose);
    chain->chain({cmbNendoMatu, cmbSimeDay, cmbYuukyuFuyo, cmbHankyuFuyo, cmb1Mth, cmbSagyo, cmbKngKeta, cmbKngCalc},
                 cmdClose);
    // One menu for both lists: 新規, 修正, 削除 of the list right-clicked, as its buttons allow.
    fxgKinmuTaikei->shareMenu(fxgHonshaSiten);
    // Taken from the branch grid, whose menu now serves the pattern grid too.
    MenuUpdate = fxgHonshaSiten->menuUpdate();
    // Keeps the office count current when an office is stored elsewhere while this screen is open.
    // Naming this screen as the receiver ends the connection when it is destroyed.
    connect(&StoreNotice::instance(), &StoreNotice::officeStored, this,
            [this](qint64 offices) { lblJigyoshoNum->setText(Input::countText(offices)); });
    resize(900, 620);
}

// Gives both lists the same look. The headers and the widths go by position, so they need the same
// number of entries.
ListGrid *KaishaJoho::grid(const QString &name, const QStringList &headers, const QList<int> &widths)
{
    auto *g = new ListGrid(name, this);
    g->setHeaders(headers);
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    g->setColumnWidths(widths);
    g->setSelectionColour(0x00FFFF); // yellow
    g->viewport()->setCursor(Icons::doubleClickPointer());
    return g;
}

QComboBox *KaishaJoho::combo(const QString &name, const QStringList &items, bool editable)
{
    // The screen is only the first parent; adding the combo to a page's grid layout moves it into
    // that page's group box.
    auto *c = named(new QComboBox(this), name);
    c->addItems(items);
    c->setEditable(editable);
    // By default Qt adds a typed text to an editable combo's items when Enter is pressed. That
    // would lengthen the fixed choices, and for the representative it would add an item for a
    // person who does not exist.
    if (editable)
        c->setInsertPolicy(QComboBox::NoInsert);
    Input::setImeMode(c, Input::ImeMode::Disabled);
    return c;
}

QWidget *KaishaJoho::buildKihon()
{
    fraKihon = named(new QGroupBox(this), QStringLiteral("fraKihon"));
    auto *g = new QGridLayout(fraKihon);
    // The company's code keys all of its data: it is shown, never changed here.
    txtKaishaCd = named(new CodeField(10, KeyKind::Code, fraKihon), QStringLiteral("txtKaishaCd"));
    txtKaishaCd->setReadOnly(true);
    // The field is greyed when the session's company code is "0"; otherwise it can take the focus
    // and be copied from.
    txtKaishaCd->setEnabled(GstrKaishaCd != u"0");
    txtKaishaName = named(new TextField(40, Input::ImeMode::Hiragana, fraKihon), QStringLiteral("txtKaishaName"));
    Input::setFieldName(txtKaishaName, QStringLiteral("会社名称"));
    txtKaishaKana = named(new TextField(40, Input::ImeMode::HalfKatakana, fraKihon), QStringLiteral("txtKaishaKana"));
    Input::setFieldName(txtKaishaKana, QStringLiteral("会社名称ｶﾅ"));
    KanaReading::attach(txtKaishaName, txtKaishaKana);
    // textChanged also fires when the program sets the name. MsubSetKaishaJoho() therefore sets
    // the name before the kana: in the other order, an empty name replacing an old one would wipe
    // the kana just filled in.
    connect(txtKaishaName, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.isEmpty())
            txtKaishaKana->clear();
    });
    txtKaishaName->setMinimumWidth(320);
    txtKaishaKana->setMinimumWidth(320);
    // Starts without items; MsubSetKaishaJoho() fills it with the employees for the reference
    // date.
    cmbDaihyo = combo(QStringLiteral("cmbDaihyo"), {}, true);
    cmbDaihyo->setMinimumWidth(240);
    // The representative is one of the items: a typed code selects its item, other text names
    // nobody and gives way to the item chosen when the combo is left.
    connect(cmbDaihyo->lineEdit(), &QLineEdit::textEdited, this, [this] {
        // textEdited fires for typing and not for texts set by the program, so selecting the item
        // here does not call this handler again. While the typed part matches no code, the text is
        // left for the user to complete.
        if (GfncintGetComboIndex(cmbDaihyo, GfncstrGetCode(cmbDaihyo->currentText())) >= 0)
            GsubComboCodeSelect(cmbDaihyo);
    });
    connect(cmbDaihyo->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // The code in the property decides which item is restored. If that code has no item, the
        // text stays as it is, which keeps a stored representative who is not on the list visible.
        const int i = GfncintGetComboIndex(cmbDaihyo, cmbDaihyo->property("Tag").toString());
        if (i >= 0 && cmbDaihyo->currentText() != cmbDaihyo->itemText(i))
            cmbDaihyo->setEditText(cmbDaihyo->itemText(i));
    });
    // activated reports the user's choice only. When the program sets the combo, it has to set the
    // property itself, as MsubSetKaishaJoho() does.
    connect(cmbDaihyo, &QComboBox::activated, this, [this] { cmbDaihyo->setProperty("Tag", GfncstrGetCode(cmbDaihyo->currentText())); });
    lblJigyoshoNum = caption(fraKihon, QString(), QStringLiteral("lblJigyoshoNum"));
    lblShainNum = caption(fraKihon, QString(), QStringLiteral("lblShainNum"));
    int r = 0;
    // The position in this list is the grid row: the code gets row 0 and the employee count row 5.
    for (const auto &[text, w] : std::initializer_list<std::pair<const char *, QWidget *>>{
             {" 会社コード", txtKaishaCd}, {" 会社名称", txtKaishaName}, {" 会社名称ｶﾅ", txtKaishaKana},
             {" 代表者", cmbDaihyo}, {" 事業所数", lblJigyoshoNum}, {" 全社員数", lblShainNum}}) {
        g->addWidget(caption(fraKihon, QString::fromUtf8(text)), r, 0);
        g->addWidget(w, r++, 1);
    }
    cmdJigyoshoList = named(new QPushButton(QStringLiteral("事業所一覧"), fraKihon), QStringLiteral("cmdJigyoshoList"));
    cmdShainList = named(new QPushButton(QStringLiteral("社員一覧"), fraKihon), QStringLiteral("cmdShainList"));
    // A list button is usable only if the screen it opens is available; this is settled once, when
    // the page is built.
    cmdJigyoshoList->setEnabled(Screens::available(QStringLiteral("所属コード一覧")));
    cmdShainList->setEnabled(Screens::available(QStringLiteral("社員一覧")));
    connect(cmdJigyoshoList, &QPushButton::clicked, this,
            [this] { Screens::open<MonthHandOver>(QStringLiteral("所属コード一覧"), this, [](MonthHandOver &h) {
                h.MstrNenGetudo = GstrNengetsudo;
            }); });
    connect(cmdShainList, &QPushButton::clicked, this, [this] {
        // The values are read at the click, not when the page is built, so a closing date moved by
        // a save reaches the list.
        Screens::open<ShainListHandOver>(QStringLiteral("社員一覧"), this, [this](ShainListHandOver &h) {
            h.MstrNenGetudo = GstrNengetsudo;
            h.MstrShainBng = GstrShainBng;
            h.MstrSimeDateFrom = MstrSimeDate;
        });
    });
    // Rows 4 and 5 are those of the office and employee counts, so each button stands beside its
    // number. A caption inserted above them would need these rows, and row 6 of the branch list,
    // to move as well.
    g->addWidget(cmdJigyoshoList, 4, 2);
    g->addWidget(cmdShainList, 5, 2);

    auto *list = named(new QGroupBox(QStringLiteral(" 本社・支店一覧"), fraKihon), QStringLiteral("fraHonshaSiten"));
    auto *lv = new QVBoxLayout(list);
    auto *head = new QHBoxLayout;
    auto *fraSort = named(new QGroupBox(QStringLiteral("表示順"), list), QStringLiteral("fraSort"));
    auto *hs = new QHBoxLayout(fraSort);
    auto *sorts = new QButtonGroup(this);
    const char *sortNames[2] = {"コード順", "名称ｶﾅ順"};
    for (int i = 0; i < 2; ++i) {
        // The loop index is also the sort key that MsubSortHonshaSiten() takes, so the order of
        // sortNames carries meaning.
        optHyoji[size_t(i)] = named(new QRadioButton(QString::fromUtf8(sortNames[i]), fraSort), arrayName(QStringLiteral("optHyoji"), i));
        sorts->addButton(optHyoji[size_t(i)], i);
        hs->addWidget(optHyoji[size_t(i)]);
        // clicked is used because it stays silent when the program checks a button. The first
        // button is checked a few lines below, when neither the direction combo nor the grid used
        // by this handler exists.
        connect(optHyoji[size_t(i)], &QRadioButton::clicked, this, [this, i] {
            MintHyojiIdx = i;
            MsubSortHonshaSiten(i);
            MsubSetHonshaSiten(QString());
        });
    }
    optHyoji[0]->setChecked(true);
    cmbSortUpDown = named(new QComboBox(fraSort), QStringLiteral("cmbSortUpDown"));
    cmbSortUpDown->addItems({QStringLiteral("昇順"), QStringLiteral("降順")});
    // Reacts to the user's choice only, so filling the combo does not start a sort. The list is
    // sorted again from the rows at hand, without a read from the database.
    connect(cmbSortUpDown, &QComboBox::activated, this, [this] {
        MsubSortHonshaSiten(MintHyojiIdx);
        MsubSetHonshaSiten(QString());
    });
    hs->addWidget(cmbSortUpDown);
    head->addWidget(fraSort);
    head->addStretch(1);
    head->addWidget(caption(list, QStringLiteral("登録件数"), QStringLiteral("lblTtlHonshaSitenNum")));
    lblHonshaSitenNum = caption(list, QString(), QStringLiteral("lblHonshaSitenNum"));
    head->addWidget(lblHonshaSitenNum);
    lv->addLayout(head);
    fxgHonshaSiten = grid(QStringLiteral("fxgHonshaSiten"),
                          {QStringLiteral("本社・支店ｺｰﾄﾞ"), QStringLiteral("本社・支店名称"), QStringLiteral("本社・支店名称ｶﾅ"),
                           QStringLiteral("本社・支店略称"), QStringLiteral("設置開始日")},
                          {110, 190, 190, 190, 0});
    // During a fill the selection may pass through rows that do not match m_selBranches yet, so
    // the buttons are left alone until the fill is over.
    connect(fxgHonshaSiten, &ListGrid::chosenRowChanged, this, [this] {
        if (!m_filling)
            branchSelChange();
    });
    fxgHonshaSiten->setCountLabel(lblHonshaSitenNum, Input::countText);
    fxgHonshaSiten->setMinimumHeight(160);
    lv->addWidget(fxgHonshaSiten, 1);
    addListCommands(lv, fxgHonshaSiten, list, QStringLiteral("cmdHonshaSiten"), cmdHonshaSitenNew, cmdHonshaSitenModify,
                    cmdHonshaSitenDelete);
    connect(cmdHonshaSitenDelete, &QPushButton::clicked, this, &KaishaJoho::cmdHonshaSitenDelete_Click);
    connect(cmdHonshaSitenNew, &QPushButton::clicked, this, &KaishaJoho::cmdHonshaSitenNew_Click);
    connect(cmdHonshaSitenModify, &QPushButton::clicked, this, &KaishaJoho::fxgHonshaSiten_DblClick);
    // Activating a row calls the editor directly, without going through a button, so the screen's
    // availability is checked here.
    connect(fxgHonshaSiten, &ListGrid::rowActivated, this, [this] {
        if (Screens::available(QStringLiteral("本社支店情報")))
            fxgHonshaSiten_DblClick();
    });
    connect(fxgHonshaSiten, &ListGrid::openRequested, this, &KaishaJoho::openBranchRow);
    // The list takes row 6, under the six captioned rows, and spans four columns. With the stretch
    // set on row 6 and column 3, it receives the space gained when the window grows.
    g->addWidget(list, 6, 0, 1, 4);
    g->setColumnStretch(3, 1);
    g->setRowStretch(6, 1);
    return fraKihon;
}

QWidget *KaishaJoho::buildKinmu()
{
    fraKinmu = named(new QGroupBox(this), QStringLiteral("fraKinmu"));
    auto *g = new QGridLayout(fraKinmu);
    // Padded to two characters because the stored month is looked up by its text; the closing days
    // below are written in the same form, such as " 5".
    cmbNendoMatu = combo(QStringLiteral("cmbNendoMatu"), numbers(1, 12, 1, true), false);
    cmbSimeDay = combo(QStringLiteral("cmbSimeDay"), {QStringLiteral(" 5"), QStringLiteral("10"), QStringLiteral("15"),
                                                      QStringLiteral("20"), QStringLiteral("25"), QStringLiteral("31")}, false);
    cmbYuukyuFuyo = combo(QStringLiteral("cmbYuukyuFuyo"), numbers(18, 22, 1, false), true);
    cmbHankyuFuyo = combo(QStringLiteral("cmbHankyuFuyo"), numbers(8, 12, 1, true), true);
    cmb1Mth = combo(QStringLiteral("cmb1Mth"), numbers(20, 23, 1, false), true);
    cmbSagyo = combo(QStringLiteral("cmbSagyo"), numbers(10, 95, 5, false), true);
    // Replaces the input mode that combo() has just set, for this combo alone.
    Input::setImeMode(cmbSagyo, Input::ImeMode::Off);
    // The stored values of this combo and the next are the item positions, 0 to 2. Reordering the
    // items or inserting one in the middle would change the meaning of settings already stored.
    cmbKngKeta = combo(QStringLiteral("cmbKngKeta"), {QStringLiteral("小数点以下"), QStringLiteral("1の位"), QStringLiteral("10の位")}, false);
    cmbKngCalc = combo(QStringLiteral("cmbKngCalc"), {QStringLiteral("四捨五入"), QStringLiteral("切り上げ"), QStringLiteral("切り捨て")}, false);
    // The four number combos take two-digit whole numbers only.
    const std::array<QComboBox *, 4> numberCombos{cmbYuukyuFuyo, cmbHankyuFuyo, cmb1Mth, cmbSagyo};
    // The index is captured by value, so each combo keeps its own entry of m_lastNumber. The check
    // allows two digits and no decimals.
    for (size_t i = 0; i < numberCombos.size(); ++i) {
        QComboBox *c = numberCombos[i];
        connect(c->lineEdit(), &QLineEdit::textEdited, this, [this, c, i] { GsubNumInputCheck(m_lastNumber[i], c->lineEdit(), 2, 0); });
    }
    int r = 0;
    // The row number advances with the last of the three widgets, so the caption, the combo and
    // the unit share a row. The six entries fill rows 0 to 5.
    for (const auto &[text, w, unit] : std::initializer_list<std::tuple<const char *, QWidget *, const char *>>{
             {" 年度末月", cmbNendoMatu, "月"}, {" 締日", cmbSimeDay, "日　（末締めの場合 = 31）"},
             {" 有休付与日数", cmbYuukyuFuyo, "日"}, {" 半有休付与日数", cmbHankyuFuyo, "日"},
             {" １人月計算日数", cmb1Mth, "日"}, {" 登録可能作業数", cmbSagyo, ""}}) {
        g->addWidget(caption(fraKinmu, QString::fromUtf8(text)), r, 0);
        g->addWidget(w, r, 1);
        g->addWidget(caption(fraKinmu, QString::fromUtf8(unit)), r++, 2);
    }
    g->addWidget(caption(fraKinmu, QStringLiteral(" 作業実績金額計算")), r, 0);
    g->addWidget(cmbKngKeta, r, 1);
    g->addWidget(cmbKngCalc, r++, 2);
    auto *fraTime = named(new QGroupBox(QStringLiteral(" 時間表示"), fraKinmu), QStringLiteral("fraTime"));
    auto *tg = new QGridLayout(fraTime);
    auto *times = new QButtonGroup(this);
    const char *timeNames[3] = {"100進(小数点以下1桁)", "100進(小数点以下2桁)", "60進"};
    const char *examples[3] = {"例  8時間30分 = 8.5", "例  8時間30分 = 8.50", "例  8時間30分 = 8.30"};
    // The index is the stored value of the time display: input() returns 0, 1 or 2 by the button
    // checked, and MsubSetKaishaJoho() checks the button by that number.
    for (int i = 0; i < 3; ++i) {
        optTime[size_t(i)] = named(new QRadioButton(QString::fromUtf8(timeNames[i]), fraTime), arrayName(QStringLiteral("optTime"), i));
        times->addButton(optTime[size_t(i)], i);
        tg->addWidget(optTime[size_t(i)], i, 0);
        tg->addWidget(caption(fraTime, QString::fromUtf8(examples[i]), arrayName(QStringLiteral("lblExsample"), i)), i, 1);
    }
    g->addWidget(fraTime, r++, 0, 1, 3);
    // An empty row that takes the spare height, so the settings stay together at the top.
    g->setRowStretch(r++, 1);

    auto *list = named(new QGroupBox(QStringLiteral(" 勤務体系一覧"), fraKinmu), QStringLiteral("fraKinmuTaikei"));
    auto *lv = new QVBoxLayout(list);
    lblKinmuTaikeiNum = caption(list, QString(), QStringLiteral("lblKinmuTaikeiNum"));
    lv->addWidget(lblKinmuTaikeiNum, 0, Qt::AlignRight);
    fxgKinmuTaikei = grid(QStringLiteral("fxgKinmuTaikei"),
                          {QStringLiteral("勤務体系ｺｰﾄﾞ"), QStringLiteral("勤務体系名称"), QStringLiteral("勤務種別"), QStringLiteral("出勤区分")},
                          {100, 140, 80, 70});
    // Held back during a fill for the same reason as in the branch list; MsubSetKinmuTaikeiList()
    // calls patternSelChange() itself at its end.
    connect(fxgKinmuTaikei, &ListGrid::chosenRowChanged, this, [this] {
        if (!m_filling)
            patternSelChange();
    });
    fxgKinmuTaikei->setCountLabel(lblKinmuTaikeiNum, [](qsizetype n) -> QString { return QStringLiteral("登録件数：") + Input::countText(n); });
    connect(fxgKinmuTaikei, &ListGrid::rowActivated, this, &KaishaJoho::openPattern);
    // Unlike rowActivated, this path reads the row from the grid. On the new row openPattern()
    // starts a new pattern, and without a current row it returns at once.
    connect(fxgKinmuTaikei, &ListGrid::openRequested, this, [this] { openPattern(fxgKinmuTaikei->currentRow()); });
    lv->addWidget(fxgKinmuTaikei, 1);
    addListCommands(lv, fxgKinmuTaikei, list, QStringLiteral("cmdKinmuTaikei"), cmdKinmuTaikeiNew, cmdKinmuTaikeiModify,
                    cmdKinmuTaikeiDelete);
    connect(cmdKinmuTaikeiNew, &QPushButton::clicked, this, &KaishaJoho::cmdKinmuTaikeiNew_Click);
    connect(cmdKinmuTaikeiModify, &QPushButton::clicked, this, &KaishaJoho::cmdKinmuTaikeiModify_Click);
    connect(cmdKinmuTaikeiDelete, &QPushButton::clicked, this, &KaishaJoho::cmdKinmuTaikeiDelete_Click);
    // r serves as the row span here. The six settings take rows 0 to 5, the amount calculation row
    // 6, the time display row 7 and the spare row 8, which leaves r at 9. The list thus stands
    // beside the whole column, and a setting added above extends it without a change here.
    g->addWidget(list, 0, 3, r, 1);
    g->setColumnStretch(3, 1);
    return fraKinmu;
}
