#pragma once
#include "core/gui/screen.h"

class QPushButton;

// 各種マスタ: the door to the master screens. Each button opens its screen by name (disabled while
// no library provides it), the menu hides meanwhile and returns when that screen closes. While a
// new company has just been created, each activation first leads into the company settings.
class KakushuMaster : public Screen
{
    Q_OBJECT
public:
    KakushuMaster();

    // The screen each button opens (the last one closes the menu) and its hand-over.
    static QString targetOf(int index);
    QPushButton *cmdMaster[9] = {};

    void cmdMaster_Click(int index);

protected:
    void afterShow() override;
};
