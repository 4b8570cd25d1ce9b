#pragma once
#include <QList>
#include <QString>
#include <array>

// Which output procedure the output dialog calls, by the name of the screen that opened it.
namespace ExcelDispatch {

struct Call
{
    QString screen;    // the screen whose procedure runs
    QString procedure; // its name; it takes the output method (true show, false print)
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
QList<Call> GfncPlan(const Input &in);

// How the caller prepares the dialog: whether the kinds frame shows (else the title label
// does), and which kind is ticked (-1 none).
struct Preparation
{
    bool kindsVisible = false;
    int tickedKind = -1;
};
Preparation GfncPreparation(const QString &caller);

} // namespace ExcelDispatch
