#include "core/dbsetup.h"
#include "core/cado.h"
#include "core/schema.h"
#include <QFileInfo>

namespace DbSetup {

bool ensureEmbedded(const QString &path)
{
    if (!CADO::isEmbeddedPath(path) || QFileInfo::exists(path))
        return true;
    CADO db;
    db.GstrDB = path;
    db.allowCreate = true;
    db.GfncblnConnection(true);
    if (!db.GfncblnConnection())
        return false;
    const bool ok = initialise(db);
    db.GfncblnConnection(false);
    if (!ok)
        QFile::remove(path); // never leave a half-made database behind
    return ok;
}

bool initialise(CADO &db)
{
    if (!Schema::create(db))
        return false;
    if (!db.GfncblnBeginTrans())
        return false;
    if (!insertTemplateCompany(db)) {
        db.GsubRollbackTrans();
        return false;
    }
    return db.GfncblnCommitTrans();
}

} // namespace DbSetup
