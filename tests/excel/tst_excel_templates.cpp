// The templates the build lays into the program folder, read by a reader of Excel 97-2003
// files that is not LibreOffice: real .xls files with the one sheet TEMPLATE(0), the labels
// beside the report's cells, the report's cells left empty, and the reports' font.
#include "xlsdump.h"
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace {

QString templateFile(const QString &stem)
{
    return QDir(QStringLiteral(KORVANI_TEST_PROGRAM_DIR)).filePath(QStringLiteral("テンプレート/%1.xls").arg(stem));
}

} // namespace

class TstExcelTemplates : public QObject
{
    Q_OBJECT
private slots:
    void isExcel97WithOneSheet_data()
    {
        QTest::addColumn<QString>("stem");
        QTest::addRow("勤務表") << QStringLiteral("勤務表");
        QTest::addRow("勤務表詳細") << QStringLiteral("勤務表詳細");
    }
    void isExcel97WithOneSheet()
    {
        QFETCH(QString, stem);
        QFile f(templateFile(stem));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(8), QByteArray::fromHex("d0cf11e0a1b11ae1")); // the compound file of Excel 97
        QString error;
        const QJsonObject book = xlsDump(f.fileName(), error);
        QVERIFY2(!book.isEmpty(), qPrintable(error));
        QCOMPARE(book.value(QStringLiteral("biff")).toInt(), 80); // BIFF8: Excel 97-2003
        QCOMPARE(book.value(QStringLiteral("sheets")).toVariant().toStringList(), QStringList{QStringLiteral("TEMPLATE(0)")});
    }

    // Labels beside the report's cells, in the order of the report's arrays; a label one row
    // off or two labels swapped fail. Empty: a cell the report writes, which the template
    // leaves empty.
    void cells_data()
    {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("label");
        const QString k = QStringLiteral("勤務表"), s = QStringLiteral("勤務表詳細");
        QTest::addRow("勤務表 B10") << k << "B10" << "日";
        QTest::addRow("勤務表 D10") << k << "D10" << "事由";
        QTest::addRow("勤務表 E10") << k << "E10" << "出勤";
        QTest::addRow("勤務表 F10") << k << "F10" << "退勤";
        QTest::addRow("勤務表 G10") << k << "G10" << "勤務時間";
        QTest::addRow("勤務表 I10") << k << "I10" << "所定出勤日数";
        QTest::addRow("勤務表 I11") << k << "I11" << "出勤日数";
        QTest::addRow("勤務表 I23") << k << "I23" << "未入力日数";
        QTest::addRow("勤務表 I24") << k << "I24" << "未承認日数";
        QTest::addRow("勤務表 I25") << k << "I25" << "遅刻回数";
        QTest::addRow("勤務表 I26") << k << "I26" << "早退回数";
        QTest::addRow("勤務表 I28") << k << "I28" << "所定勤務合計";
        QTest::addRow("勤務表 I29") << k << "I29" << "勤務時間合計";
        QTest::addRow("勤務表 I34") << k << "I34" << "平日深夜残業合計";
        QTest::addRow("勤務表 I38") << k << "I38" << "早退時間合計";
        QTest::addRow("勤務表 A1 empty") << k << "A1" << "";
        QTest::addRow("勤務表 C3 empty") << k << "C3" << "";
        QTest::addRow("勤務表 J10 empty") << k << "J10" << "";
        QTest::addRow("勤務表 J28 empty") << k << "J28" << "";
        QTest::addRow("勤務表詳細 A7") << s << "A7" << "日";
        QTest::addRow("勤務表詳細 C7") << s << "C7" << "勤務体系";
        QTest::addRow("勤務表詳細 F7") << s << "F7" << "出勤";
        QTest::addRow("勤務表詳細 G7") << s << "G7" << "外出";
        QTest::addRow("勤務表詳細 H7") << s << "H7" << "戻り";
        QTest::addRow("勤務表詳細 I7") << s << "I7" << "退勤";
        QTest::addRow("勤務表詳細 J7") << s << "J7" << "勤務時間";
        QTest::addRow("勤務表詳細 A1 empty") << s << "A1" << "";
        QTest::addRow("勤務表詳細 C2 empty") << s << "C2" << "";
        QTest::addRow("勤務表詳細 J39 empty") << s << "J39" << "";
        QTest::addRow("勤務表詳細 V41 empty") << s << "V41" << "";
    }
    void cells()
    {
        QFETCH(QString, stem);
        QFETCH(QString, cell);
        QFETCH(QString, label);
        QString error;
        const QJsonObject book = xlsDump(templateFile(stem), error);
        QVERIFY2(!book.isEmpty(), qPrintable(error));
        const QString at = QStringLiteral("TEMPLATE(0)!") + cell;
        QCOMPARE(book.value(QStringLiteral("cells")).toObject().value(at).toString(), label);
        if (!label.isEmpty()) // digits and kanji from one installed Japanese font
            QCOMPARE(book.value(QStringLiteral("fonts")).toObject().value(at).toString(), QStringLiteral("Noto Sans CJK JP"));
    }
};

QTEST_GUILESS_MAIN(TstExcelTemplates)
#include "tst_excel_templates.moc"
