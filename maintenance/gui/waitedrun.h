#pragma once
#include "core/gui/screen.h"
#include "core/msgbox.h"

// A maintenance step's work under the wait pointer; then the outcome's message, when it has one,
// as a warning (a success carries none, nor does a failure the database has reported already).
template <typename Work>
auto runWaited(Work &&work)
{
    decltype(work()) o;
    {
        WaitPointer wait;
        o = work();
    }
    if (!o.message.isEmpty())
        MsgBox::warn(o.message, o.title);
    return o;
}
