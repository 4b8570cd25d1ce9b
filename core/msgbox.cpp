/*
 * Passes each message as a Request to one replaceable handler and answers by itself while none is
 * installed. The handler and the pointer reset are shared by the whole program; Recorder plugs
 * into the same place.
 */
#include "core/msgbox.h"

namespace MsgBox {
namespace {
// A static inside the function is built on first use, so a handler can be set even during the
// start-up of other globals.
Handler &handler()
{
    static Handler h;
    return h;
}
std::function<void()> &pointerReset()
{
    static std::function<void()> f;
    return f;
}
} // namespace

namespace {
Answer ask(const Request &r)
{
    if (handler())
        return handler()(r);
    // No screen attached (a batch run): the safe answer is the default button.
    if (r.buttons == YesNo || r.buttons == YesNoCancel)
        return r.defaultNo ? AnsNo : AnsYes;
    return AnsOk;
}
} // namespace

Answer show(const QString &text, const QString &title, Icon icon, Buttons buttons, bool defaultNo)
{
    return ask(Request{text, title, icon, buttons, defaultNo, {}});
}

Answer showDetailed(const QString &text, const QString &detail, const QString &title, Icon icon)
{
    return ask(Request{text, title, icon, Ok, false, detail});
}

void setHandler(Handler h) { handler() = std::move(h); }
Handler currentHandler() { return handler(); }
void setPointerReset(std::function<void()> f) { pointerReset() = std::move(f); }
void resetPointer()
{
    if (pointerReset())
        pointerReset()();
}

void Recorder::install()
{
    // The handler keeps a pointer to this Recorder, which must stay alive and in place until
    // another handler is set.
    setHandler([this](const Request &r) {
        shown.push_back(r);
        // Plain notices use up queued answers too: with one AnsNo queued, a notice shown before
        // the question takes it, and the question falls to its default.
        if (!answers.empty()) {
            Answer a = answers.front();
            answers.erase(answers.begin());
            return a;
        }
        if (r.buttons == Ok)
            return AnsOk;
        unanswered.push_back(r);
        if (onUnanswered)
            onUnanswered(r);
        if (r.buttons == OkCancel)
            return r.defaultNo ? AnsCancel : AnsOk;
        return r.defaultNo ? AnsNo : AnsYes;
    });
}

} // namespace MsgBox
