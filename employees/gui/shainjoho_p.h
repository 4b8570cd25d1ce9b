#pragma once
#include "core/soshiki.h"
#include <QComboBox>
#include <QLineEdit>
#include <QSize>

// What the employee editor's layout (shainjoho_layout.cpp) and its behaviour (shainjoho.cpp)
// both need.
namespace ShainJohoParts {

inline const QSize kPhotoSize(100, 106);

inline QString code(const QComboBox *c) { return GfncstrGetCode(c->currentText()); }

// A postal box shows "___-____" when empty; a stored "___-____" leaves it empty.
inline void setPostal(QLineEdit *e, const QString &stored)
{
    e->setText(stored == QStringLiteral("___-____") ? QString() : QString(stored).remove(u'-').remove(u'_'));
}

} // namespace ShainJohoParts
