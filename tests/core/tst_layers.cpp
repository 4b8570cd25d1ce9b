#include <QDirIterator>
#include <functional>
#include <QRegularExpression>
#include <QtTest>

// Each folder includes only from the layers below it: core < rules < rules/gui < timesheet <
// organisation < employees < review < worksheets < maintenance < app, with excel (the spreadsheet
// class) beside rules: above core, below the screens, and neither of excel and rules includes the
// other. The work-rule screens (rules/gui) may print, so they sit above both, and below the
// timesheet whose day dialog opens them. The screen folders rank in the order their libraries
// link, so none can reach one that links after it.
namespace {

int rank(const QString &folder)
{
    if (folder == u"core")
        return 0;
    if (folder == u"rules" || folder == u"excel")
        return 1;
    if (folder == u"rules/gui")
        return 2;
    if (folder == u"timesheet")
        return 3;
    static const QStringList screens = {QStringLiteral("organisation"), QStringLiteral("employees"),
                                        QStringLiteral("review"), QStringLiteral("worksheets"),
                                        QStringLiteral("maintenance")};
    const qsizetype screen = screens.indexOf(folder);
    return 4 + int(screen >= 0 ? screen : screens.size()); // app last
}

bool allowed(const QString &from, const QString &included)
{
    if ((from == u"rules" && included == u"excel") || (from == u"excel" && included == u"rules"))
        return false;
    return rank(included) <= rank(from);
}

// The layer a path belongs to: its top folder, or rules/gui.
QString topFolder(const QString &relativePath)
{
    if (relativePath.startsWith(u"rules/gui/"))
        return QStringLiteral("rules/gui");
    return relativePath.section(u'/', 0, 0);
}

} // namespace

