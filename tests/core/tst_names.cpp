#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// Names in the scope-and-kind style (a scope letter and kind abbreviations, or a class with a C
// before its name) are kept only
// where they are given (given_names.txt beside this file); every other C++ name of the product
// and its tests is in Qt style. Literals are not names: object names, property keys and texts
// stay as they are; comments are not scanned.
namespace {

const QSet<QString> &givenClasses()
{
    static const QSet<QString> s{QStringLiteral("CADO"), QStringLiteral("CExcel")};
    return s;
}

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// G, M or L, one or more kinds, then no lower-case letter (a capital, a digit or a Japanese word).
bool isPrefixed(const QString &name)
{
    static const QRegularExpression rx(QStringLiteral(
        "^[GML](?:fnc|sub|str|bln|int|lng|dbl|sng|cur|dat|vnt|var|frm|obj|typ|col|byt|enm|arr|ctl|cls)+(?![a-z])\\w"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    return rx.match(name).hasMatch();
}

struct Token
{
    QString name;
    int line;
};

// The identifiers of a source outside comments and literals, without the names of
// Q_PROPERTYs (other code looks a property up by that name, as a text).
QList<Token> identifiers(const QString &t)
{
    QList<Token> out;
    const qsizetype n = t.size();
    int line = 1;
    qsizetype i = 0;
    const auto skipTo = [&](qsizetype end) {
        for (; i < end && i < n; ++i)
            if (t.at(i) == u'\n')
                ++line;
    };
    // From the opening quote at i past the literal's end (a raw one: R"delim( … )delim").
    const auto skipLiteral = [&](bool raw) {
        if (raw) {
            const qsizetype open = t.indexOf(u'(', i);
            const QString close = u')' + t.mid(i + 1, open - i - 1) + u'"';
            const qsizetype e = open < 0 ? -1 : t.indexOf(close, open);
            skipTo(e < 0 ? n : e + close.size());
            return;
        }
        const QChar q = t.at(i);
        qsizetype j = i + 1;
        while (j < n && t.at(j) != q && t.at(j) != u'\n')
            j += t.at(j) == u'\\' ? 2 : 1;
        skipTo(j + 1);
    };
    while (i < n) {
        const QChar c = t.at(i);
        if (c == u'\n') {
            ++line;
            ++i;
        } else if (c == u'/' && i + 1 < n && t.at(i + 1) == u'/') {
            qsizetype e = t.indexOf(u'\n', i);
            skipTo(e < 0 ? n : e);
        } else if (c == u'/' && i + 1 < n && t.at(i + 1) == u'*') {
            qsizetype e = t.indexOf(QStringLiteral("*/"), i + 2);
            skipTo(e < 0 ? n : e + 2);
        } else if (c == u'"' || (c == u'\'' && !(i > 0 && t.at(i - 1).isLetterOrNumber()))) {
            skipLiteral(false);
        } else if (isIdentStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isIdentChar(t.at(j)))
                ++j;
            const QString name = t.mid(i, j - i);
            static const QSet<QString> prefixes{"u8", "u", "U", "L", "R", "u8R", "uR", "UR", "LR"};
            if (j < n && (t.at(j) == u'"' || t.at(j) == u'\'') && prefixes.contains(name)) {
                i = j;
                skipLiteral(name.endsWith(u'R') && t.at(j) == u'"');
                continue;
            }
            out.append({name, line});
            i = j;
        } else {
            ++i;
        }
    }
    // Q_PROPERTY(type name READ|MEMBER …): drop the name.
    static const QSet<QString> words{"READ", "WRITE", "MEMBER", "RESET", "NOTIFY", "BINDABLE", "CONSTANT"};
    for (qsizetype k = 0; k < out.size(); ++k) {
        if (out.at(k).name != u"Q_PROPERTY")
            continue;
        for (qsizetype m = k + 1; m < out.size() && m < k + 12; ++m)
            if (words.contains(out.at(m).name)) {
                out.removeAt(m - 1);
                break;
            }
    }
    return out;
}

// The invented names of a source: prefixed names and declared C… classes not on the list.
QList<Token> invented(const QString &text, const QSet<QString> &given)
{
    QList<Token> found;
    const QList<Token> ids = identifiers(text);
    static const QSet<QString> declarers{"class", "struct", "union", "enum", "using", "typedef"};
    for (qsizetype k = 0; k < ids.size(); ++k) {
        const QString &name = ids.at(k).name;
        const bool declaredClass = name.size() > 1 && name.at(0) == u'C' && name.at(1).isUpper() && k > 0
                                   && declarers.contains(ids.at(k - 1).name) && !givenClasses().contains(name);
        if ((isPrefixed(name) || declaredClass) && !given.contains(name))
            found << ids.at(k);
    }
    return found;
}

QSet<QString> givenNames()
{
    QFile f(QStringLiteral(KORVANI_SOURCE_DIR "/tests/core/given_names.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QSet<QString> names;
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            names.insert(line);
    }
    return names;
}

// The samples spell the scope letter as {G}, {M}, {L} or {C}, so that no invented name
// stands in this file itself.
QString withScopes(QString sample)
{
    for (const char *scope : {"G", "M", "L", "C"})
        sample.replace(QStringLiteral("{%1}").arg(QLatin1String(scope)), QLatin1String(scope));
    return sample;
}

} // namespace

class TstNames : public QObject
{
    Q_OBJECT
private slots:
    void detects_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("found");
        const QStringList none;
        QTest::addRow("invented procedure") << "void {M}subFoo();" << QStringList{"{M}subFoo (line 1)"};
        QTest::addRow("invented function of two kinds") << "bool {G}fncblnBar();" << QStringList{"{G}fncblnBar (line 1)"};
        QTest::addRow("invented local") << "int\n{L}lngWeight = 1;" << QStringList{"{L}lngWeight (line 2)"};
        QTest::addRow("invented type") << "struct {G}typFoo {};" << QStringList{"{G}typFoo (line 1)"};
        QTest::addRow("given name") << "void GsubSystemEnd(); QString MstrSimeDate;" << none;
        QTest::addRow("Qt-style names") << "void Menu(); int Mint; bool Mouse(); int Lintel;" << none;
        QTest::addRow("in a text") << "auto s = QStringLiteral(\"{M}subFoo\");" << none;
        QTest::addRow("in a character") << "char c = 'M'; int {M}intX;" << QStringList{"{M}intX (line 1)"};
        QTest::addRow("in a raw text") << "auto s = R\"x({M}subFoo \" )\" )x\"; int {G}strX;" << QStringList{"{G}strX (line 1)"};
        QTest::addRow("in comments") << "// {M}subFoo\n/* {G}subBar\n */ int x;" << none;
        QTest::addRow("property name") << "Q_PROPERTY(QString {M}strFoo MEMBER honshaCd)" << none;
        QTest::addRow("property member") << "Q_PROPERTY(QString Foo MEMBER {M}strFoo)" << QStringList{"{M}strFoo (line 1)"};
        QTest::addRow("invented class") << "class {C}ResultTable;" << QStringList{"{C}ResultTable (line 1)"};
        QTest::addRow("given classes") << "class CADO; class CExcel;" << none;
        QTest::addRow("Japanese after the kind") << "QString {M}str社員;" << QStringList{"{M}str社員 (line 1)"};
    }
    void detects()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, found);
        QStringList names;
        for (QString &f : found)
            f = withScopes(f);
        for (const Token &t : invented(withScopes(source), {QStringLiteral("GsubSystemEnd"), QStringLiteral("MstrSimeDate")}))
            names << QStringLiteral("%1 (line %2)").arg(t.name).arg(t.line);
        QCOMPARE(names, found);
    }

    // The product and its tests use no invented name of that style.
    void sources()
    {
        const QSet<QString> given = givenNames();
        QVERIFY2(given.contains(QStringLiteral("MfrmCallGamen")), "given_names.txt is missing or empty");
        const QDir root(QStringLiteral(KORVANI_SOURCE_DIR));
        QMap<QString, QStringList> wrong; // name → its places
        int files = 0;
        QDirIterator it(root.path(), {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString rel = root.relativeFilePath(it.next());
            const QStringList parts = rel.split(u'/');
            if (std::any_of(parts.begin(), parts.end() - 1,
                            [](const QString &p) { return p.startsWith(u"build") || p.startsWith(u'.'); }))
                continue;
            QFile f(it.filePath());
            QVERIFY(f.open(QIODevice::ReadOnly));
            ++files;
            for (const Token &t : invented(QString::fromUtf8(f.readAll()), given))
                wrong[t.name] << QStringLiteral("%1:%2").arg(rel).arg(t.line);
        }
        QVERIFY(files > 0);
        QStringList report;
        for (auto w = wrong.cbegin(); w != wrong.cend(); ++w)
            report << QStringLiteral("%1 (%2×, first %3)").arg(w.key()).arg(w->size()).arg(w->first());
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 names in the scope-and-kind style are not given "
                                                            "(name them in Qt style): ")
                                                 .arg(wrong.size())
                                             + report.join(QStringLiteral("; "))));
    }
};

QTEST_GUILESS_MAIN(TstNames)
#include "tst_names.moc"
