#pragma once
#include "core/gui/recordeditor.h"
#include "rules/db/kinmutaikei_edit.h"
#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class SpinBar;
class TimeField;
struct KinmuTaikei;
struct KinmuJikoku;

// 勤務体系情報: one work pattern of the session company. The record, its check, the scheduled
// minutes and the save are KinmuTaikeiEdit's; this screen maps the fields, applies the option
// rules (which fields a kind of pattern shows) and after each save reloads the patterns, tells
// the timesheet and lets the opener follow (recordSaved()).
//
// Openers set MintMode (1 new, 2 modify) and MlngSelIdx (the pattern's index among the loaded
// ones). Opened from the company settings 会社情報設定 it moves through all patterns and follows
// that screen's exclusive use: its HeldRow (MstrUserName, another holder; MblnUpdKaisha, the
// right) decides whether it may save. Opened from the day dialog 詳細設定 it shows that one
// pattern with the code fixed and holds its own row under the pattern code.
class KinmuTaikeiJoho : public RecordEditor
{
    Q_OBJECT
public:
    static const QString kGamen;
    KinmuTaikeiJoho();

    int MintMode = 2;
    int MlngSelIdx = 0;
    bool MblnClose = false;

    // The record as the fields hold it now.
    const KinmuTaikeiInput &record() const { return m_in; }

    QLineEdit *txtKinmuTaikeiCd = nullptr, *txtKinmuTaikeiNm = nullptr;
    std::array<QRadioButton *, 3> optKinmuSbt{};
    std::array<QRadioButton *, 2> optShukkinKbn{}, optTisouCalc{};
    TimeField *mskShukkin = nullptr, *mskTaikin = nullptr, *mskCoreStart = nullptr, *mskCoreEnd = nullptr;
    TimeField *mskSinyaStart = nullptr, *mskSinyaEnd = nullptr, *mskHigawari = nullptr;
    TimeField *mskLunchStart = nullptr, *mskLunchEnd = nullptr;
    std::array<QLineEdit *, 8> txtKyukeiName{};
    std::array<TimeField *, 8> mskKyukeiStart{}, mskKyukeiEnd{};
    QLineEdit *txtZangyoStart = nullptr, *txtYuukyuGozen = nullptr, *txtYuukyuGogo = nullptr;
    QLabel *lblShoteiTime = nullptr, *lblShuttaikin = nullptr;
    QComboBox *cmbTuujyoUnit = nullptr, *cmbZangyoUnit = nullptr, *cmbSinyaUnit = nullptr;
    QComboBox *cmbTikokuLimit = nullptr, *cmbTikokuYuuyo = nullptr, *cmbSoutaiLimit = nullptr;

protected:
    void beforeFirstShow() override;
    bool load(const QString &key) override;
    bool reread(const QString &key) override;
    void clear() override;
    void collect() override;
    Failure check() override;
    bool save(CADO &db) override;
    QString recordKey() const override { return m_in.勤務体系コード; }
    bool mayUpdate() const override;
    OpenerRow openerRow() const override;
    void accessChanged(bool editable) override;
    void afterSave() override;
    QList<QWidget *> fields() const override { return m_fields; }

private:
    // layout (kinmutaikeijoho_layout.cpp)
    QWidget *buildHead();
    QWidget *buildKihon();
    QWidget *buildGendo();
    QWidget *buildUnits();
    QWidget *buildKyukei();
    void options(QGroupBox *frame, const char *base, std::initializer_list<const char *> captions, QRadioButton **buttons,
                 std::function<void(int)> clicked);
    TimeField *timeField(const QString &name, QWidget *parent, KinmuJikoku KinmuTaikei::*loaded);
    QLineEdit *hoursField(const QString &name, QWidget *parent, std::optional<int> KinmuTaikeiInput::*minutes);
    QComboBox *unitCombo(const QString &name, QWidget *parent);
    QComboBox *limitCombo(const QString &name, QWidget *parent);
    void connectEnter();

    bool fromCompany() const;
    bool fromDayDialog() const;
    // The loaded pattern whose values the spins start from: the one shown, else the first.
    const KinmuTaikei *spinPattern() const;
    void showInput(const KinmuTaikeiInput &in, bool computed);
    void showShoteiTime(bool computed);
    void recalc();
    void applyOptions();
    void setHours(QLineEdit *field, const std::optional<int> &minutes, bool blankForZero);

    KinmuTaikeiInput m_in;
    QString m_renamedFrom; // the code stored before the last save
    QList<QWidget *> m_fields;
    bool m_filling = false;
    QList<QWidget *> m_core, m_taikin, m_zangyo, m_halfDay, m_limits;
};
