#include "core/cado.h"
#include "core/dbsetup.h"

namespace DbSetup {

bool insertTemplateCompany(CADO &db)
{
    const QString kTemplate = QStringLiteral("　");
    return db.GfncblnExecute(QStringLiteral("insert into 会社一覧 values (?, ?, ?, ?, 3, 31, 20, 10, 22, 30, 1, 0, 2, 0, '18:00')"),
                             {kTemplate, QStringLiteral("雛形会社"), QStringLiteral("ﾋﾅｶﾞﾀｶﾞｲｼｬ"), QString()}, false);
}

} // namespace DbSetup
