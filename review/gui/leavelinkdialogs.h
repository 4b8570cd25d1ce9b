#pragma once
#include "core/gui/smalldialog.h"
#include "review/leavelinks.h"
#include <array>

class QComboBox;
class QLabel;
class QPushButton;

// 代休設定: the two compensatory days of a holiday-work day, on the open timesheet's month.
// No function keys: Enter is ＯＫ, Escape キャンセル.
class DaikyuSetteiDialog : public SmallDialog
{
    Q_OBJECT
public:
    explicit DaikyuSetteiDialog(LeaveLinks::DaikyuSettei &logic, QWidget *parent = nullptr);

    LeaveLinks::Outcome outcome() const { return m_outcome; }
    void cmdOK_Click();

    QLabel *lblKyushutu = nullptr, *lblKinmu = nullptr, *lblMishoka = nullptr;
    std::array<QComboBox *, 2> cmbDaikyuDate{}, cmbDaikyuKind{};
    std::array<QLabel *, 2> lblDaikyuTime{};
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

private:
    void refresh();
    LeaveLinks::DaikyuSettei &m_logic;
    LeaveLinks::Outcome m_outcome = LeaveLinks::Outcome::Unchanged;
    bool m_filling = false;
};

// 振替休日設定: the substitute holiday of a substitute workday, on the open timesheet's month.
class FurikyuSetteiDialog : public SmallDialog
{
    Q_OBJECT
public:
    explicit FurikyuSetteiDialog(LeaveLinks::FurikyuSettei &logic, QWidget *parent = nullptr);

    LeaveLinks::Outcome outcome() const { return m_outcome; }
    void cmdOK_Click();

    QLabel *lblFuriShutu = nullptr, *lblKinmu = nullptr;
    QComboBox *cmbFurikyuDate = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

private:
    LeaveLinks::FurikyuSettei &m_logic;
    LeaveLinks::Outcome m_outcome = LeaveLinks::Outcome::Unchanged;
};
