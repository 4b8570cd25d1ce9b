/*
 * Builds the form that the unit editors share and carries a unit row through it. The opener hands
 * over rows, whose keys go to the record walker; a key that is shown comes back through load or
 * reread into fill, which keeps the row in m_loaded. For a save, collect copies the fields into
 * m_input, check and save pass that row on together with state(), and saved makes it the new
 * m_loaded. Reference date and parents have to be set before the rows, because filling the form
 * already reads them.
 */
#include "organisation/gui/uniteditor.h"
#include "core/gui/layout.h"
#include "core/gui/combos.h"
#include "core/gui/enterchain.h"
#include "core/gui/fields.h"
#include "core/gui/screens.h"
#include "core/gui/spinbar.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "organisation/kaisha_lists.h"
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>

namespace Organisation {

// Rows are appended in call order, so whatever a derived constructor adds through addRow lands
// below the fields built here.
UnitEditor::UnitEditor(const UnitHooks &hooks, QWidget *parent) : RecordEditor(hooks.screen, parent), m_hooks(hooks)
{
    // Only the visible title gets the middle dot; the screen name itself stays without it, as it
    // also keys the exclusive-use row.
    auto *title = new QLabel(hooks.screen == QStringLiteral("本社支店情報") ? QStringLiteral("本社・支店情報") : hooks.screen,
                             this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setStyleSheet(QStringLiteral("background:#1f4e9c; color:white; font-size:14pt; padding:4px 12px;"));
    body()->addWidget(title);
    m_form = new QGridLayout;
    m_form->setColumnStretch(1, 1);
    body()->addLayout(m_form);
    body()->addStretch();

    const QString &p = hooks.prefix;
    const QString &u = hooks.unitName;
    txtCd = new CodeField(10, KeyKind::Code, this);
    txtCd->setObjectName(QStringLiteral("txt") + p + QStringLiteral("Cd"));
    // The local pointer keeps the TextField type, since setKanaField cannot be reached through
    // txtName, a plain QLineEdit pointer.
    auto *name = new TextField(40, Input::ImeMode::Hiragana, this);
    txtName = name;
    txtName->setObjectName(QStringLiteral("txt") + p + QStringLiteral("Name"));
    txtKana = new TextField(40, Input::ImeMode::HalfKatakana, this);
    txtKana->setObjectName(QStringLiteral("txt") + p + QStringLiteral("Kana"));
    txtRyaku = new TextField(40, Input::ImeMode::Hiragana, this);
    txtRyaku->setObjectName(QStringLiteral("txt") + p + QStringLiteral("Ryaku"));
    name->setKanaField(txtKana);
    cmbDaihyo = new QComboBox(this);
    cmbDaihyo->setObjectName(QStringLiteral("cmbDaihyo"));
    cmbDaihyo->setEditable(true);
    // The user may type into the box, but typed text must not become an item of the employee list.
    cmbDaihyo->setInsertPolicy(QComboBox::NoInsert);
    cmbDaihyo->setMinimumWidth(260);

    txtStart = new DateField(this);
    txtStart->setObjectName(QStringLiteral("txtStart"));
    txtEnd = new DateField(this);
    txtEnd->setObjectName(QStringLiteral("txtEnd"));
    txtStart->setFieldName(QStringLiteral("設置開始日"));
    txtEnd->setFieldName(QStringLiteral("設置終了日"));
    vsbStart = new SpinBar(this);
    vsbStart->setObjectName(QStringLiteral("vsbStart"));
    vsbEnd = new SpinBar(this);
    vsbEnd->setObjectName(QStringLiteral("vsbEnd"));
    txtStart->attachSpin(vsbStart);
    txtEnd->attachSpin(vsbEnd);
    for (QLineEdit *d : {static_cast<QLineEdit *>(txtStart), static_cast<QLineEdit *>(txtEnd)}) {
        d->setMaxLength(10);
        d->setToolTip(QStringLiteral("ダブルクリック → 日付指定ダイアログ"));
    }

    // The parents, shown above the unit's own fields; their Tag holds the code.
    const auto parentRow = [this](const char *name, const char *caption) {
        // The value label takes the plain name and its caption the name plus "Caption", so
        // lblJigyosho stands beside lblJigyoshoCaption and lookups by object name stay unique.
        auto *value = new QLabel(this);
        value->setObjectName(QString::fromUtf8(name));
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        addRow(QString::fromUtf8(name) + QStringLiteral("Caption"), QString::fromUtf8(caption), value);
        return value;
    };
    // At the other levels these pointers stay null, which is why setParents tests them before use.
    if (hooks.level == Level::Bumon || hooks.level == Level::Buka)
        lblJigyosho = parentRow("lblJigyosho", " 所属事業所");
    if (hooks.level == Level::Buka)
        lblBumon = parentRow("lblBumon", " 所属部門");
    addRow(QStringLiteral("lbl") + p + QStringLiteral("Cd"), QStringLiteral(" ") + u + QStringLiteral("コード"), txtCd);
    addRow(QStringLiteral("lbl") + p + QStringLiteral("Name"), QStringLiteral(" ") + u + QStringLiteral("名称"), txtName);
    addRow(QStringLiteral("lbl") + p + QStringLiteral("Kana"), QStringLiteral(" ") + u + QStringLiteral("名称ｶﾅ"), txtKana);
    addRow(QStringLiteral("lbl") + p + QStringLiteral("Ryaku"), QStringLiteral(" ") + u + QStringLiteral("略称"), txtRyaku);
    addRow(QStringLiteral("lblDaihyo"), QStringLiteral(" 代表者"), cmbDaihyo);
    QLabel *lblStart = addRow(QStringLiteral("lblStart"), QStringLiteral(" 設置開始日"), txtStart, vsbStart);
    QLabel *lblEnd = addRow(QStringLiteral("lblEnd"), QStringLiteral(" 設置終了日"), txtEnd, vsbEnd);
    // Hidden date fields are still filled by fill and read by collect, so an existing unit keeps
    // its stored dates through a save.
    if (!hooks.datesShown) {
        // The validity row belongs to the record, not to what the user edits here.
        for (QWidget *w : std::initializer_list<QWidget *>{lblStart, lblEnd, txtStart, txtEnd, vsbStart, vsbEnd})
            w->setVisible(false);
    }

    m_enter = new EnterChain(this);
    m_enter->chain({txtCd, txtName, txtKana, txtRyaku}, cmbDaihyo);
    // The lambda asks for the target when Enter is pressed. A direct call here would miss a
    // derived editor's override of afterDaihyo, since virtual calls in a constructor stay in this
    // class.
    m_enter->add(cmbDaihyo, [this] { return afterDaihyo(); });
    if (hooks.datesShown) {
        m_enter->add(txtStart, txtEnd);
        m_enter->add(txtEnd, [this]() -> QWidget * { return cmdClose; });
    }

    // textChanged also fires for setText, so loading a row with an empty name clears the kana and
    // short name too.
    connect(txtName, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.isEmpty()) {
            txtKana->clear();
            txtRyaku->clear();
        }
    });
    connect(txtName, &QLineEdit::editingFinished, this, &UnitEditor::nameLeft);
    connect(cmbDaihyo->lineEdit(), &QLineEdit::editingFinished, this, [this] { GsubComboCodeSelect(cmbDaihyo); });
    // activated comes from a choice by the user, not from a programmatic refill. The Tag set here
    // is what collect stores as the representative.
    connect(cmbDaihyo, &QComboBox::activated, this,
            [this] { cmbDaihyo->setProperty("Tag", GfncstrGetCode(cmbDaihyo->currentText())); });
}

