#pragma once
#include "core/gui/smalldialog.h"
#include "maintenance/kyuyo_export.h"
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// テキスト出力: writes the export item list for the month and unit that 勤務表一覧 showed when it
// opened the item selection (listTarget, handed over by its opener), into the chosen folder and file, and opens the file afterwards when
// ticked. The boxes, name and folder are remembered per user; the two delimiter choices in the
// user's 社員一覧 row.
class TextShutsuryoku : public SmallDialog
{
    Q_OBJECT
public:
    explicit TextShutsuryoku(QWidget *parent = nullptr);

    // 実行: true when the file was written.
    bool cmdExecute_Click();
    // The file name completed as leaving the field does.
    void txtFile_Validate();
    // The folder chooser of 格納先.
    void chooseFolder();
    const KyuyoExport::Result &lastResult() const { return m_last; }

    // The month and unit of the timesheet list the item selection was opened from (empty fields
    // from elsewhere); set before the dialog shows.
    KyuyoExport::Target listTarget;
    // Where the month and unit come from: listTarget unless a test says otherwise.
    static void setTargetSource(std::function<std::optional<KyuyoExport::Target>()> source);

protected:
    void beforeFirstShow() override;
    void unload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool MfncblnCheckFileName();
    std::optional<KyuyoExport::Target> target() const;

    QLineEdit *dirText = nullptr;
    QLineEdit *txtFile = nullptr;
    QPushButton *cmdFolder = nullptr;
    std::array<QRadioButton *, 3> optKoumokuKugiri{};
    std::array<QRadioButton *, 2> optTimeKugiri{};
    QCheckBox *chkKoumoku = nullptr;
    QCheckBox *chkFileOpen = nullptr;
    QPushButton *cmdExecute = nullptr;
    QPushButton *cmdClose = nullptr;
    int m_loadedItem = 0, m_loadedTime = 0;
    int m_item = 0, m_time = 0;
    KyuyoExport::Result m_last;
};
