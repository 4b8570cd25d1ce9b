#include "core/input.h"
#include <QStringConverter>

namespace {

// Bytes of one character (a code point) by the code page's rule: ASCII and half-width
// katakana one byte, everything else two.
int ruleBytes(char32_t c)
{
    return (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)) ? 1 : 2;
}

// The real code page when the platform offers it; the rule otherwise. Both agree on every
// character the code page holds.
int charBytes(QStringView ch)
{
    static QStringEncoder encoder("windows-31j");
    if (!encoder.isValid())
        return ruleBytes(ch.toUcs4().value(0));
    encoder.resetState();
    const QByteArray b = encoder.encode(ch);
    return b.isEmpty() ? ruleBytes(ch.toUcs4().value(0)) : int(b.size());
}

// Calls f(character, bytes) for each character (a surrogate pair is one character) until it
// returns false.
template <typename F> void eachChar(const QString &text, F f)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QStringView ch = QStringView(text).mid(i, n);
        if (!f(ch, charBytes(ch)))
            return;
        i += n;
    }
}

// Full-width katakana without voicing marks → half-width.
char16_t halfKatakana(char16_t c)
{
    static const char16_t from[] = u"ァアィイゥウェエォオカキクケコサシスセソタチッツテトナニヌネノハヒフヘホマミムメモ"
                                   u"ャヤュユョヨラリルレロヮワヰヱヲンヵヶ・ー゛゜。「」、";
    static const char16_t to[] = u"ｧｱｨｲｩｳｪｴｫｵｶｷｸｹｺｻｼｽｾｿﾀﾁｯﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓ"
                                 u"ｬﾔｭﾕｮﾖﾗﾘﾙﾚﾛﾜﾜｲｴｦﾝｶｹ･ｰﾞﾟ｡｢｣､";
    static_assert(sizeof(from) == sizeof(to));
    for (size_t i = 0; i + 1 < sizeof(from) / sizeof(char16_t); ++i)
        if (from[i] == c)
            return to[i];
    return 0;
}

bool isHiragana(char16_t c) { return c >= 0x3041 && c <= 0x3096; }

// Letters, digits, signs and blanks of either width: what a conversion to the alphabet gives.
bool isAlphabet(const QString &text)
{
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (!((c >= 0x20 && c <= 0x7E) || c == 0x3000 || (c >= 0xFF01 && c <= 0xFF5E)))
            return false;
    }
    return true;
}

} // namespace

int GfnclngLenB(const QString &text)
{
    int n = 0;
    eachChar(text, [&](QStringView, int bytes) {
        n += bytes;
        return true;
    });
    return n;
}

int Input::lenBByRule(const QString &text)
{
    int n = 0;
    for (char32_t c : text.toUcs4())
        n += ruleBytes(c);
    return n;
}

QString GfncstrLeftB(const QString &text, int bytes)
{
    QString out;
    if (bytes <= 0)
        return out;
    int used = 0;
    eachChar(text, [&](QStringView ch, int b) {
        if (used + b > bytes)
            return false;
        used += b;
        out += ch;
        return true;
    });
    return out;
}

QString Input::toHalfWidthKana(const QString &text)
{
    QString out;
    out.reserve(text.size() * 2);
    for (QChar qc : text) {
        char16_t c = qc.unicode();
        if (isHiragana(c))
            c = char16_t(c + 0x60); // the katakana of the same sound
        if (c == 0x3000) {
            out += u' ';
        } else if (c >= 0xFF01 && c <= 0xFF5E) {
            out += QChar(char16_t(c - 0xFEE0)); // full-width letters, digits and signs
        } else if (c >= 0x30A1 && c <= 0x30FC) {
            // A voiced kana splits into its plain kana and the separate voicing mark.
            const QString parts = QString(QChar(c)).normalized(QString::NormalizationForm_D);
            QString half;
            for (QChar p : parts) {
                const char16_t u = p.unicode();
                const char16_t h = u == 0x3099 ? u'ﾞ' : u == 0x309A ? u'ﾟ' : halfKatakana(u);
                if (!h) {
                    half.clear();
                    break;
                }
                half += QChar(h);
            }
            out += half.isEmpty() ? QString(QChar(c)) : half;
        } else if (const char16_t h = halfKatakana(c)) {
            out += QChar(h);
        } else {
            out += QChar(c);
        }
    }
    return out;
}

bool Input::isKanaReading(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        const bool kana = isHiragana(c) || (c >= 0x3099 && c <= 0x309E) || (c >= 0x30A1 && c <= 0x30FA)
                          || (c >= 0x30FC && c <= 0x30FE) || (c >= 0xFF66 && c <= 0xFF9F);
        if (!kana)
            return false;
    }
    return true;
}

void Input::ImeReading::preedit(const QString &text)
{
    // A pre-edit that starts after an empty one is a new composition: its reading starts anew.
    if (!text.isEmpty() && !m_composing)
        m_kana.clear();
    m_composing = !text.isEmpty();
    // While the user types, the pre-edit is the reading; once converted it shows the candidate,
    // so the last all-kana text is kept.
    if (isKanaReading(text))
        m_kana = text;
}

QString Input::ImeReading::commit(const QString &committed)
{
    if (committed.isEmpty())
        return {};
    // A text converted to the alphabet (F9, F10) has no reading, whatever kana its composition
    // showed before.
    QString reading = isAlphabet(committed) ? QString() : m_kana;
    if (reading.isEmpty() && isKanaReading(committed))
        reading = committed;
    m_kana.clear();
    m_composing = false;
    m_last = toHalfWidthKana(reading).remove(QChar(0)).trimmed();
    return m_last;
}

void Input::ImeReading::reset()
{
    m_kana.clear();
    m_last.clear();
    m_composing = false;
}
