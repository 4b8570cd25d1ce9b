#pragma once
#include "review/gui/workdaylistscreen.h"
#include "review/workdaylists.h"

// 休出一覧: the holiday-work days with the compensatory leave linked to them and the time still
// not compensated; its own command is 代休設定 (cmdDaikyu).
class KyushutuListScreen : public WorkdayListScreen
{
    Q_OBJECT
public:
    KyushutuListScreen();

    const WorkdayLists::KyushutuList &list() const { return m_list; }
    // The employee's holiday-work days of the range with their links, and the list shown under
    // the display option; the empty screen.
    void MsubGetKyushutu(const QString &shainBng, const QString &from, const QString &to);
    void MsubSetKyushutu() { showList(); }
    void MsubClearKyushutuGamen() { clearScreen(); }
    // The Excel output with the method the output dialog chose (true shows the workbook).
    void MsubOutputExcelKyushutu(bool LblnOutputHouhou);
    void cmdDaikyu_Click();

    QLabel *lblKyushutu = nullptr, *lblKinmuTotal = nullptr, *lblMishokaTotal = nullptr;

protected:
    void readList() override;
    void clearList() override { m_list = {}; }
    QList<QStringList> shownRows(bool onlyOption) const override;
    void showFigures() override;
    QStringList figureTexts() const override;
    void clearFigures() override;
    bool openDialog(int row) override;
    Failure checkPick(const QString &workday) const override;

private:
    void buildFigures();
    WorkdayLists::KyushutuList m_list;
};

// 振替出勤一覧: the substitute workdays with their substitute holiday; its own command is
// 振替休日設定 (cmdFurikyu).
class FurishutuListScreen : public WorkdayListScreen
{
    Q_OBJECT
public:
    FurishutuListScreen();

    const WorkdayLists::FurishutuList &list() const { return m_list; }
    void MsubGetFurishutu(const QString &shainBng, const QString &from, const QString &to);
    void MsubSetFurishutu() { showList(); }
    void MsubClearFurishutuGamen() { clearScreen(); }
    void MsubOutputExcelFurishutu(bool LblnOutputHouhou);
    void cmdFurikyu_Click();

    QLabel *lblFuriShutu = nullptr;

protected:
    void readList() override;
    void clearList() override { m_list = {}; }
    QList<QStringList> shownRows(bool onlyOption) const override;
    void showFigures() override;
    QStringList figureTexts() const override;
    void clearFigures() override;
    bool openDialog(int row) override;

private:
    void buildFigures();
    WorkdayLists::FurishutuList m_list;
};
