#pragma once
#include "excel/calc/block.h"
#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>

namespace Calc {
class Application;
}

// Writes one report into a spreadsheet workbook: a private instance of the spreadsheet program,
// the template from the program folder's テンプレート/ (or a new workbook for the plain lists),
// one report method, then the workbook shown to the user or printed. A report to be shown gets
// a new instance of its own; printed reports share one headless instance that is kept between
// them (Calc::Warm), with every document of a report closed before the next.
//
//   CExcel x;                                              // created
//   x.MsubSetupExcelObject(template, show, sheetName);     // set up
//   x.MsubMakeKinmuFile(show, …);                          // filled, then shown or printed
//   }                                                      // released: a shown report stays
//                                                          // with the user; a printed one's
//                                                          // instance is kept for the next
//                                                          // (quit after a failure)
//
// The set-up reports its own failures in the standard error box; a report method after a
// failed set-up does nothing more. Every call into the spreadsheet program has a deadline
// (Settings::spreadsheetTimeoutSeconds()): a program that does not answer in time is killed
// and the report ends with the error box. A report method that fails on its own shows the same box
// once and abandons the report; printing with no printer (or without the one the settings
// name, Settings::printerName()) says so in a box titled 印刷不可 instead of passing for done.
// Nothing here ends the program.
class CExcel
{
public:
    CExcel();
    ~CExcel(); // the release
    CExcel(const CExcel &) = delete;
    CExcel &operator=(const CExcel &) = delete;

    // LstrFileName: template path relative to the program folder ("テンプレート/勤務表.xls";
    // a backslash separator is taken too), or empty for a new workbook laid out for a plain
    // list. LstrNenegetudo: the name wanted for the filled copy in show mode.
    void MsubSetupExcelObject(const QString &LstrFileName, bool LblnOutputHouhou, const QString &LstrNenegetudo);

    void MsubMakeList(bool LblnOutputHouhou, const QString &LstrTitle, const QString &LstrNenGetudo,
                      const QString &LstrDataNum, qint64 LlngDataNum, const VariantTable &LvntShozoku,
                      const VariantTable &LvntOutPut);

    void MsubMakeKinmuFile(bool LblnOutputHouhou, const QString &LstrNenegetudo, const VariantTable &LvntShozoku,
                           const VariantTable &LvntKinmu, const VariantTable &LvntNissuu,
                           const VariantTable &LvntJikan, const QList<qint32> &LlngYoubi,
                           const QList<qint32> &LlngJiyuu);

    void MsubMakeKinmuShosai(bool LblnOutputHouhou, const QString &LstrNenegetudo, const VariantTable &LvntShozoku,
                             const VariantTable &LvntKinmu, const VariantTable &LvntNissuu,
                             const VariantTable &LvntJikan, const QList<qint32> &LlngYoubi,
                             const QList<int> &LintShukkinKbn, const QList<qint32> &LlngJiyuu1,
                             const QList<qint32> &LlngJiyuu2, const VariantTable &LvntKmJy,
                             const VariantTable &LvntKkJy, const VariantTable &LvntKjJy);

