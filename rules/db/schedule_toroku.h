#pragma once
#include "core/schedule.h"
#include <QString>
#include <array>

class CADO;

// An employee's registered schedule lines (スケジュール登録): the recurring entries the day
// dialog offers as picks. 100 lines; ROW_NO of line i is i + 1 on the screen, and the store
// renumbers the non-blank lines 1..n in screen order.
class ScheduleToroku
{
public:
    static constexpr int kLines = 100;

    struct Failure
    {
        int line = -1;   // 0..99
        int column = 0;  // 1 start time, 2 end time, 3 text
        QString message;
        QString title;
        bool failed() const { return line >= 0; }
    };

    std::array<GtypScheduleLine, kLines> lines;

    // Blank lines numbered 1..100, then the stored rows in ROW_NO order from line 0 on.
    void load(CADO &db, const QString &company, const QString &shainBng);
    // The first line that breaks a rule, in line order.
    Failure check() const;
    // Replaces the employee's rows by the non-blank lines in one transaction. On any failure
    // (the commit included) rolls back, shows "スケジュール登録の格納に失敗しました。変更は無効に
    // なります。" titled "格納失敗" and returns false.
    bool save(CADO &db, const QString &company, const QString &shainBng) const;
};
