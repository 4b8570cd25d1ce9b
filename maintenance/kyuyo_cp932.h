#pragma once
#include <QByteArray>
#include <QString>

// Text in the code page of Japanese Windows (932, Windows-31J), as the payroll programs read it.
// The toolkit's Shift_JIS cannot write 〜 (U+301C) or − (U+2212) and writes 髙 in the IBM
// extension (FB FC); this writes them 81 60, 81 7C and EE E0, byte for byte as Python's cp932.
namespace Cp932 {

// The bytes of the text; ok false when a character cannot be written (the bytes are then
// incomplete, to be thrown away).
QByteArray encode(QStringView text, bool *ok = nullptr);

} // namespace Cp932
