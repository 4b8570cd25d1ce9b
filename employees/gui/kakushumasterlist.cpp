/*
 * Lists the processes, customers or holiday patterns of the current company, and edits a process
 * or customer in a small form. The opener sets the kind word and the caller before the first show;
 * from then on the kind decides headings, rows, editor and deletion guard. Called from the work
 * sheet, the same list only returns a code: its editing paths are closed and choosing a row ends
 * it. Reading, checking and writing go through GenericMaster, except for the form's load, which
 * queries the table directly.
 */
#include "employees/gui/kakushumasterlist.h"
#include "core/deletion.h"
#include "core/gui/enterchain.h"
#include "core/cado.h"
#include "core/gui/commandbar.h"
#include "core/gui/fields.h"
#include "core/gui/handover.h"
#include "core/gui/screens.h"
#include "core/haita.h"
#include "core/msgbox.h"
#include "core/resulttable.h"
#include "core/session.h"
#include "rules/db/kinmu_loaders.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {
// The kind word becomes part of table and column names, which cannot be bound as parameters, so it
// is checked against this list before use.
const QStringList kKinds{QStringLiteral("工程"), QStringLiteral("顧客"), QStringLiteral("休日パターン")};
}

KakushuMasterList::KakushuMasterList()
    : PlainMasterList(QStringLiteral("各種マスタ一覧"), QStringLiteral("fxgMasterList"))
{
    lblTitle->clear(); // the opener names the kind's list
    auto *pick = new QHBoxLayout;
    pick->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("ＯＫ"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    pick->addWidget(cmdOK);
    pick->addWidget(cmdCancel);
    body()->addLayout(pick);
    // Hidden until beforeFirstShow, because the caller that makes this a picker is not yet known
    // during construction.
    cmdOK->hide();
    cmdCancel->hide();
    connect(cmdOK, &QPushButton::clicked, this, [this] { choose(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });
}

// Without a caller, or with one other than the work sheet, this is an ordinary editable list.
bool KakushuMasterList::isPicker() const { return MfrmCallGamen && MfrmCallGamen->screenName() == QStringLiteral("作業表"); }

void KakushuMasterList::beforeFirstShow()
{
    // Must come first: the caption, headings and rows below are all derived from the kind.
    if (!kKinds.contains(MstrMasterKind))
        MstrMasterKind = kKinds.first(); // only the three kinds name tables
    setCaptionSuffix(QString());
    setWindowTitle(GstrTitle + kind().table());
    // The constructor emptied the title, so a text found here was set by the opener and is kept.
    if (lblTitle->text().isEmpty())
        lblTitle->setText(kind().table());
    MasterList::beforeFirstShow();
    setColumnTwips({2000, 3000}); // room for the longest heading, "休日パターンコード"
    // Puts the list on the row of the code handed in; an empty code leaves the position as it is.
    if (!MstrKouteiCd.isEmpty())
        MsubSetMasterList(MstrKouteiCd);
    if (isPicker()) {
        // The buttons are looked up by object name, and one that does not exist is skipped.
        for (const char *n : {"cmdListNew", "cmdListModify", "cmdListDelete", "cmdPrint", "cmdExcel", "cmdClose"})
            if (auto *w = findChild<QWidget *>(QString::fromUtf8(n)))
                w->hide();
        cmdOK->show();
        cmdCancel->show();
        setEnterButton(cmdOK);
        fxgMasterList->setFocus();
    }
}

void KakushuMasterList::MsubSetMasterList(const QString &code) { reload(code); }

QStringList KakushuMasterList::headers() const { return {kind().codeColumn(), kind().nameColumn()}; }

QList<MasterList::Row> KakushuMasterList::loadRows()
{
    QList<Row> rows;
    // Without a connection or a known kind the list stays empty, and no query is built from the
    // word.
    if (!GobjCADO || !kKinds.contains(MstrMasterKind))
        return rows;
    for (const auto &[code, name] : GenericMaster::load(*GobjCADO, kind(), GstrKaishaCd))
        rows.push_back({code, {code, name}});
    setCount(int(rows.size()));
    return rows;
}

void KakushuMasterList::choose()
{
    const QString key = currentKey();
    // With no current row the code handed in stays as it was, and the list closes all the same.
    if (!key.isEmpty())
        MstrKouteiCd = key;
    close();
}

void KakushuMasterList::openNew()
{
    if (isPicker())
        return;
    MasterList::openNew();
}

void KakushuMasterList::openCurrent()
{
    // A picker has no editor, so opening a row means choosing it.
    if (isPicker()) {
        choose();
        return;
    }
    MasterList::openCurrent();
}

RecordEditor *KakushuMasterList::createEditor()
{
    if (isPicker())
        return nullptr;
    // Processes and customers share the small form; a holiday pattern is edited in a calendar
    // screen created by name.
    if (!kind().isHolidayPattern())
        return new KakushuMasterJoho(MstrMasterKind);
    const QString key = currentKey();
    Screen *s = Screens::create<HolidayCalendarHandOver>(QStringLiteral("休日一覧"), [&key](HolidayCalendarHandOver &h) {
        // Without a current code the calendar gets mode 1, with one it gets mode 2 and that code.
        h.MintMode = key.isEmpty() ? 1 : 2;
        h.MstrSelKyujituPtnCd = key;
        h.shownYear = GdatSysDate.year();
    });
    auto *editor = qobject_cast<RecordEditor *>(s);
    // The screen may be unavailable or not a record editor. A null result is harmless to delete,
    // and a screen of another type is freed here because nobody else receives it.
    if (!editor)
        delete s;
    return editor;
}

bool KakushuMasterList::deleteRecord(const Row &row)
{
    if (isPicker())
        return false;
    // The row of the record's editor: a pattern open in 休日一覧 elsewhere cannot go.
    Deletion d;
    d.right = GblnMasterKoushin;
    d.screen = kind().editorScreen();
    d.key = row.key;
    d.question = MstrMasterKind + QStringLiteral("「") + row.key + QStringLiteral("：") + row.cells.value(1)
                 + QStringLiteral("」のデータを削除します。よろしいですか？");
    // Returns true to stop the deletion, after showing the reason; an empty reason lets it go on.
    // The lambdas hold row by reference, so they are valid only during this call.
    d.refusedAfter = [this, &row] {
        WaitPointer wait;
        const QString why = GenericMaster::refusal(*GobjCADO, kind(), GstrKaishaCd, row.key, int(model()->rows().size()));
        if (!why.isEmpty())
            MsgBox::warn(why, deletionRefusedTitle());
        return !why.isEmpty();
    };
    d.remove = [this, &row] { return GenericMaster::remove(*GobjCADO, kind(), GstrKaishaCd, row.key); };
    if (!deleteGuarded(d))
        return false;
    // Holiday patterns are listed from the patterns already loaded, not from the table, so without
    // this reload the deleted one would still appear.
    if (kind().isHolidayPattern())
        GsubGetKyujitsuPatternList();
    return true;
}

KakushuMasterJoho::KakushuMasterJoho(const QString &kindWord) : RecordEditor(kindWord + QStringLiteral("情報")), m_kind{kindWord}
{
    auto *grid = new QGridLayout;
    auto *title = new QLabel(m_kind.word + QStringLiteral("情報"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    auto *cd = new QLabel(QStringLiteral(" ") + m_kind.codeColumn(), this);
    cd->setObjectName(QStringLiteral("lblMasterCd"));
    auto *nm = new QLabel(QStringLiteral(" ") + m_kind.nameColumn(), this);
    nm->setObjectName(QStringLiteral("lblMasterName"));
    txtMasterCd = new CodeField(10, KeyKind::Code, this);
    txtMasterCd->setObjectName(QStringLiteral("txtMasterCd"));
    txtMasterName = new TextField(40, Input::ImeMode::Hiragana, this);
    txtMasterName->setObjectName(QStringLiteral("txtMasterName"));
    txtMasterName->setMinimumWidth(280);
    grid->addWidget(title, 0, 0, 1, 2);
    grid->addWidget(cd, 1, 0);
    grid->addWidget(txtMasterCd, 1, 1);
    grid->addWidget(nm, 2, 0);
    grid->addWidget(txtMasterName, 2, 1);
    body()->addLayout(grid);
    // Enter walks code → name → the close button (a converted kanji is taken, not dropped).
    (new EnterChain(this))->chain({txtMasterCd, txtMasterName}, cmdClose);
}

bool KakushuMasterJoho::load(const QString &key)
{
    ResultTable t;
    // Table and column names are put into the text while the company and the code are bound. No
    // row found and a failed query both count as not loaded.
    if (!GobjCADO
        || GobjCADO->GfnclngGetData(QStringLiteral("select * from %1 where 会社コード = ? and %2 = ?").arg(m_kind.table(), m_kind.codeColumn()),
                                    {GstrKaishaCd, key}, t)
               <= 0)
        return false;
    // Column 0 is not the code here: the selected row has the code in column 1 and the name in
    // column 2.
    m_code = t.text(1, 0);
    m_name = t.text(2, 0);
    txtMasterCd->setText(m_code);
    txtMasterName->setText(m_name);
    return true;
}

void KakushuMasterJoho::clear()
{
    m_code.clear();
    m_name.clear();
    txtMasterCd->clear();
    txtMasterName->clear();
}

void KakushuMasterJoho::collect()
{
    m_code = txtMasterCd->text();
    m_name = txtMasterName->text();
}

RecordEditor::Failure KakushuMasterJoho::check()
{
    return GenericMaster::check(m_kind, m_code, m_name);
}

bool KakushuMasterJoho::save(CADO &db)
{
    // The third argument is the code just typed, the last the one the record is stored under; they
    // differ when the code is changed, and an empty last one means an insert.
    return GenericMaster::save(db, m_kind, GstrKaishaCd, m_code, m_name, isStored() ? currentKey() : QString());
}

QList<QWidget *> KakushuMasterJoho::fields() const { return {txtMasterCd, txtMasterName}; }
