#pragma once
#include "core/failure.h"
#include <QString>

class CADO;

// The company settings of 会社情報設定: the session company's row of 会社一覧 as the screen holds
// it, its check and its store.
namespace Organisation::Kaisha {

struct Input
{
    QString 会社コード, 会社名称, 会社名称ｶﾅ, 代表者; // 代表者: the employee number chosen or typed
    int 年度末月 = 3, 締日 = 31;
    // The four editable number combos as typed.
    QString 有休付与日数, 半有休付与日数, 一人月計算日数, 登録可能作業数;
    int 金額計算桁 = 0;   // the list index: 0 小数点以下, 1 1の位, 2 10の位 (stored as 10 to it)
    int 金額計算方法 = 0; // 0 四捨五入, 1 切り上げ, 2 切り捨て
    int 時間表示 = 0;     // 0 one decimal, 1 two decimals, 2 hours and minutes

    // The session's settings as the screen shows them when it opens.
    static Input fromSession();
    // The company's row as stored now (another user may have stored it since the login); false
    // when it cannot be read.
    static bool read(CADO &db, const QString &company, Input &in);
};

// The first failed check: message, title, the field's objectName and its page. dbError: the
// count query of the job check failed (reported by the database class): the change is refused.
using Failure = ::Failure;

// The twelve checks in order; the job check counts 作業表日別 only when the number changes.
Failure MfncblnCheckInput(CADO &db, const Input &in);

// What a store changed beyond the row: the screen follows these.
struct Stored
{
    bool simeChanged = false; // the closing day changed: the reference date moved
    QString simeDate;         // the closing date of the current month key under the company's day
};

// Writes the row (and in new-company mode the login user's closing day) in one transaction; only
// when every statement has succeeded do the session's closing days, month key and company
// settings follow (GsubGetKaisha). The company code is the session's: it cannot change here.
// False (reported) on failure, with the tables and the session as they were.
bool MfncblnSaveData(CADO &db, const Input &in, Stored &stored);

} // namespace Organisation::Kaisha