QLabel *UnitEditor::addRow(const QString &labelName, const QString &caption, QWidget *field, QWidget *extra)
{
    // Qt counts one row even in an empty grid, so the first caption goes to row 1 and row 0 stays
    // empty.
    const int row = m_form->rowCount();
    QLabel *label = Layout::caption(this, caption, labelName, Layout::Frame::Raised, 120);
    m_form->addWidget(label, row, 0);
    if (extra) {
        auto *h = new QHBoxLayout;
        h->addWidget(field, 1);
        h->addWidget(extra);
        m_form->addLayout(h, row, 1);
    } else {
        m_form->addWidget(field, row, 1);
    }
    label->setBuddy(field);
    return label;
}

// With the dates hidden there is no further field of the frame to visit, so Enter goes on to the
// close button.
QWidget *UnitEditor::afterDaihyo() const { return m_hooks.datesShown ? static_cast<QWidget *>(txtStart) : cmdClose; }

// Proposes the name as the short name once the name field is left. A short name already present is
// kept, so later corrections to the name do not overwrite it.
void UnitEditor::nameLeft()
{
    if (txtRyaku->text().isEmpty() && !txtName->text().isEmpty())
        txtRyaku->setText(txtName->text());
}

void UnitEditor::setRows(const QList<UnitRow> &rows, int index, Mode mode)
{
    // The rows must be in place before setRecords, because load finds a key by searching m_rows.
    m_rows = rows;
    QStringList keys;
    for (const UnitRow &r : rows)
        keys << r.key(level());
    setRecords(keys, index, mode);
}