class TstLayers : public QObject
{
    Q_OBJECT
private slots:
    void rule_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("include");
        QTest::addColumn<bool>("ok");
        QTest::addRow("screen uses the engine") << "timesheet/kinmuhyo_view.cpp" << "rules/time_calc.h" << true;
        QTest::addRow("engine uses a screen") << "rules/day_calc.cpp" << "timesheet/kinmuhyo_view.h" << false;
        QTest::addRow("core widget uses the engine") << "core/gui/loginscreen.cpp" << "rules/kinmu_tables.h" << false;
        QTest::addRow("core uses excel") << "core/session.cpp" << "excel/cexcel.h" << false;
        QTest::addRow("excel uses core") << "excel/cexcel.cpp" << "core/input.h" << true;
        QTest::addRow("excel uses the engine") << "excel/report.cpp" << "rules/kinmu_records.h" << false;
        QTest::addRow("engine uses excel") << "rules/storage/a.cpp" << "excel/cexcel.h" << false;
        QTest::addRow("excel uses a screen") << "excel/gui/dialog.cpp" << "timesheet/gui/kinmuhyo.h" << false;
        QTest::addRow("screen uses excel") << "timesheet/gui/kinmuhyo_excel.cpp" << "excel/cexcel.h" << true;
        QTest::addRow("the program uses every layer") << "app/main.cpp" << "timesheet/gui/kinmuhyo.h" << true;
        QTest::addRow("a later screen uses the timesheet") << "review/a.cpp" << "timesheet/kinmuhyo_view.h" << true;
        QTest::addRow("the employees use the organisation") << "employees/a.cpp" << "organisation/a.h" << true;
        QTest::addRow("the organisation uses the employees") << "organisation/gui/a.cpp" << "employees/a.h" << false;
        QTest::addRow("the work sheets use the review") << "worksheets/gui/a.cpp" << "review/gui/a.h" << true;
        QTest::addRow("the review uses the work sheets") << "review/gui/a.cpp" << "worksheets/a.h" << false;
        QTest::addRow("maintenance uses the review") << "maintenance/a.cpp" << "review/a.h" << true;
        QTest::addRow("the work sheets use maintenance") << "worksheets/a.cpp" << "maintenance/a.h" << false;
        QTest::addRow("maintenance is below the program") << "maintenance/a.cpp" << "app/a.h" << false;
        QTest::addRow("the timesheet uses a later screen") << "timesheet/a.cpp" << "review/a.h" << false;
        QTest::addRow("a work-rule screen prints") << "rules/gui/a.cpp" << "excel/dispatch.h" << true;
        QTest::addRow("the engine uses a work-rule screen") << "rules/db/a.cpp" << "rules/gui/a.h" << false;
        QTest::addRow("the day dialog opens a work-rule screen") << "timesheet/dialog/gui/a.cpp" << "rules/gui/a.h" << true;
        QTest::addRow("a work-rule screen uses the timesheet") << "rules/gui/a.cpp" << "timesheet/gui/kinmuhyo.h" << false;
    }
    void rule()
    {
        QFETCH(QString, file);
        QFETCH(QString, include);
        QFETCH(bool, ok);
        QCOMPARE(allowed(topFolder(file), topFolder(include)), ok);
    }

    // Every #include "…" of our own sources keeps to the layers.
    void sources()
    {
        const QDir root(QStringLiteral(KORVANI_SOURCE_DIR));
        const QSet<QString> skipped = {"tests", "tools", "cmake", "build"};
        static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
        QStringList wrong;
        int files = 0;
        QDirIterator it(root.path(), {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString rel = root.relativeFilePath(it.next());
            const QString from = topFolder(rel);
            if (!rel.contains(u'/') || skipped.contains(from) || from.startsWith(u"build") || from.startsWith(u'.'))
                continue;
            QFile f(it.filePath());
            QVERIFY(f.open(QIODevice::ReadOnly));
            ++files;
            const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
            for (const QString &line : lines) {
                const QRegularExpressionMatch m = include.match(line);
                if (!m.hasMatch())
                    continue;
                const QString path = m.captured(1);
                if (!path.contains(u'/'))
                    continue;
                const QString to = topFolder(path);
                const QString key = rel + QStringLiteral(" -> ") + to;
                if (root.exists(path.section(u'/', 0, 0)) && !allowed(from, to))
                    wrong << key + QStringLiteral(": ") + line.trimmed();
                // A logic library links no widgets, so it includes no screen header of any layer; the
                // program itself is all screens.
                if (from != u"app" && !rel.contains(u"/gui/") && path.contains(u"/gui/"))
                    wrong << rel + QStringLiteral(" -> a screen header: ") + line.trimmed();
            }
        }
        QVERIFY(files > 0);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    // A screen learns of another's store by a notice and takes values from its opener through
    // hand-over structs: no source casts its caller (MfrmCallGamen) or a screen found by name
    // (Screens::find) to that screen's own class, to call its members or write its controls. A
    // screen's own class is one of a screen header with no screen deriving from it (the shared
    // bases and the hand-over structs are meant to be used so); the folders' registrations wire
    // their screens together.
    void noScreenReachesIntoAnother()
    {
        const QDir root(QStringLiteral(KORVANI_SOURCE_DIR));
        QHash<QString, QStringList> bases; // class -> its bases
        static const QRegularExpression decl(
            QStringLiteral("(?:class|struct)\\s+(\\w+)\\s*(?:final\\s*)?:\\s*([^{;]+)\\{"));
        QHash<QString, QString> text; // relative path -> contents
        QDirIterator it(root.path(), {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString rel = root.relativeFilePath(it.next());
            const QString top = rel.section(u'/', 0, 0);
            if (!rel.contains(u'/') || top == u"tests" || top == u"tools" || top == u"cmake" || top.startsWith(u"build")
                || top.startsWith(u'.'))
                continue;
            QFile f(it.filePath());
            QVERIFY(f.open(QIODevice::ReadOnly));
            text.insert(rel, QString::fromUtf8(f.readAll()));
            if (!rel.endsWith(u".h") || !rel.contains(u"/gui/"))
                continue;
            auto m = decl.globalMatch(text.value(rel));
            while (m.hasNext()) {
                const QRegularExpressionMatch d = m.next();
                QStringList list;
                for (QString b : d.captured(2).split(u',')) {
                    b = b.trimmed().remove(QRegularExpression(QStringLiteral("^(public|protected|private)\\s+")));
                    list << b.section(QStringLiteral("::"), -1).section(u'<', 0, 0).trimmed();
                }
                bases.insert(d.captured(1), list);
            }
        }
        const std::function<bool(const QString &, int)> isScreen = [&](const QString &c, int depth) {
            if (c == u"Screen")
                return true;
            if (depth > 20)
                return false;
            for (const QString &b : bases.value(c))
                if (isScreen(b, depth + 1))
                    return true;
            return false;
        };
        QSet<QString> derivedFrom;
        for (auto b = bases.cbegin(); b != bases.cend(); ++b)
            for (const QString &base : b.value())
                derivedFrom.insert(base);
        QSet<QString> screens;
        for (auto b = bases.cbegin(); b != bases.cend(); ++b)
            if (isScreen(b.key(), 0) && !derivedFrom.contains(b.key()))
                screens.insert(b.key());
        QVERIFY(screens.contains(QStringLiteral("KinmuHyo")));
        QVERIFY(screens.contains(QStringLiteral("MainMenu")));
        QVERIFY(!screens.contains(QStringLiteral("MonthSheet")));

        static const QRegularExpression cast(
            QStringLiteral("(?:qobject_cast|dynamic_cast|static_cast)\\s*<\\s*(?:const\\s+)?(?:\\w+::)*(\\w+)\\s*\\*\\s*>"
                           "\\s*\\(\\s*(?:MfrmCallGamen|Screens::find)\\b"));
        QStringList wrong;
        for (auto t = text.cbegin(); t != text.cend(); ++t) {
            const QString &rel = t.key();
            if (rel.startsWith(u"app/") || rel.endsWith(u"_screens.cpp"))
                continue;
            auto m = cast.globalMatch(t.value());
            while (m.hasNext()) {
                const QString target = m.next().captured(1);
                if (screens.contains(target))
                    wrong << rel + QStringLiteral(" -> ") + target;
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TstLayers)
#include "tst_layers.moc"
