#pragma once
#include "core/cado.h"
#include "core/schema.h"

namespace PostalFixture
{

// A postal table of the national list's size: 120,000 codes stored against their order, the
// smallest "9160006".
inline bool nationalSize(CADO &db)
{
    QList<Schema::Row> rows;
    for (int i = 0; i < 120000; ++i) {
        rows << Schema::Row("郵便番号")("郵便番号", QStringLiteral("%1").arg(9999999 - i * 7))("都道府県名", "東京都")(
            "市区町村名", "千代田区")("町域名", QStringLiteral("町%1").arg(i));
        if (rows.size() == 2000) {
            if (!Schema::insertRows(db, rows))
                return false;
            rows.clear();
        }
    }
    return true;
}

} // namespace PostalFixture