void UnitEditor::setParents(const UnitRow &office, const UnitRow &department)
{
    // These codes feed the employee list, the collected row and the lock key. For a department the
    // second argument is left at its default and bumonCd stays empty.
    m_parents.jigyoshoCd = office.jigyoshoCd;
    m_parents.bumonCd = department.bumonCd;
    if (lblJigyosho) {
        lblJigyosho->setProperty("Tag", office.jigyoshoCd);
        lblJigyosho->setText(office.jigyoshoCd + QStringLiteral("：") + office.name);
    }
    if (lblBumon) {
        lblBumon->setProperty("Tag", department.bumonCd);
        lblBumon->setText(department.bumonCd + QStringLiteral("：") + department.name);
    }
}

void UnitEditor::showSingle(const UnitRow &row)
{
    // The row carries its parents' codes itself, so no setParents call is needed; the parent
    // labels are left as they are.
    m_parents.jigyoshoCd = row.jigyoshoCd;
    m_parents.bumonCd = row.bumonCd;
    setRows({row}, 0, Mode::Modify);
}

bool UnitEditor::showStored(const QString &jigyoshoCd, const QString &bumonCd, const QString &bukaCd)
{
    UnitRow row, office, dept;
    // The unit is read before anything is changed, so a false return leaves the editor showing
    // what it did before.
    if (!readUnitOn(level(), jigyoshoCd, bumonCd, bukaCd, MstrSimeDate, row))
        return false;
    if (level() != Level::Jigyosho) {
        readUnitOn(Level::Jigyosho, jigyoshoCd, {}, {}, MstrSimeDate, office);
        if (level() == Level::Buka)
            readUnitOn(Level::Bumon, jigyoshoCd, bumonCd, {}, MstrSimeDate, dept);
        // The codes are put back from the arguments after the reads, so the parents are right even
        // if a parent has no version on the date; its label then shows the code with no name.
        office.jigyoshoCd = jigyoshoCd;
        dept.bumonCd = bumonCd;
        setParents(office, dept);
    }
    setRows({row}, 0, Mode::Modify);
    return true;
}

// Joins the codes without a separator: a section under office "01" and department "02" gives
// "0102". Offices, head office and branches have no parents here and give an empty string.
QString UnitEditor::parentCodes() const
{
    switch (level()) {
    case Level::Bumon: return m_parents.jigyoshoCd;
    case Level::Buka: return m_parents.jigyoshoCd + m_parents.bumonCd;
    default: return QString();
    }
}

EditState UnitEditor::state() const
{
    EditState st;
    // The mode is passed as a number: 1 for a new unit, 0 for reference, 2 for modify.
    st.mode = mode() == Mode::New ? 1 : mode() == Mode::Reference ? 0 : 2;
    st.inserted = isStored();
    st.simeDate = MstrSimeDate;
    st.nengetsudo = MstrNenGetudo;
    // Code and start date come from the loaded row, not the fields, so a unit whose code was
    // edited is still found under its old one. For a new unit the code is empty, as clear left it.
    st.motoCd = m_loaded.code(level());
    st.motoStart = m_loaded.start;
    return st;
}

bool UnitEditor::load(const QString &key)
{
    // Works from the rows in memory without touching the database; reread fetches the stored
    // version.
    for (const UnitRow &r : std::as_const(m_rows))
        if (r.key(level()) == key) {
            fill(r);
            return true;
        }
    return false;
}

// The opener's rows were read when it was shown: the version as stored now.
bool UnitEditor::reread(const QString &key)
{
    bool ok = true;
    QList<UnitRow> stored;
    switch (level()) {
    case Level::Jigyosho: stored = readJigyosho(&ok); break;
    case Level::Bumon: stored = readBumon(m_parents.jigyoshoCd, MstrSimeDate, &ok); break;
    case Level::Buka: stored = readBuka(m_parents.jigyoshoCd, m_parents.bumonCd, MstrSimeDate, &ok); break;
    // Without a connection the list is empty and ok stays true, so the search below finds nothing
    // and the result is still false.
    default: stored = GobjCADO ? KaishaLists::readHonshaSiten(*GobjCADO, &ok) : QList<UnitRow>(); break;
    }
    if (!ok)
        return false;
    for (const UnitRow &r : std::as_const(stored))
        if (r.key(level()) == key) {
            // The copy in m_rows is replaced as well; otherwise moving away and back would load
            // the older version again.
            for (UnitRow &mine : m_rows)
                if (mine.key(level()) == key)
                    mine = r;
            fill(r);
            return true;
        }
    return false;
}

