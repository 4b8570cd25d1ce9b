#include "maintenance/kyuyo_cp932.h"
#include <QHash>
#include <cerrno>
#include <iconv.h>

namespace Cp932 {
namespace {

// The C library's CP932 converter, with two corrections: a kanji that the code page holds both
// in the NEC selection of IBM extensions (ED40–EEFC) and in the IBM extensions (FA40–FC4B) is
// written in the NEC selection, as the Windows tables list it first; and the five single bytes
// Windows gives to U+0080 and U+F8F0–U+F8F3 are written as such. The library's loose mappings of
// ¥, ‾ and — are refused: they would read back as \, ~ and ―.
class Converter
{
public:
    Converter()
    {
        m_to = iconv_open("CP932", "UTF-16LE");
        iconv_t from = iconv_open("UTF-16LE", "CP932");
        if (from == iconv_t(-1))
            return;
        for (int hi = 0xED; hi <= 0xEE; ++hi)
            for (int lo = 0x40; lo <= 0xFC; ++lo) {
                char in[2] = {char(hi), char(lo)};
                char16_t out[2] = {};
                char *ip = in, *op = reinterpret_cast<char *>(out);
                size_t il = 2, ol = sizeof(out);
                iconv(from, nullptr, nullptr, nullptr, nullptr);
                if (iconv(from, &ip, &il, &op, &ol) != size_t(-1) && ol == sizeof(out) - 2 && !m_nec.contains(out[0]))
                    m_nec.insert(out[0], QByteArray(in, 2));
            }
        iconv_close(from);
        m_single.insert(0x0080, QByteArray(1, char(0x80)));
        m_single.insert(0xF8F0, QByteArray(1, char(0xA0)));
        m_single.insert(0xF8F1, QByteArray(1, char(0xFD)));
        m_single.insert(0xF8F2, QByteArray(1, char(0xFE)));
        m_single.insert(0xF8F3, QByteArray(1, char(0xFF)));
    }
    ~Converter()
    {
        if (m_to != iconv_t(-1))
            iconv_close(m_to);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool encode(QStringView text, QByteArray &out)
    {
        if (m_to == iconv_t(-1))
            return false;
        out.reserve(out.size() + text.size() * 2);
        qsizetype run = 0; // start of the characters not yet written
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            if (c < 0x80)
                continue;
            if (c == 0x00A5 || c == 0x203E || c == 0x2014)
                return false;
            const auto single = m_single.constFind(c);
            if (single != m_single.cend()) {
                if (!plain(text.mid(run, i - run), out))
                    return false;
                out += *single;
                run = i + 1;
                continue;
            }
            const auto nec = m_nec.constFind(c);
            if (nec == m_nec.cend())
                continue;
            // Only where the library would write the IBM extension: 81 CA stays ¬'s code.
            QByteArray lib;
            if (!plain(text.mid(i, 1), lib))
                return false;
            if (uchar(lib.at(0)) < 0xFA)
                continue;
            if (!plain(text.mid(run, i - run), out))
                return false;
            out += *nec;
            run = i + 1;
        }
        return plain(text.mid(run), out);
    }

private:
    bool plain(QStringView text, QByteArray &out)
    {
        if (text.isEmpty())
            return true;
        bool ascii = true;
        for (QChar c : text)
            if (c.unicode() >= 0x80) {
                ascii = false;
                break;
            }
        if (ascii) {
            for (QChar c : text)
                out += char(c.unicode());
            return true;
        }
        iconv(m_to, nullptr, nullptr, nullptr, nullptr);
        char *ip = const_cast<char *>(reinterpret_cast<const char *>(text.utf16()));
        size_t il = size_t(text.size()) * 2;
        const qsizetype start = out.size();
        out.resize(start + text.size() * 2 + 4);
        char *op = out.data() + start;
        size_t ol = size_t(out.size() - start);
        const size_t r = iconv(m_to, &ip, &il, &op, &ol);
        out.resize(op - out.constData());
        return r != size_t(-1) && il == 0;
    }

    iconv_t m_to = iconv_t(-1);
    QHash<char16_t, QByteArray> m_nec;
    QHash<char16_t, QByteArray> m_single;
};

} // namespace

QByteArray encode(QStringView text, bool *ok)
{
    static Converter converter;
    QByteArray out;
    const bool done = converter.encode(text, out);
    if (ok)
        *ok = done;
    return out;
}

} // namespace Cp932
