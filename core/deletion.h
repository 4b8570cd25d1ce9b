#pragma once
#include <QString>
#include <functional>

// The guard every deletion of a stored record goes through, in this order:
// 1. the right: without it "権限が無いため削除できません。";
// 2. the record's exclusive-use row under its editor's screen name, taken for the attempt:
//    another holder gives "「holder」が使用中のため削除できません。";
// 3. refusedBefore, the kind's own refusals (a fixed row, the user himself): true refuses, its
//    message shown by it;
// 4. the confirmation: `question` asked under `questionTitle`, or `confirm` where the kind asks
//    otherwise (a deletion date);
// 5. refusedAfter, the in-use count (refusedInUse);
// 6. remove, the deletion itself (false: failed, reported by the database class).
// The row taken in 2 is given up however the attempt ends. Every refusal is titled "削除不可".
struct Deletion
{
    bool right = false;
    QString screen;
    QString key;
    std::function<bool()> refusedBefore = {};
    QString question;
    QString questionTitle = QStringLiteral("データ削除確認");
    std::function<bool()> confirm = {};
    std::function<bool()> refusedAfter = {};
    std::function<bool()> remove;
};

// True when the record has been deleted.
bool deleteGuarded(const Deletion &d);

// The in-use count's verdict: a count above 0 refuses with the message; a failed count (below 0,
// reported by the database class) refuses silently.
bool refusedInUse(int count, const QString &message);

// "削除不可"
QString deletionRefusedTitle();
