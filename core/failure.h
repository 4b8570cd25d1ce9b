#pragma once
#include <QString>

// The first failed check of an input: its message and title, and the field that gets the focus,
// by its object name (index ≥ 0: that element of a control array), so that the check needs no
// widgets and the screen no table from an enum to its controls. page: the page of a screen of
// several pages that holds the field, where the check names it. dbError: a query of the check
// failed; the database class has reported it, so the input is refused without a message.
struct Failure
{
    QString message;
    QString title;
    QString field;
    int index = -1;
    int page = 0;
    bool dbError = false;
    bool failed() const { return dbError || !message.isEmpty(); }
    static Failure queryFailed()
    {
        Failure f;
        f.dbError = true;
        return f;
    }
};
