#pragma once
#include <QList>
#include <QString>
#include <array>

// Which output procedure the output dialog calls, by the name of the screen that opened it.
namespace ExcelDispatch {

// The output procedures a screen may be asked for; each stands for the screen's procedure of
// that name (procedureName), which takes the output method (true show, false print).
enum class Report {
    Kinmu,         // MsubOutputExcelKinmu
    KinmuShosai,   // MsubOutputExcelKinmuShosai
    Sagyo,         // MsubOutputExcelSagyo
    YuukyuList,    // MsubOutputExcelYuukyuList
    YuukyuShutoku, // MsubOutputExcelYuukyuShutoku
    Kyushutu,      // MsubOutputExcelKyushutu
    Furishutu,     // MsubOutputExcelFurishutu
    KinmuRireki,   // MsubOutputExcelKinmuRireki
    SagyoRireki,   // MsubOutputExcelSagyoRireki
    KinmuList,     // MsubOutputExcelKinmuList
    SagyoList,     // MsubOutputExcelSagyoList (作業表一覧 and 作業一覧 each have one)
    TankaList,     // MsubOutputExcelTankaList
    SagyoJoho,     // MsubOutputExcelSagyoJoho
    ShozokuList,   // MsubOutputExcelShozokuList
    ShainList,     // MsubOutputExcelShainList
    ShainKihon,    // MsubOutputExcelShainKihon
    ShainRenraku,  // MsubOutputExcelShainRenraku
    KaishaKihon,   // MsubOutputExcelKaishaKihon
    KinmuKankyou,  // MsubOutputExcelKinmuKankyou
    JiyuuList,     // MsubOutputExcelJiyuuList
    List           // MsubOutputExcel, the plain lists
};
QString procedureName(Report report);

// The page options of the callers the dispatch asks about.
enum class PageOption {
    ShainKihon,   // 社員情報: optShainJoho(0) 基本情報
    ShainRenraku, // 社員情報: optShainJoho(1) 連絡先
    KaishaKihon   // 会社情報設定: optKaishaJoho(0) 基本情報設定
};

struct Call
{
    QString screen; // the screen whose procedure runs
    Report report;
    bool operator==(const Call &) const = default;
};

struct Input
{
    QString caller;
    std::array<bool, 3> kinds{}; // ticked: 勤務表, 勤務表詳細, 作業表
    bool shainKihon = false;     // 社員情報: page option 基本情報 selected
    bool shainRenraku = false;   // 社員情報: page option 連絡先 selected
    bool kaishaKihon = false;    // 会社情報設定: page option 基本情報設定 selected
};

// The calls in the order they run; empty when nothing is to be produced.
QList<Call> planCalls(const Input &in);

// How the caller prepares the dialog: whether the kinds frame shows (else the title label
// does), and which kind is ticked (-1 none).
struct Preparation
{
    bool kindsVisible = false;
    int tickedKind = -1;
    bool operator==(const Preparation &) const = default;
};
Preparation preparationFor(const QString &caller);

} // namespace ExcelDispatch

// A screen that offers Excel output, as the output dialog sees it: the dialog asks it which
// kinds it offers and which page option is selected, and has it build each report.
class ExcelSource
{
public:
    virtual ~ExcelSource() = default;

    // The name the dispatch knows the screen by (its screen name).
    virtual QString excelSourceName() const = 0;
    // The kinds frame and the ticked kind: by default the screen's row of the preparation table.
    virtual ExcelDispatch::Preparation excelKinds() const { return ExcelDispatch::preparationFor(excelSourceName()); }
    // Whether the page option is selected; screens without page options have none selected.
    virtual bool excelOptionSelected(ExcelDispatch::PageOption) const { return false; }
    // Builds one report and shows (true) or prints (false) it. False when the screen has no such
    // report. A report that another screen makes (the timesheet's 勤務表詳細 and 作業表) the
    // source asks of that screen itself (excel/gui/excelsources.h).
    virtual bool buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou) = 0;
};
