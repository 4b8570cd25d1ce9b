#pragma once
#include "core/gui/handover.h"
#include "core/gui/recordeditor.h"
#include "employees/shainlist.h"
#include "employees/shainsave.h"
#include "excel/calc/block.h"
#include "excel/dispatch.h"
#include <functional>

class OrganisationFilter;
class Screen;
class SpinBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;

// What the two employee workbooks are filled with: the page's values as shown, in the cells of
// the templates, and the sheet's name ("2010年 4月度").
struct ShainKihonReport
{
    QString sheetName;
    VariantTable shain1{23, 5}, shain2{27, 4};
    QString photoPath; // the photo folder alone when there is no photo
};
struct ShainRenrakuReport
{
    QString sheetName;
    VariantTable renraku{22, 10};
};

// 社員情報: one employee on two pages, 基本情報 (optShainJoho_0) and 連絡先 (optShainJoho_1), each
// editable by its own right and under the employee's exclusive-use row. Opened from the employee
// list (handed MstrSimeDate; the records are GtypShain) it moves over the listed employees; a new
// employee gets his initial password at his first save and the contacts page after it.
// The side screens (organisation list, company settings, posts, rights, holiday patterns, postal
// search) open modally by name while they are available.
class ShainJoho : public RecordEditor, public ExcelSource, public SimeDateHandOver
{
    Q_OBJECT
public:
    ShainJoho();

    ShainKihonReport excelKihon() const;
    ShainRenrakuReport excelRenraku() const;
    // The workbook writers (they come with the report workbooks); none: cmdExcel stays disabled.
    static void setReportWriters(std::function<void(const ShainKihonReport &, bool)> kihon,
                                 std::function<void(const ShainRenrakuReport &, bool)> renraku);
    QString excelSourceName() const override { return screenName(); }
    bool excelOptionSelected(ExcelDispatch::PageOption option) const override;
    bool buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou) override;

    // The timesheet's view of one employee: his stored row with his units on the reference date
    // (MstrSimeDate), outside the list: no moves, no organisation list; 更新 starts disabled and
    // his pages stay as editable as the user's rights make them.
    void showSingle(const GtypShainRec &r);

    const GtypShainRec &workingCopy() const { return m_w; }
    // The photo folder ("社員写真" beside the program unless a test says otherwise).
    static void setPhotoFolder(const QString &folder);
    static QString photoFolder();

    QLabel *lblShainBng, *lblShainName, *lblNenrei, *lblKinzokuNen, *picShainPhoto;
    QLabel *lblNowMaking = nullptr;
    QRadioButton *optShainJoho[2];
    QLineEdit *txtShainBng, *txtMyoji, *txtName, *txtMyojiKana, *txtNameKana, *txtSeinenGappi, *txtNyusha,
        *txtTaishoku, *txtGakureki, *txtTanka, *txtPassword, *txtPasswordKakunin;
    QComboBox *cmbTaishokuRiyuu, *cmbKetueki, *cmbJigyosho, *cmbBumon, *cmbBuka, *cmbYakushoku, *cmbKengen,
        *cmbSimeDay, *cmbKyujituPtn, *cmbNmlKinmuTaikei, *cmbHlyKinmuTaikei;
    QRadioButton *optSex[2], *optHaiguusha[3];
    QLineEdit *mskYuubin, *txtJuusho, *txtSetaiNusi, *txtTel, *txtNaisen, *txtKeitai, *txtFax, *txtMail,
        *txtHomepage, *txtMoyoriEki, *mskHonsekiYuubin, *txtHonsekiJuusho, *mskKinkyuYuubin, *txtKinkyuJuusho,
        *txtKinkyuSetaiNusi, *txtKinkyuTel, *mskHoshouYuubin, *txtHoshouJuusho, *txtHoshouName, *txtHoshouTel;
    QComboBox *cmbKankei, *cmbTuukinShudan, *cmbTuukinTime, *cmbKinkyuKankei, *cmbHoshouKankei;
    SpinBar *vsbSeinenGappi, *vsbNyusha, *vsbTaishoku, *vsbTanka;
    QPushButton *cmdShozoku, *cmdYakushoku, *cmdKengen, *cmdKyujituPtn, *cmdKinmuTaikei[2], *cmdYuubin[4],
        *cmdPhotoRead, *cmdMail, *cmdHomepage, *cmdExcel;

protected:
    bool load(const QString &key) override;
    bool reread(const QString &key) override;
    void clear() override;
    void collect() override;
    Failure check() override;
    bool save(CADO &db) override;
    QString recordKey() const override { return m_w.社員番号; }
    QString lockKey() const override { return isStored() ? currentKey() : QString(); }
    bool mayUpdate() const override;
    // New employees are entered one user at a time: the empty key's row until the first save.
    bool locksNewRecords() const override { return true; }
    void saved() override;
    void afterSave() override;
    QList<QWidget *> fields() const override;
    // The contacts page opens once the employee is stored; a switch asks 更新確認 first (the base).
    bool pageAllowed(int page) const override;
    void pageShown(int page) override;
    void beforeFirstShow() override;
    // The moves follow the user's view right: none with view scope 0, and none to an employee
    // the list would not open for him.
    bool movesAllowed() const override;
    bool mayMoveTo(int index) override;

private:
    // layout (shainjoho_layout.cpp)
    QWidget *buildKihon();
    QWidget *buildRenraku();
    void setInputRules();

    QList<QWidget *> pageFields(int page) const;
    void fillCombos();
    void fillYakushoku(const QString &code);
    void fillKengen(const QString &code);
    void showFields(const GtypShainRec &r, bool stored);
    void collectKihon();
    void collectRenraku();
    void sectionChosen();
    void postChosen();
    void updateAges();
    void readPhoto();
    void showPhoto(const QString &name);
    // after refills the screen's lists from what the side screen did (saved: the key its editor
    // saved last) and returns true when that changed the record (a post created there chosen).
    void openSide(const QString &name, const std::function<void(Screen *)> &handOver,
                  const std::function<bool(Screen *, const QString &saved)> &after);
    void refreshTimesheet(const QString &oldBng);
    const ShownEmployeeList *list() const;
    ShainSave::Context context() const;
    QString sheetName() const;

    OrganisationFilter *m_filter;
    QStringList m_taiouKengenCd;
    GtypShainRec m_w, m_baseline;
    QString m_photo;
    QString m_simeDate;
    GtypShainRec m_single; // the record the timesheet handed over (m_isSingle)
    QString m_followFrom;  // the number saved over, for the session to follow
    bool m_isSingle = false;
    int m_hyojunTanka = 0;
};

// 社員情報 opened from the timesheet's name caption: the employee's stored row with his units on
// the closing date, shown as sheet's child. Nothing opens (false) when he has no row or no
// affiliation row of any period.
bool GsubShowShainJoho(Screen *sheet, const QString &LstrShainBng, const QString &LstrSimeDate);
