/*
 * Hands out the one notice object, built on first use.
 */
#include "core/storenotice.h"

StoreNotice &StoreNotice::instance()
{
    static StoreNotice notice;
    return notice;
}
