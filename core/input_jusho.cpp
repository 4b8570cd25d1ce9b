/*
 * Turns a filled-in postal code into address text by one database lookup, and gives an empty
 * string when there is none.
 */
#include "core/input.h"
#include "core/session.h"

QString GfncstrGetJusho(const QString &postalCode)
{
    // "_" left: the postal-code mask is not filled in yet.
    if (postalCode.contains(u'_') || !GobjCADO)
        return {};
    const QString code = QString(postalCode).remove(u'-').trimmed();
    if (code.isEmpty())
        return {};
    ResultTable t;
    const int rows = GobjCADO->GfnclngGetData(
        QStringLiteral("select 都道府県名, 市区町村名, 町域名 from 郵便番号 where 郵便番号 = ?"),
        {code}, t);
    if (rows <= 0)
        return {};
    // text() takes the column first, then the row.
    return t.text(0, 0) + t.text(1, 0) + t.text(2, 0);
}
