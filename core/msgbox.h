#pragma once
#include <QString>
#include <functional>
#include <vector>

// The one seam through which every question and notice reaches the user.
// Screens install the widget handler at start-up; tests install a scripted one.
namespace MsgBox {

enum Icon { Information, Warning, Critical, Question };
enum Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum Answer { AnsOk = 1, AnsCancel = 2, AnsYes = 6, AnsNo = 7 };

struct Request
{
    QString text;
    QString title;
    Icon icon = Warning;
    Buttons buttons = Ok;
    bool defaultNo = false;
    // Shown apart from the text, on demand: a server's own words behind one of ours.
    QString detail;
};

using Handler = std::function<Answer(const Request &)>;

// Shows a box; returns the user's answer.
Answer show(const QString &text, const QString &title, Icon icon = Warning, Buttons buttons = Ok,
            bool defaultNo = false);
// A notice whose own text stands first and alone; `detail` (which may be empty) is kept behind it.
Answer showDetailed(const QString &text, const QString &detail, const QString &title, Icon icon = Warning);
inline Answer warn(const QString &text, const QString &title) { return show(text, title, Warning, Ok); }
inline bool askYesNo(const QString &text, const QString &title, bool defaultNo = false)
{
    return show(text, title, Question, YesNo, defaultNo) == AnsYes;
}

// 更新確認, the question before changed data is left: true for Yes (store them).
inline bool askUpdate()
{
    return askYesNo(QStringLiteral("データ内容が変更されています。\r更新しますか？"), QStringLiteral("更新確認"));
}

void setHandler(Handler h);
Handler currentHandler(); // to put it back after a stretch of silence

// Puts the mouse pointer back to the default before a message (screens often show the hourglass).
void setPointerReset(std::function<void()> f);
void resetPointer();

// Test side: every box shown is recorded and queued answers are used in turn. A question
// (any box with more than an ＯＫ button) that finds no queued answer gets its default button
// and is kept in `unanswered`, and onUnanswered runs: the test support makes that a failure of
// the running test, so that no test passes on an answer it never chose.
struct Recorder
{
    std::vector<Request> shown;
    std::vector<Answer> answers;
    std::vector<Request> unanswered;
    std::function<void(const Request &)> onUnanswered;
    void install();
    void clear()
    {
        shown.clear();
        answers.clear();
        unanswered.clear();
    }
    void setNextAnswer(Answer a) { answers.push_back(a); }
    QString lastText() const { return shown.empty() ? QString() : shown.back().text; }
    QString lastTitle() const { return shown.empty() ? QString() : shown.back().title; }
};

} // namespace MsgBox
