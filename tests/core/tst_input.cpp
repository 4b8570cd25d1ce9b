/*
 * Checks the input helpers that work on plain text and numbers, with no widget: key filtering,
 * completion of times and dates, byte counting and cutting, half-width kana, input-method readings
 * and the address lookup. Qt Test pairs a _data slot with the slot of the same name and runs the
 * latter once per row, so a column's name and type have to match its QFETCH. The address lookup
 * differs from the rest in that it reads a database through the session global GobjCADO. The
 * session is cleared after every row.
 */
#include "core/input.h"
#include "core/session.h"
#include "support/testdb.h"
#include <QtTest>

class TstInput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestDb::tempDir(); }
    // Qt Test also calls this after a row that failed half way, so the clearing does not depend on
    // a test reaching its last line.
    void cleanup() { clearSession(); }

    // The kinds are bare numbers, and kept holds the characters that survive, in typed order.
    // Kinds 4 and 6 both keep the slash; kind 10 keeps the hyphen but loses the blank, the
    // brackets and the kanji.
    void keyFilter_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addRow("date keeps digits and slashes") << 4 << "2010/04/01-." << "2010/04/01";
        QTest::addRow("kind 6 as date") << 6 << "2010/4/1:" << "2010/4/1";
        QTest::addRow("telephone") << 10 << "03-1234-5678 (内)" << "03-1234-5678";
        QTest::addRow("code: ASCII letters, no kana or hyphen") << 8 << "Ab9ｱz-Ｚ_" << "Ab9z";
        QTest::addRow("numeric drops the point") << 1 << "12.5a" << "125";
        QTest::addRow("numeric star is not typed itself") << 1 << "1*" << "1";
        QTest::addRow("hours with decimals") << 3 << "1.5:/" << "1.5";
        QTest::addRow("digits only") << 7 << "1/2.3" << "123";
        QTest::addRow("time") << 9 << "12:30/" << "12:30";
        QTest::addRow("other kinds take every key") << 2 << "ｱ-*漢" << "ｱ-*漢";
        QTest::addRow("enter and backspace always pass") << 8 << "\r\b-" << "\r\b";
    }
    // Feeds the text one character at a time, as a key handler would. The filter changes code in
    // place, and 0 means the key is dropped: for "1*" under kind 1 the star becomes 0 and "1" is
    // left.
    void keyFilter()
    {
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QString out;
        for (QChar c : typed) {
            int code = c.unicode();
            GsubKeyAsciiCheck(code, kind);
            if (code)
                out += QChar(code);
        }
        QCOMPARE(out, kept);
        // In the loop above a star looks like any refused key; only the verdict tells the two
        // apart.
        if (kind == KeyKind::Numeric)
            QCOMPARE(Input::keyVerdict('*', kind), Input::KeyVerdict::Thousand);
    }

    // A blank tens place of the hour counts as 0, but a blank units place or a single minute digit
    // empties the whole time. Hours 24 to 47 wrap by 24, so 25:30 gives 01:30, while 48 or more
    // gives 00:00 and loses its minutes too. Minutes of 60 or more become 00 without a carry:
    // 25:75 gives 01:00, not 02:15.
    void timeFormat_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("completed");
        QTest::addRow("one digit in the second place") << "_9:__" << "09:00";
        QTest::addRow("one digit in the first place") << "9_:__" << "__:__";
        QTest::addRow("hours only") << "12:__" << "12:00";
        QTest::addRow("hours only, 24") << "24:__" << "00:00";
        QTest::addRow("past midnight") << "25:30" << "01:30";
        QTest::addRow("last minute of the next day") << "47:59" << "23:59";
        QTest::addRow("48 or more") << "48:10" << "00:00";
        QTest::addRow("minutes 60") << "12:60" << "12:00";
        QTest::addRow("past midnight and minutes 75") << "25:75" << "01:00";
        QTest::addRow("one minute digit") << "12:3_" << "__:__";
        QTest::addRow("empty mask") << "__:__" << "__:__";
        QTest::addRow("complete stays") << "23:59" << "23:59";
        QTest::addRow("midnight stays") << "00:00" << "00:00";
        // Text that is not in mask form yields the empty mask, not an empty string.
        QTest::addRow("no mask form") << "" << "__:__";
    }
    void timeFormat()
    {
        QFETCH(QString, typed);
        QFETCH(QString, completed);
        QCOMPARE(GfncstrTimeFormat(typed), completed);
    }

    // Both ends of the range, 1900/01/01 and 2059/12/31, are accepted. A date outside it, an
    // impossible day and plain text end alike in an empty string.
    void dateFormat_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addRow("padded") << "2010/4/1" << "2010/04/01";
        QTest::addRow("blank before digits") << "2010/ 4/ 1" << "2010/04/01";
        QTest::addRow("last day of the range") << "2059/12/31" << "2059/12/31";
        QTest::addRow("first day of the range") << "1900/01/01" << "1900/01/01";
        QTest::addRow("after the range") << "2060/01/01" << "";
        QTest::addRow("before the range") << "1899/12/31" << "";
        QTest::addRow("no such day") << "2010/2/30" << "";
        QTest::addRow("not a date") << "abc" << "";
    }
    void dateFormat()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(Input::dateFormat(typed), shown);
    }

    // ASCII and half-width kana count 1, kanji and full-width characters 2. The mixed row adds up
    // as 1 + 2 + 1 + 1 + 1 = 6.
    void byteLength_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bytes");
        QTest::addRow("ASCII") << "abc" << 3;
        QTest::addRow("kanji") << "漢字" << 4;
        QTest::addRow("half-width kana") << "ｱｲ" << 2;
        QTest::addRow("half-width kana then kanji") << "ｱｲ漢字" << 6;
        // Here the voiced mark is a character of its own, so 1 + 1 gives the same 2 as the single
        // full-width character in the next row.
        QTest::addRow("voiced half-width is two characters") << "ｶﾞ" << 2;
        QTest::addRow("voiced full-width is one") << "ガ" << 2;
        QTest::addRow("mixed") << "A漢ｱ 1" << 6;
        QTest::addRow("full-width space and tilde") << "　～" << 4;
        // One visible character, but two UTF-16 units; the pair counts 2 in total.
        QTest::addRow("outside the code page") << "😀" << 2;
        QTest::addRow("empty") << "" << 0;
    }
    void byteLength()
    {
        QFETCH(QString, text);
        QFETCH(int, bytes);
        QCOMPARE(GfnclngLenB(text), bytes);
        // The rule-based count has to agree with GfnclngLenB on the same rows, so a change to one
        // needs the same change in the other.
        QCOMPARE(Input::lenBByRule(text), bytes);
        // Cutting at exactly the full length must lose nothing, which ties the cut to the same
        // widths as the count.
        QCOMPARE(GfncstrLeftB(text, bytes), text);
    }

    // The cut is the longest run of whole characters that fits. With 3 bytes, the first kanji
    // takes 2 and the second would need 4, so one byte stays unused.
    void leftB_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("cut");
        QTest::addRow("four kanji to four bytes") << "漢字漢字" << 4 << "漢字";
        QTest::addRow("a kanji is not split") << "漢字漢字" << 3 << "漢";
        QTest::addRow("half-width then kanji") << "ｱ漢" << 2 << "ｱ";
        QTest::addRow("shorter than the count") << "abc" << 5 << "abc";
        QTest::addRow("zero") << "abc" << 0 << "";
        QTest::addRow("negative count") << "abc" << -1 << "";
        QTest::addRow("surrogate pair kept whole") << "a😀b" << 3 << "a😀";
        // The letter takes 1 and the pair needs 2 more, which passes the limit of 2. Keeping half
        // of the pair would leave a broken string.
        QTest::addRow("surrogate pair not split") << "a😀b" << 2 << "a";
    }
    void leftB()
    {
        QFETCH(QString, text);
        QFETCH(int, bytes);
        QFETCH(QString, cut);
        QCOMPARE(GfncstrLeftB(text, bytes), cut);
    }

    // A voiced or semi-voiced kana becomes a base character plus a separate mark, so the result
    // can be longer than the input: three hiragana give four characters in the first row.
    void halfWidthKana_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("half");
        QTest::addRow("hiragana with voiced mark") << "やまだ" << "ﾔﾏﾀﾞ";
        QTest::addRow("katakana voiced and semi-voiced") << "ガギパポ" << "ｶﾞｷﾞﾊﾟﾎﾟ";
        QTest::addRow("small kana") << "きょうっ" << "ｷｮｳｯ";
        QTest::addRow("vu") << "ゔぁヴ" << "ｳﾞｧｳﾞ";
        QTest::addRow("prolonged mark") << "ラーメン" << "ﾗｰﾒﾝ";
        // These have no half-width form of their own, so the nearest plain kana stands in and the
        // small ones become full-sized.
        QTest::addRow("old and small wa") << "ヰヱヮヵヶ" << "ｲｴﾜｶｹ";
        QTest::addRow("full-width space, letters, digits") << "ＡＢ　１２" << "AB 12";
        QTest::addRow("punctuation") << "「・、。」" << "｢･､｡｣";
        QTest::addRow("half-width stays") << "ﾔﾏﾀﾞ" << "ﾔﾏﾀﾞ";
        QTest::addRow("kanji stays") << "山田" << "山田";
    }
    void halfWidthKana()
    {
        QFETCH(QString, text);
        QFETCH(QString, half);
        QCOMPARE(Input::toHalfWidthKana(text), half);
    }

    // Input-method events: "p:" a pre-edit text, "c:" a commit.
    void imeReading_data()
    {
        // The reading is the last pure kana seen before the conversion. An intermediate text such
        // as "やｍ", with a letter still waiting for its vowel, must not replace it.
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("reading");
        QTest::addRow("converted")
            << QStringList{"p:ｙ", "p:や", "p:やｍ", "p:やま", "p:やまだ", "p:山田", "c:山田"} << "ﾔﾏﾀﾞ";
        QTest::addRow("committed unconverted") << QStringList{"p:すずき", "c:すずき"} << "ｽｽﾞｷ";
        QTest::addRow("committed without pre-edit") << QStringList{"c:かな"} << "ｶﾅ";
        QTest::addRow("no kana at all") << QStringList{"c:abc"} << "";
        // Compare with the next row: an empty pre-edit alone does not discard the reading, but a
        // new pre-edit after it does. Here "ａ" starts afresh, so "やまだ" is not reported for it.
        QTest::addRow("cancelled reading does not leak")
            << QStringList{"p:やまだ", "p:", "p:ａ", "c:ａ"} << "";
        QTest::addRow("pre-edit cleared before the commit")
            << QStringList{"p:たなか", "p:田中", "p:", "c:田中"} << "ﾀﾅｶ";
        QTest::addRow("second conversion has its own reading")
            << QStringList{"p:やまだ", "p:山田", "c:山田", "p:たろう", "p:太郎", "c:太郎"} << "ﾀﾛｳ";
        QTest::addRow("to katakana") << QStringList{"p:ほげ", "p:ホゲ", "c:ホゲ"} << "ﾎｹﾞ";
        // Kana was seen first, yet a commit in letters and digits has no reading.
        QTest::addRow("to the alphabet (F10)")
            << QStringList{"p:あ", "p:あｂ", "p:あｂ１", "p:あｂ１２", "p:ab12", "c:ab12"} << "";
        QTest::addRow("a reading to the full-width alphabet (F9)")
            << QStringList{"p:さとう", "p:ｓａｔｏｕ", "c:ｓａｔｏｕ"} << "";
        QTest::addRow("to half-width katakana (F8)")
            << QStringList{"p:かぶしきがいしゃ", "p:ｶﾌﾞｼｷｶﾞｲｼｬ", "c:ｶﾌﾞｼｷｶﾞｲｼｬ"} << "ｶﾌﾞｼｷｶﾞｲｼｬ";
    }
    void imeReading()
    {
        QFETCH(QStringList, events);
        QFETCH(QString, reading);
        // One tracker lives through the whole event list, so what an earlier commit leaves behind
        // can show up in a later one.
        Input::ImeReading ime;
        QString last;
        for (const QString &e : events) {
            if (e.startsWith("p:"))
                ime.preedit(e.mid(2));
            else
                last = ime.commit(e.mid(2));
        }
        // Only the last commit is compared. Its reading is returned and also stays available
        // afterwards.
        QCOMPARE(last, reading);
        QCOMPARE(ime.lastReading(), reading);
    }

    void jusho_data() { TestDb::addKinds(); }
    void jusho()
    {
        QFETCH(int, kind);
        auto h = TestDb::create(TestDb::Kind(kind));
        // The handle may come back without a database, and everything below needs one.
        if (!h.db)
            return;
        // The codes are stored as seven digits without a hyphen, so "100-0001" is found only if
        // the lookup removes it.
        const QString ins = "insert into 郵便番号 values (?, ?, ?, ?)";
        QVERIFY(h.db->GfncblnExecute(ins, {"1000001", "東京都", "千代田区", "千代田"}, false));
        QVERIFY(h.db->GfncblnExecute(ins, {"0600000", "北海道", "札幌市中央区", QVariant()}, false));
        // Ownership passes to the session, where the lookup finds the database. From here on h.db
        // is empty, so later statements go through GobjCADO.
        GobjCADO = std::move(h.db);
        ScopedMessages m;
        QCOMPARE(GfncstrGetJusho("100-0001"), QStringLiteral("東京都千代田区千代田"));
        QCOMPARE(GfncstrGetJusho("1000001"), QStringLiteral("東京都千代田区千代田"));
        QCOMPARE(GfncstrGetJusho("060-0000"), QStringLiteral("北海道札幌市中央区")); // no 町域名
        QCOMPARE(GfncstrGetJusho("100-00__"), QString());                         // mask not filled
        QCOMPARE(GfncstrGetJusho("999-9999"), QString());
        QCOMPARE(GfncstrGetJusho("100' or ''='"), QString()); // a parameter, not statement text
        // An unknown code or an unfilled mask is an ordinary result and shows no message.
        QVERIFY(m.rec.shown.empty());

        // Without the table the query itself fails. The caller gets the same empty text as for an
        // unknown code, but this time a message is shown.
        QVERIFY(GobjCADO->GfncblnExecute("drop table 郵便番号", false));
        QCOMPARE(GfncstrGetJusho("100-0001"), QString()); // the failure is the database class's to report
        QVERIFY(!m.rec.shown.empty());

        // With no database at all the lookup still has to return empty text.
        GobjCADO.reset();
        QCOMPARE(GfncstrGetJusho("100-0001"), QString());
    }
};

// No widget is created here, so a core application is enough. The moc include has to follow
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstInput)
#include "tst_input.moc"