    // The work sheet, the timesheet list, paid leave, holiday work and substitute workdays, and
    // the two histories (cexcel_sagyo.cpp, cexcel_review.cpp).
    void MsubMakeSagyoFile(bool LblnOutputHouhou, const QString &LstrNenegetudo, int LintSagyoNum,
                           const VariantTable &LvntShozoku, const VariantTable &LvntSagyoName,
                           const VariantTable &LvntSagyoTime, const VariantTable &LvntSagyoTotal,
                           const QList<qint32> &LlngYoubi, const QList<qint32> &LlngJiyuu);
    void MsubMakeKinmuList(bool LblnOutputHouhou, const QString &LstrTitle, const VariantTable &LvntShozoku,
                           const QString &LstrSort, const QString &LstrSortUpDown, const VariantTable &LvntKinmu,
                           const VariantTable &LvntTotal);
    void MsubMakeYuukyuList(bool LblnOutputHouhou, const QString &LstrTitle, const VariantTable &LvntShozoku,
                            const QString &LstrYuukyu, const QString &LstrYuuGozen, const QString &LstrYuuGogo,
                            int LintChkYuukyu, int LintChkYuuGozen, int LintChkYuuGogo,
                            const VariantTable &LvntYuukyu);
    void MsubMakeYuukyuShutoku(bool LblnOutputHouhou, const QString &LstrTitle, const VariantTable &LvntShozoku,
                               const VariantTable &LvntYuukyu);
    void MsubMakeKyushutuList(bool LblnOutputHouhou, const QString &LstrTitle, const VariantTable &LvntShozoku,
                              const QString &LstrKyushutu, const QString &LstrKinmuTotal,
                              const QString &LstrMishokaTotal, const QString &LstrTaisho,
                              const VariantTable &LvntKyushutu);
    void MsubMakeFurishutuList(bool LblnOutputHouhou, const QString &LstrTitle, const VariantTable &LvntShozoku,
                               const QString &LstrFurishutu, const QString &LstrTaisho,
                               const VariantTable &LvntFurishutu);
    void MsubMakeKinmuRireki(bool LblnOutputHouhou, const QString &LstrTitle, const VariantTable &LvntShozoku,
                             const VariantTable &LvntKinmu, const VariantTable &LvntTotal);
    void MsubMakeSagyoRireki(bool LblnOutputHouhou, const QString &LstrTitle, const VariantTable &LvntShozoku,
                             const QString &LstrHyoji, const QString &LstrSortUpDown,
                             const VariantTable &LvntSagyoName, const VariantTable &LvntSagyoTime,
                             const VariantTable &LvntMthTotal, const VariantTable &LvntSagyoTotal);
    // The reports of the work-sheet list, the jobs and unit prices, the organisation, the
    // employees, the company settings and the reasons, and those that no screen calls. Lists
    // are tables of the screens' texts (row, column); counts of a list are written as
    // "#,##0" texts of its rows, except where a report writes a number.
    void MsubMakeSagyohyoList(bool LblnOutputHouhou, const QString &LstrTitle, const VariantTable &LvntShozoku,
                              const VariantTable &LvntHyoji, const VariantTable &LvntSagyo,
                              const VariantTable &LvntTotal);
    void MsubMakeTankaList(bool LblnOutputHouhou, const QString &LstrTitle, const VariantTable &LvntShozoku,
                           const QString &LstrSort, const QString &LstrSortUpDown, const VariantTable &LvntTanka);
    void MsubMakeSagyoList(bool LblnOutputHouhou, const QString &LstrTitle, const VariantTable &LvntShozoku,
                           const VariantTable &LvntHyoji, const VariantTable &LvntTotalTime,
                           const VariantTable &LvntTotalMoney, const VariantTable &LvntSagyo);
    void MsubMakeSagyoJoho(bool LblnOutputHouhou, const QString &LstrNendoKi, const QString &LstrJigyosho,
                           const QString &LstrBumon, const QString &LstrBuka, const QString &LstrSagyoBng,
                           const QString &LstrSagyoName, const QString &LstrSagyoKana, const QString &LstrSekinin,
                           const QString &LstrKokyakuName, const QString &LstrJuchuKng,
                           const QString &LstrHyojunTanka, bool LblnKousuu, const QString &LstrToukiYoteiNingetu,
                           const QString &LstrToukiYoteiJikan, const QString &LstrStartDate,
                           const QString &LstrYoteiDate, const QString &LstrEndDate,
                           const VariantTable &LvntSagyoJoho);
    void MsubMakeShozokuList(bool LblnOutputHouhou, const QString &LstrTitle, const QString &LstrHyoji,
                             const QString &LstrSortUpDown, const VariantTable &LvntJigyosho,
                             qint32 LlngJigyoshoIdx, qint32 LlngJigyoshoBkCl, const VariantTable &LvntBumon,
                             qint32 LlngBumonIdx, qint32 LlngBumonBkCl, const VariantTable &LvntBuka,
                             qint32 LlngBukaIdx, qint32 LlngBukaBkCl);
    void MsubMakeShainList(bool LblnOutputHouhou, const QString &LstrTitle, const VariantTable &LvntShozoku,
                           const QString &LstrTaisho, const QString &LstrSex, const VariantTable &LvntHyoji,
                           const VariantTable &LvntShain);
    // LstrFilePath: the photo, or the photo folder alone for none; only a file inside the
    // program folder's 社員写真/ is inserted.
    void MsubMakeShainKihon(bool LblnOutputHouhou, const VariantTable &LvntShain1, const VariantTable &LvntShain2,
                            const QString &LstrFilePath);
    void MsubMakeShainRenraku(bool LblnOutputHouhou, const VariantTable &LvntRenraku);
    void MsubMakeKaishaKihon(bool LblnOutputHouhou, const QString &LstrKaishaCd, const QString &LstrKaishaName,
                             const QString &LstrKaishaKana, const QString &LstrDaihyo,
                             const QString &LstrJigyoshoNum, const QString &LstrShainNum, const QString &LstrHyoji,
                             const QString &LstrSortUpDown, const VariantTable &LvntHonshaSiten);
    void MsubMakeKaishaKankyou(bool LblnOutputHouhou, const QString &LstrNendoMatu, const QString &LstrSimeDay,
                               const QString &LstrYuukyuFuyo, const QString &LstrHankyuFuyo, const QString &Lstr1Mth,
                               const QString &LstrSagyo, const QString &LstrKngKeta, const QString &LstrKngCalc,
                               const QString &LstrTime, const VariantTable &LvntKinmuTaikei);
    // LvntJiyuuShosai without rows: no details (the weekday kinds).
    void MsubMakeJiyuuList(bool LblnOutputHouhou, const QString &LstrJiyuuKbn, const VariantTable &LvntJiyuu,
                           qint32 LlngJiyuuIdx, qint32 LlngJiyuuBkCl, const VariantTable &LvntJiyuuShosai,
                           qint32 LlngJiyuuShosaiIdx, qint32 LlngJiyuuShosaiBkCl);
    // No screen calls these; their templates are CellMap::Uncalled's.
    void MsubMakeShainShokureki(bool LblnOutputHouhou, const QString &LstrShainBng, const QString &LstrShainName,
                                const VariantTable &LvntShokureki, const VariantTable &LvntKoutekiSikaku,
                                const VariantTable &LvntShumiTokugi);
    void MsubMakeShainKazoku(bool LblnOutputHouhou, const QString &LstrShainBng, const QString &LstrShainName,
                             const VariantTable &LvntKazoku);
    void MsubMakeKouteiList(bool LblnOutputHouhou, const VariantTable &LvntSagyoSbt, qint32 LlngSagyoSbtIdx,
                            qint32 LlngSagyoSbtBkCl, const VariantTable &LvntSagyoNaiyou, qint32 LlngSagyoNaiyouIdx,
                            qint32 LlngSagyoNaiyouBkCl, const VariantTable &LvntKoutei, qint32 LlngKouteiIdx,
                            qint32 LlngKouteiBkCl);
    void MsubMakeSikakuShumiList(bool LblnOutputHouhou, const QString &MstrKindMidasi,
                                 const VariantTable &LvntSikakuShumiSbt, qint32 LlngSikakuShumiSbtIdx,
                                 qint32 LlngSikakuShumiSbtBkCl, const VariantTable &LvntSikakuShumi,
                                 qint32 LlngSikakuShumiIdx, qint32 LlngSikakuShumiBkCl);
    void MsubMakePelorin(bool LblnOutputHouhou, const QString &LstrNow, const VariantTable &LvntShozoku,
                         const QString &LstrOwnName, const VariantTable &LvntOwnPelorin,
                         const QString &LstrOwnJiyuuKbn, const VariantTable &LvntPelorin,
                         const QStringList &LstrJiyuuKbn);
    void MsubMakeShuttaiJikoku(bool LblnOutputHouhou, const QString &LstrNenegetudo, const VariantTable &LvntShozoku,
                               const VariantTable &LvntKinmu, const QList<qint32> &LlngYoubi,
                               const QList<qint32> &LlngJiyuu1, const QList<qint32> &LlngJiyuu2,
                               const QList<qint32> &LlngJiyuu3, const QList<qint32> &LlngJiyuu4,
                               const QList<qint32> &LlngJiyuu5);
    void MsubMakeMsgList(bool LblnOutputHouhou, const QString &LstrDate, const QString &LstrSoujusinKbn,
                         const QString &LstrHyoji, const VariantTable &LvntMsg);

