/*
 * Builds the whole version window in its constructor: a framed block with picture, title and
 * publisher name, above a row with the F12 caption and the close button. Closing is left to the
 * Screen base, while a click on the publisher name opens the home page, whose address is read from
 * the settings at that moment.
 */
#include "core/gui/aboutdialog.h"
#include "core/gui/clicklabel.h"
#include "core/gui/icons.h"
#include "core/instance.h"
#include "core/settings.h"
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

AboutDialog::AboutDialog(QWidget *parent) : Screen(QStringLiteral("バージョン情報"), Kind::Dialog, parent)
{
    auto *v = new QVBoxLayout(this);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("lblFrame"));
    frame->setFrameShape(QFrame::Box);
    auto *h = new QHBoxLayout(frame);
    auto *picture = new QLabel(frame);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(Icons::apl().pixmap(48, 48));
    h->addWidget(picture);
    // Made without a parent, because h->addLayout() below takes it over; its labels already belong
    // to the frame.
    auto *texts = new QVBoxLayout;
    auto *product = new QLabel(appTitle(), frame);
    product->setObjectName(QStringLiteral("lblProductName"));
    product->setStyleSheet(QStringLiteral("font-size:16pt; font-weight:bold;"));
    auto *company = new ClickLabel(Settings::publisherName(), frame);
    company->setObjectName(QStringLiteral("lblCompanyName"));
    company->setToolTip(QStringLiteral("左クリック → ホームページ表示"));
    company->setCursor(Icons::clickPointer());
    company->setStyleSheet(QStringLiteral("color:#0000c0; text-decoration: underline;"));
    texts->addWidget(product);
    texts->addWidget(company);
    h->addLayout(texts);
    v->addWidget(frame);

    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(functionKeyLabel(QStringLiteral("F12"), this));
    QPushButton *close = addCloseButton();
    row->addWidget(close);
    v->addLayout(row);
    // Takes the button addCloseButton() returned, so Enter and a click share one button.
    setEnterButton(close);
    addMenuClose();

    // A failure to open the page is not reported.
    connect(company, &ClickLabel::clicked, this, [] { QDesktopServices::openUrl(QUrl(Settings::homePageUrl())); });
}
