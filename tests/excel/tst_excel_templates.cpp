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

    // The headings of every list template, each over the value the report writes under it and
    // named as the screen's list names that column; a heading over another value, or two
    // headings swapped, fail. "B9=事由名称 C9=" reads: B9 holds 事由名称, C9 (merged into it)
    // nothing.
    void headings_data()
    {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("cells");
        QTest::addRow("事由一覧 reasons") << "事由一覧" << "A9=事由コード B9=事由名称 C9= D9=事由略称 E9= F9=更新可否";
        QTest::addRow("事由一覧 details") << "事由一覧"
                                          << "H9=事由詳細ｺｰﾄﾞ I9=事由詳細名称 J9= K9=事由詳細略称 L9= M9=休日区分 N9=更新可否";
        QTest::addRow("会社勤務環境設定") << "会社勤務環境設定" << "G5=勤務体系ｺｰﾄﾞ H5=勤務体系名称 I5=勤務種別 J5=出勤区分";
        QTest::addRow("会社基本情報設定") << "会社基本情報設定" << "B15=コード D15=名称 G15=名称ｶﾅ I15=略称";
        QTest::addRow("作業一覧 sort keys") << "作業一覧" << "E3=件数 E4=表示順1 E5=表示順2";
        QTest::addRow("作業一覧") << "作業一覧"
                                  << "A8=年度 B8=期 C8=事業所 D8=部門 E8=部課 F8=作業番号 G8=作業名称 I8=予定時間 "
                                     "J8=実績時間 K8=工数差 L8=予算金額 M8=実績金額 N8=利益";
        QTest::addRow("作業表一覧") << "作業表一覧" << "A8=No. B8=社員 E8=作業 H8=工程 I8=作業時間 J8=作業金額";
        QTest::addRow("単価一覧") << "単価一覧" << "A8=No. B8=社員 C8=時間単価";
        QTest::addRow("社員一覧") << "社員一覧"
                                  << "A10=事業所 C10=部門 E10=部課 F10=社員番号 G10=氏名 H10=氏名ｶﾅ I10=入社日 J10=退職日 K10=性別";
        QTest::addRow("所属コード一覧") << "所属コード一覧"
                                        << "A10=コード B10=名称 C10=略称 E10=コード F10=名称 G10=略称 I10=コード J10=名称 K10=略称";
        QTest::addRow("勤務表一覧") << "勤務表一覧"
                                    << "A9=No. B9=社員番号・氏名 C9=承認状況 D9=最終更新日時 E9=未入力日数 F9=未承認日数 "
                                       "G9=勤務時間合計 L9=有休日数 P9=休出日数";
        QTest::addRow("休出一覧") << "休出一覧" << "A9=休出日 C9=出勤時刻 D9=退勤時刻 E9=勤務時間 H9=未消化時間";
        QTest::addRow("振替出勤一覧") << "振替出勤一覧" << "A9=振替出勤日 C9=出勤時刻 D9=退勤時刻 E9=勤務時間 F9=振替休日";
        QTest::addRow("工程一覧") << "工程一覧" << "A7=コード B7=名称 F7=コード G7=名称 K7=コード L7=名称";
        QTest::addRow("伝言一覧") << "伝言一覧" << "A9=日時 B9=相手 C9=区分 D9=伝言";
    }
    void headings()
    {
        QFETCH(QString, stem);
        QFETCH(QString, cells);
        QString error;
        const QJsonObject book = xlsDump(templateFile(stem), error);
        QVERIFY2(!book.isEmpty(), qPrintable(error));
        const QJsonObject all = book.value(QStringLiteral("cells")).toObject();
        for (const QString &pair : cells.split(u' ', Qt::SkipEmptyParts)) {
            const QString cell = pair.section(u'=', 0, 0), heading = pair.section(u'=', 1);
            QCOMPARE(all.value(QStringLiteral("TEMPLATE(0)!") + cell).toString() + u'@' + cell, heading + u'@' + cell);
        }
    }
};

QTEST_GUILESS_MAIN(TstExcelTemplates)
#include "tst_excel_templates.moc"