void UnitEditor::fill(const UnitRow &row)
{
    // Set first, so that fillOwn and showCounts can already rely on loaded() for the new row.
    m_loaded = row;
    txtCd->setText(row.code(level()));
    // The name has to precede kana and short name: setting it to empty clears both, which would
    // wipe values already filled in.
    txtName->setText(row.name);
    txtKana->setText(row.kana);
    txtRyaku->setText(row.ryaku);
    fillDaihyo(row);
    txtStart->setText(row.start);
    txtEnd->setText(row.end);
    fillOwn(row);
    showCounts();
}

// The employees of the unit on the reference date, and the stored representative as the text.
void UnitEditor::fillDaihyo(const UnitRow &unit)
{
    // The unit's own code comes from the row and the codes above it from m_parents. Section "05"
    // in "01"/"02" asks for j "01", b "02", k "05"; an office leaves b and k empty.
    const QString j = level() == Level::Jigyosho ? unit.jigyoshoCd : m_parents.jigyoshoCd;
    const QString b = level() == Level::Bumon ? unit.bumonCd : level() == Level::Buka ? m_parents.bumonCd : QString();
    const QString k = level() == Level::Buka ? unit.bukaCd : QString();
    if (level() == Level::HonshaSiten)
        GsubSetShozokuShainCombo(cmbDaihyo, MstrSimeDate, QString(), QString(), QString());
    else
        GsubSetShozokuShainCombo(cmbDaihyo, MstrSimeDate, j, b, k);
    // The text goes in after the refill, so the code selection works on the stored representative
    // against the new list.
    cmbDaihyo->setEditText(unit.daihyo);
    GsubComboCodeSelect(cmbDaihyo);
}

void UnitEditor::clear()
{
    m_loaded = UnitRow();
    m_loaded.jigyoshoCd = m_parents.jigyoshoCd;
    m_loaded.bumonCd = m_parents.bumonCd;
    // After showSingle, m_parents can hold the unit's own code too. It is blanked at its own
    // level, so that a new unit has no loaded code.
    if (level() == Level::Jigyosho)
        m_loaded.jigyoshoCd.clear();
    if (level() == Level::Bumon)
        m_loaded.bumonCd.clear();
    for (QLineEdit *e : {txtCd, txtName, txtKana, txtRyaku, static_cast<QLineEdit *>(txtEnd)})
        e->clear();
    cmbDaihyo->clear();
    cmbDaihyo->setEditText(QString());
    // Clearing the box does not touch this property; left alone, it would give the new unit the
    // previous unit's representative.
    cmbDaihyo->setProperty("Tag", QString());
    // This start date is collected for a new unit unless the user changes it, also when the date
    // fields are hidden.
    txtStart->setText(QStringLiteral("1900/01/01"));
    clearOwn();
    showCounts();
}

void UnitEditor::collect()
{
    // A save can begin while the focus is still in the box, before editingFinished has run, so the
    // typed code is resolved here first.
    GsubComboCodeSelect(cmbDaihyo);
    // Starting from the loaded row carries along the values that have no field on the form.
    UnitRow in = m_loaded;
    in.jigyoshoCd = level() == Level::Jigyosho ? txtCd->text() : m_parents.jigyoshoCd;
    if (level() == Level::Bumon)
        in.bumonCd = txtCd->text();
    else if (level() == Level::Buka) {
        in.bumonCd = m_parents.bumonCd;
        in.bukaCd = txtCd->text();
    } else if (level() == Level::HonshaSiten)
        in.honshaShitenCd = txtCd->text();
    in.name = txtName->text();
    in.kana = txtKana->text();
    in.ryaku = txtRyaku->text();
    in.daihyo = cmbDaihyo->property("Tag").toString();
    in.start = txtStart->text();
    in.end = txtEnd->text();
    collectOwn(in);
    m_input = in;
}

RecordEditor::Failure UnitEditor::check()
{
    // Judges m_input, so collect must have run before, and GobjCADO must point to a connection.
    return checkUnit(*GobjCADO, m_input, state());
}

bool UnitEditor::save(CADO &db) { return saveUnit(db, m_input, state()); }

QString UnitEditor::recordKey() const { return m_input.key(level()); }

// Uses the loaded code, unlike recordKey, which uses the entered one: renaming department "02" to
// "03" in office "01" still locks "0102".
QString UnitEditor::lockKey() const { return parentCodes() + (isStored() ? m_loaded.code(level()) : QString()); }

QList<QWidget *> UnitEditor::fields() const
{
    // The dates are listed even where they are hidden.
    QList<QWidget *> f{txtCd, txtName, txtKana, txtRyaku, cmbDaihyo, txtStart, txtEnd};
    return f + ownFields();
}

