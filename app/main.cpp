#include "core/dbsetup.h"
#include "core/settings.h"
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Korvani"));
    const QString db = Settings::preDB();
    if (!DbSetup::ensureEmbedded(db))
        return 1;
    QLabel placeholder(QStringLiteral("Korvani: ") + db);
    placeholder.show();
    return app.exec();
}
