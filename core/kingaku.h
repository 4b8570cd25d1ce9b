#pragma once
#include <QString>

class CADO;

// Minutes priced at an hourly unit price, rounded the way the company chose (金額計算方法
// GintKingakuHoho, 金額計算桁 GintKingakuKeta), and the re-pricing of an employee's stored work.

// x (not negative) rounded by the company's method: 0 half up, 1 up from a tenth, 2 down; any
// other method 0. x is held in single precision, as the amounts always were.
qint32 GfnclngRound(float x);
qint32 GfnclngRound(float x, int method);

// The amount of the minutes (negative minutes give a negative amount) at the unit price: the
// hours times the price in units of GintKingakuKeta, held in single precision, rounded, times
// the unit. An amount beyond the 32-bit range is held at its nearest end.
qint32 GfnclngCalcKingaku(qint32 minutes, qint32 tanka);
qint32 GfnclngCalcKingaku(qint32 minutes, qint32 tanka, int keta, int method);
// Whether GfnclngCalcKingaku gives the amount itself rather than an end of the 32-bit range: an
// input whose amount does not fit is refused where it is typed, never stored as a wrong figure.
bool kingakuFits(qint64 minutes, qint32 tanka, int keta, int method);

// Re-prices the employee's rows of 作業表日別, 作業表週別 and 作業表月度別 whose 年月度 is the month
// key or later (text order), at the unit price, in one transaction (a savepoint inside the
// caller's): either every amount is new or none is. Failures are reported by the database class;
// false then.
bool GfncblnRecalcSagyoKingaku(CADO &db, const QString &shainBng, const QString &nengetsudo, qint32 tanka);
bool GfncblnRecalcSagyoKingaku(const QString &shainBng, const QString &nengetsudo, qint32 tanka);
