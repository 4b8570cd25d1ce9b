/*
 * Maps a reason kind to its text colour; unlisted or empty kinds give 0.
 */
#include "timesheet/jiyuu_names.h"

int JiyuuNames::reasonColor(const QString &kubun)
{
    if (kubun == u"0" || kubun == u"4")
        return 0xFF0000;
    if (kubun == u"1" || kubun == u"2")
        return 0x0000FF;
    if (kubun == u"3")
        return 0xC000C0;
    return 0;
}
