#pragma once
#include "core/gui/screen.h"

// バージョン情報: the product name and version, and the publisher's name as a link to its home
// page (both settings of the installation, core/settings.h). F12, Enter and cmdClose close it.
class AboutDialog : public Screen
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);
};
