/*
 * Gives senders and listeners one shared signal object.
 */
#include "worksheets/worknotice.h"

WorkNotice &WorkNotice::instance()
{
    // Constructed on the first call, destroyed at exit.
    static WorkNotice notice;
    return notice;
}
