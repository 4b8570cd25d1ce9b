#pragma once
#include <QList>
#include <QString>
#include <array>

// What the two workbooks of the company settings are filled with: the values of the page on
// display as they stand, stored or not, in the order the report takes them.
namespace Organisation {

struct KaishaKihonReport
{
    QString LstrKaishaCd, LstrKaishaName, LstrKaishaKana, LstrDaihyo, LstrJigyoshoNum, LstrShainNum, LstrHyoji,
        LstrSortUpDown;
    // Every stored version of every branch in the order read: code, name, kana and short name in
    // columns 0, 2, 5 and 7; the other columns stay empty.
    QList<std::array<QString, 9>> LvntHonshaSiten;
};

struct KinmuKankyouReport
{
    QString LstrNendoMatu, LstrSimeDay, LstrYuukyuFuyo, LstrHankyuFuyo, Lstr1Mth, LstrSagyo, LstrKngKeta, LstrKngCalc,
        LstrTime;
    // The pattern rows of the list as shown: code, name, kind, class.
    QList<std::array<QString, 4>> LvntKinmuTaikei;
};

} // namespace Organisation
