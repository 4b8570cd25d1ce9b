#include "core/msgbox.h"

namespace MsgBox {
namespace {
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

Answer show(const QString &text, const QString &title, Icon icon, Buttons buttons, bool defaultNo)
{
    Request r{text, title, icon, buttons, defaultNo};
    if (handler())
        return handler()(r);
    // No screen attached (a batch run): the safe answer is the default button.
    if (buttons == YesNo || buttons == YesNoCancel)
        return defaultNo ? AnsNo : AnsYes;
    return AnsOk;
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
    setHandler([this](const Request &r) {
        shown.push_back(r);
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
