#pragma once
#include "core/gui/recordeditor.h"
#include "excel/dispatch.h"
#include "worksheets/sagyojoho.h"
#include <QPointer>
#include <array>
#include <functional>

class AmountField;
class ClickLabel;
class DateField;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class SagyoIchiranScreen;

// What the month heads ask the work-sheet list for: the month, the units (all for a job, the
// job's own for the no-job row) and the job items to tick.
struct SagyoListRequest
{
    QString nengetsudo;
    QString jigyoshoCd, bumonCd, bukaCd;
    QStringList items;
};

// 作業情報: one job of the job list, with its plan against the actuals of the six months of its
// half. The list hands over its rows; a new job starts in the list's last half and unit with
// today's start date and the effort in man-months. A save reloads the list on the job saved.
class SagyoJohoScreen : public RecordEditor, public ExcelSource
{
    Q_OBJECT
public:
    explicit SagyoJohoScreen(SagyoIchiranScreen *list);

    // The hand-over of a new job: the half and the unit (empty: the first of that level).
    struct NewJob
    {
        QString nendo;
        int ki = 0;
        QString jigyoshoCd, bumonCd, bukaCd;
    };
    NewJob newJob;

    QComboBox *cmbNendo, *cmbKi, *cmbJigyosho, *cmbBumon, *cmbBuka, *cmbName, *cmbKokyakuName;
    QLineEdit *txtSagyoBng, *txtSagyoName, *txtSagyoKana;
    AmountField *txtJuchuKng;
    QRadioButton *optKousuu[2];
    QLineEdit *txtToukiYoteiKousuu[2];
    DateField *txtDate[3];
    std::array<ClickLabel *, 6> lblGetudo{};
    std::array<QLineEdit *, 6> txtYoteiTime{}, txtYosanKng{};
    std::array<QLabel *, 6> lblJsskTime{}, lblKousuuSa{}, lblJsskKng{}, lblRieki{};
    QLabel *lblSumYoteiTime, *lblSumJsskTime, *lblSumKousuuSa, *lblSumYosanKng, *lblSumJsskKng, *lblSumRieki;
    QLabel *lblHyojunTanka;
    QPushButton *cmdExcel;

    const GtypSagyoRec &record() const { return m_rec; }
    QString excelSourceName() const override { return screenName(); }
    bool buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou) override;
    // Shows the job of the list's index (the list was read again meanwhile).
    void MsubSetCurSagyoJoho();

    // Opens the work-sheet list of a month (set by the work-sheet list once it exists).
    static void setSagyoListOpener(std::function<void(Screen *, const SagyoListRequest &)> opener);
    // The month head's click: asks to store a changed job first.
    void lblGetudo_Click(int month);

protected:
    bool load(const QString &key) override;
    bool reread(const QString &key) override;
    void clear() override;
    void collect() override;
    Failure check() override;
    bool save(CADO &db) override;
    void saved() override;
    QString recordKey() const override { return SagyoIchiran::rowKey(m_rec); }
    QString lockKey() const override { return SagyoIchiran::lockKey(m_rec); }
    bool mayUpdate() const override;
    QList<QWidget *> fields() const override;
    void accessChanged(bool editable) override;

private:
    void buildFields();
    void buildPlan();
    void showJob();
    void showPlan();
    void halfChosen();
    void unitChosen(int level);
    void fillNames();
    void fillCustomers(const QString &code);
    void openCustomers();
    void effortEntered(int index);
    void plannedEntered(int month);
    void budgetEntered(int month);
    void enableByKind();
    double price() const;
    void showPrice();

    QPointer<SagyoIchiranScreen> m_list;
    GtypSagyoRec m_rec;
    GtypSagyoRec m_original;
    QStringList m_months;
    QString m_kiStart, m_kiEnd;
    int m_daily = 0, m_manMonth = 0;
    bool m_manMonthRead = false;
    bool m_filling = false;
};
