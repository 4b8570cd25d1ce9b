#pragma once
#include "core/gui/handover.h"
#include "core/gui/recordeditor.h"
#include "core/input.h"
#include "organisation/unitrow.h"
#include "organisation/unitstate.h"

class DateField;
class EnterChain;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class SpinBar;

namespace Organisation {

// A screen that shows the members of a unit (its representative choice and member count): the
// employee editor, opened through the employee list this screen opened, has it show them again
// for that list's unit and date after an employee's save.
class MembersShown
{
public:
    virtual ~MembersShown() = default;
    virtual void showMembersAgain(const UnitMembersHandOver &unit) = 0;
};
// The refill of both: the representative choice keeps its employee; the count as "#,##0".
void refillMembers(QComboBox *daihyo, QLabel *count, const UnitMembersHandOver &unit);

// What differs between the unit editors besides their record logic.
struct UnitHooks
{
    Level level;
    QString screen;     // the screen name: "部門情報"; also the exclusive-use row's 画面
    QString prefix;     // the fields' names: "Bumon" gives txtBumonCd, txtBumonName …
    QString unitName;   // in the captions: "部門" gives " 部門コード", " 部門名称" …
    bool datesShown;    // the version's dates are fields of the screen (else kept unseen)
};

// The frame of the organisation unit editors (offices, departments, sections, head office and
// branches). It walks the opener's rows of one level: the code, names, representative and
// validity row are its own; an editor adds its fields, its rights rule, its check and its save.
//
// The record's loaded values (code, start date, representative) are taken when a row is shown
// and after each save; they key the update and the exclusive-use row (the parent codes followed
// by the loaded code; a new record is keyed by the parents alone, so one user at a time enters
// new units under one parent).
class UnitEditor : public RecordEditor, public MembersShown
{
    Q_OBJECT
public:
    UnitEditor(const UnitHooks &hooks, QWidget *parent = nullptr);

    bool MblnClose = false;
    QString MstrNenGetudo, MstrSimeDate;

    // The opener's rows and the one to show (-1, or Mode::New: a new unit). Departments and
    // sections name their parents first (setParents).
    void setRows(const QList<UnitRow> &rows, int index, Mode mode = Mode::Modify);
    // The parent units: the office (departments, sections) and the department (sections).
    void setParents(const UnitRow &office, const UnitRow &department = {});
    // Shows one stored row outside a list (the timesheet's reference views): no moves.
    void showSingle(const UnitRow &row);
    // Shows one stored unit outside a list (the timesheet's reference views), without moves: the
    // version of these codes valid for look-up on the reference date, with its parents' labels;
    // false when there is none (nothing to show).
    bool showStored(const QString &jigyoshoCd, const QString &bumonCd, const QString &bukaCd);

    const UnitHooks &hooks() const { return m_hooks; }
    Level level() const { return m_hooks.level; }
    // The row as loaded or last saved; the state the record logic reads.
    const UnitRow &loaded() const { return m_loaded; }
    // The opener's rows follow each save: refresh reads its rows of the level again, selects the
    // saved unit (its code given) and hands back the rows the editor then walks (current on the
    // reference date, in the opener's order).
    void followOpener(std::function<QList<UnitRow>(const QString &savedCode)> refresh);
    // 社員一覧 of the unit shown, opened by name (present once that screen is registered).
    void openShainList();
    void showMembersAgain(const UnitMembersHandOver &unit) override;
    // The buttons that open the unit's member and sub-unit lists; with 更新 and the moves, what
    // the timesheet's reference views keep disabled.
    virtual QList<QPushButton *> listButtons() const { return {}; }
    QList<QPushButton *> referenceButtons() const;
    EditState state() const;

    QLineEdit *txtCd = nullptr, *txtName = nullptr, *txtKana = nullptr, *txtRyaku = nullptr;
    QComboBox *cmbDaihyo = nullptr;
    DateField *txtStart = nullptr, *txtEnd = nullptr;
    SpinBar *vsbStart = nullptr, *vsbEnd = nullptr;
    QLabel *lblJigyosho = nullptr, *lblBumon = nullptr; // parents (Tag: the code)
    QLabel *lblShainNum = nullptr;

protected:
    // Record logic of the editor.
    virtual Organisation::Failure checkUnit(CADO &db, const UnitRow &in, const EditState &st) = 0;
    virtual bool saveUnit(CADO &db, const UnitRow &in, const EditState &st) = 0;
    // The rights rule on the loaded codes.
    virtual bool mayChange() const = 0;
    // The editor's own fields: from a row, emptied, into the collected row.
    virtual void fillOwn(const UnitRow &) {}
    virtual void clearOwn() {}
    virtual void collectOwn(UnitRow &) {}
    virtual QList<QWidget *> ownFields() const { return {}; }
    // The counts beside the fields, for the unit shown (a new one shows "0").
    virtual void showCounts() {}
    // Where Enter in the representative goes.
    virtual QWidget *afterDaihyo() const;

    // A labelled row of the form: caption label lbl<name> and the field.
    QLabel *addRow(const QString &labelName, const QString &caption, QWidget *field, QWidget *extra = nullptr);
    QGridLayout *form() const { return m_form; }
    EnterChain *enterChain() const { return m_enter; }
    // The parent codes of the unit shown (its own code left out).
    QString parentCodes() const;
    QString count(int n) const { return Input::countText(qMax(0, n)); }
    static bool shainListAvailable();

    bool load(const QString &key) override;
    bool reread(const QString &key) override;
    void clear() override;
    void collect() override;
    Failure check() override;
    bool save(CADO &db) override;
    QString recordKey() const override;
    QString lockKey() const override;
    bool mayUpdate() const override { return mayChange(); }
    bool locksNewRecords() const override { return true; }
    QList<QWidget *> fields() const override;
    void saved() override;
    void beforeFirstShow() override;

private:
    void fill(const UnitRow &row);
    void fillDaihyo(const UnitRow &unit);
    void nameLeft();

    UnitHooks m_hooks;
    QGridLayout *m_form = nullptr;
    EnterChain *m_enter = nullptr;
    QList<UnitRow> m_rows;
    UnitRow m_parents; // jigyoshoCd (and bumonCd) of the parents
    UnitRow m_loaded;
    UnitRow m_input;
};

} // namespace Organisation
