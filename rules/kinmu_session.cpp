#include "rules/kinmu_session.h"

KinmuDocument &kinmuHyoDocument()
{
    static KinmuDocument document;
    return document;
}