    // Tests. The hook sees the instance at the release, before it is quit or left to the
    // user (shown tells which); a hook may quit it itself. Headless starts the program without
    // a window system also for reports to be shown.
    using ReleaseHook = std::function<void(Calc::Application &app, bool shown)>;
    static void setReleaseHook(ReleaseHook hook);
    static void setHeadlessShow(bool on);

    // How many report objects this run has created: the output dialog tells a source that
    // built a report from one that only said so.
    static quint64 reportCount();

    // Ends the spreadsheet instances that a run of the program left behind when it was killed
    // before it could quit them. Every set-up does it too; the start-up calls it once.
    static void clearStaleInstances();
    // Ends the instance kept for printed reports (the program's end; it also ends by itself after
    // ten idle minutes) and stops watching the shown reports' instances, which end by themselves
    // while watched once they hold no document.
    static void endWarmInstance();

private:
    bool MblnExcelVisible() const { return m_visible; }
    void MblnExcelVisible(bool on);
    void MsubSetBorderBox(int lineWeight);
    void MsubSetBorderRows();
    // The ending of every report method: show, or print once.
    void endReport(bool LblnOutputHouhou);
    // Runs a report method's body: nothing after a failed set-up; a failure shows the error
    // box and abandons the report.
    void runGuarded(const QString &source, const std::function<void()> &body);
    // Selects the range and frames it (MsubSetBorderBox).
    void boxRange(int row1, int column1, int row2, int column2, int lineWeight);
    // The given border lines of the selection continuous, thin, in automatic colour (the lists'
    // inner grid after a frame).
    void setLines(std::initializer_list<int> borders);
    // The selection ruled row by row: thin lines above, below and between its rows, none
    // between its columns, at its sides or across.
    void ruleRowsOnly();
    // Selects the range and fills it with a palette colour, solid.
    void fillRange(int row1, int column1, int row2, int column2, int colorIndex);
    // The holiday-work and substitute-workday lists: title, unit, the single cells, the list
    // from A10 to lastColumn gridded thin, the day over A and B.
    void writeDayList(const QString &LstrTitle, const VariantTable &LvntShozoku,
                      const QList<std::pair<QString, QString>> &cells, const VariantTable &list, int lastColumn);
    // A count written as the number it is, shown with its thousands ("1,234").
    void writeCount(const QString &cell, qint64 n);
    // 印刷不可 with what refused the print.
    static void printRefused(const QString &why);
    // Runs f and ignores a failure (the formatting steps whose errors do not matter).
    void ignoreErrors(const std::function<void()> &f);

    // Shared by the list reports: the range framed thin (MsubSetBorderBox), with thin inside
    // lines where asked; the selected entry's fill (index 6 for a focused list, else 36).
    void frame(const QString &address, bool insideVertical, bool insideHorizontal);
    void highlight(const QString &address, qint32 selectionColour);
    // A column ruled as joined to its right neighbour: thin left, top, bottom and inside
    // horizontal lines, no right edge.
    void joinedColumn(const QString &address);

    std::unique_ptr<Calc::Application> m_app;
    bool m_visible = false;
    bool m_ready = false; // set up without error
    bool m_headless = true; // the instance has no windows
    bool m_warm = false;    // the instance is the one kept for printed reports
};
