// Builds the postal fixture of the test run (both kinds where a test server is given), or drops
// it with --drop.
#include "postal_fixture.h"
#include "support/testdb.h"
#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString name = QStringLiteral("postal");
    if (app.arguments().contains(QStringLiteral("--drop"))) {
        TestDb::dropFixture(name);
        return 0;
    }
    bool ok = TestDb::buildFixture(TestDb::Embedded, name, PostalFixture::nationalSize);
    if (!qEnvironmentVariable("KORVANI_TEST_PG").isEmpty())
        ok = TestDb::buildFixture(TestDb::Server, name, PostalFixture::nationalSize) && ok;
    return ok ? 0 : 1;
}