void UnitEditor::saved()
{
    // Taken before m_loaded is overwritten, as the rename test below needs the code from before
    // the save. It is empty for a new unit, which therefore never counts as renamed.
    const QString oldCode = m_loaded.code(level());
    m_loaded = m_input;
    const QString code = m_input.code(level());
    // The session's own unit follows a renamed code.
    if (!oldCode.isEmpty() && oldCode != code) {
        // Below office level the parent codes must match too, since the same department or section
        // code can occur under another parent.
        if (level() == Level::Jigyosho && GstrJigyoshoCd == oldCode)
            GstrJigyoshoCd = code;
        else if (level() == Level::Bumon && GstrJigyoshoCd == m_input.jigyoshoCd && GstrBumonCd == oldCode)
            GstrBumonCd = code;
        else if (level() == Level::Buka && GstrJigyoshoCd == m_input.jigyoshoCd && GstrBumonCd == m_input.bumonCd
                 && GstrBukaCd == oldCode)
            GstrBukaCd = code;
    }
    // Keeps the walked rows in step, so that load returns the saved values when the user comes
    // back to this unit.
    for (UnitRow &r : m_rows)
        if (r.key(level()) == currentKey())
            r = m_input;
    // The refill is no change of the record.
    const QSignalBlocker quiet(cmbDaihyo);
    fillDaihyo(m_input);
    showCounts();
}

bool UnitEditor::shainListAvailable() { return Screens::available(QStringLiteral("社員一覧")); }

void UnitEditor::openShainList()
{
    Screens::open<ShainListHandOver>(QStringLiteral("社員一覧"), this, [this](ShainListHandOver &h) {
        h.MstrNenGetudo = MstrNenGetudo;
        h.MstrShainBng = GstrShainBng;
        h.MstrSimeDateFrom = MstrSimeDate;
        // The codes are those loaded or last saved, so a code typed but not yet saved does not
        // reach the list. Levels below the unit's own are left unset.
        h.MstrJigyoshoFrom = m_loaded.jigyoshoCd;
        if (level() == Level::Bumon || level() == Level::Buka)
            h.MstrBumonFrom = m_loaded.bumonCd;
        if (level() == Level::Buka)
            h.MstrBukaFrom = m_loaded.bukaCd;
    });
}

void UnitEditor::followOpener(std::function<QList<UnitRow>(const QString &savedCode)> refresh)
{
    connect(this, &RecordEditor::recordSaved, this, [this, refresh = std::move(refresh)] {
        // The opener is refreshed for a new unit as well, so that its list shows it; only the
        // replacement of the editor's own rows is skipped in that mode.
        const QList<UnitRow> rows = refresh(m_loaded.code(level()));
        if (mode() == Mode::New)
            return;
        m_rows = rows;
        QStringList keys;
        // Starts one past the last row and stays there if the saved unit is no longer among them,
        // for instance when its new dates exclude the reference date. With five rows that is index
        // 5.
        int at = int(rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            keys << rows.at(i).key(level());
            if (keys.last() == m_input.key(level()))
                at = i;
        }
        replaceRecords(keys, at);
    });
}

QList<QPushButton *> UnitEditor::referenceButtons() const
{
    QList<QPushButton *> b = listButtons();
    b << cmdUpdate;
    for (QPushButton *m : cmdDataMove)
        b << m;
    return b;
}

void UnitEditor::showMembersAgain(const UnitMembersHandOver &unit) { refillMembers(cmbDaihyo, lblShainNum, unit); }

void refillMembers(QComboBox *daihyo, QLabel *count, const UnitMembersHandOver &unit)
{
    const QString &from = unit.MstrSimeDateFrom, &j = unit.MstrJigyoshoFrom, &b = unit.MstrBumonFrom,
                  &k = unit.MstrBukaFrom;
    // Either widget may be null and is then skipped, so a screen with only one of the two can use
    // this.
    if (daihyo) {
        const QString tag = daihyo->property("Tag").toString();
        const QString keep = tag.isEmpty() ? daihyo->currentText() : tag;
        GsubSetShozokuShainCombo(daihyo, from, j, b, k);
        daihyo->setCurrentIndex(daihyo->findText(keep));
    }
    // The English locale fixes the comma as the group separator whatever the system setting: 1234
    // is shown as "1,234".
    if (count)
        count->setText(QLocale(QLocale::English).toString(GfnclngCountShain(from, j, b, k)));
}

void UnitEditor::beforeFirstShow()
{
    RecordEditor::beforeFirstShow();
    // Selecting the whole code lets the first keystroke replace it.
    txtCd->setFocus();
    txtCd->selectAll();
}

} // namespace Organisation
