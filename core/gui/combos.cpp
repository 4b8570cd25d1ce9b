#include "core/gui/combos.h"
#include "core/session.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QWidget>

namespace
{

// Replaces the items without any reaction of the screen (clearing and adding are no choice of
// the user) and leaves the combo without a selection.
void fill(QComboBox *combo, const QList<Soshiki::ComboItem> &items)
{
    if (!combo)
        return;
    const QSignalBlocker block(combo);
    combo->clear();
    for (const Soshiki::ComboItem &it : items)
        combo->addItem(it.text, it.data);
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(QString());
}

QComboBox *named(QWidget *form, const char *name)
{
    return form ? form->findChild<QComboBox *>(QString::fromLatin1(name)) : nullptr;
}

} // namespace

int GfncintGetComboIndex(const QComboBox *combo, const QString &code)
{
    if (!combo)
        return -1;
    for (int i = 0; i < combo->count(); ++i)
        if (GfncstrGetCode(combo->itemText(i)) == code)
            return i;
    return -1;
}

void GsubComboCodeSelect(QComboBox *combo)
{
    if (!combo)
        return;
    const QString code = GfncstrGetCode(combo->currentText());
    const int i = GfncintGetComboIndex(combo, code);
    if (i >= 0) {
        combo->setCurrentIndex(i);
        if (combo->isEditable())
            combo->setEditText(combo->itemText(i));
    } else if (combo->isEditable()) {
        combo->setEditText(code);
    }
    combo->setProperty("Tag", code);
}

void GsubSetJigyoshoCombo(QComboBox *combo, const QVariant &date)
{
    fill(combo, Soshiki::jigyoshoItems(date));
}

void GsubSetBumonCombo(QComboBox *combo, const QVariant &date, const QString &jigyoshoCd)
{
    fill(combo, Soshiki::bumonItems(date, jigyoshoCd));
}

void GsubSetBukaCombo(QComboBox *combo, const QVariant &date, const QString &jigyoshoCd, const QString &bumonCd)
{
    fill(combo, Soshiki::bukaItems(date, jigyoshoCd, bumonCd));
}

void GsubSetShainCombo(QComboBox *combo, const QString &shimeDate, QStringList &kyujitsuPtnCd,
                       QStringList &heijitsuTaikeiCd, QStringList &kyujitsuTaikeiCd, const QString &jigyoshoCd,
                       const QString &bumonCd, const QString &bukaCd)
{
    const Soshiki::ShainItems s = Soshiki::shainItems(shimeDate, jigyoshoCd, bumonCd, bukaCd);
    fill(combo, s.items);
    kyujitsuPtnCd = s.kyujitsuPtn;
    heijitsuTaikeiCd = s.heijitsuTaikei;
    kyujitsuTaikeiCd = s.kyujitsuTaikei;
}

void GsubSetShozokuShainCombo(QComboBox *combo, const QVariant &date, const QString &jigyoshoCd, const QString &bumonCd,
                              const QString &bukaCd)
{
    fill(combo, Soshiki::shozokuShainItems(date, jigyoshoCd, bumonCd, bukaCd));
}

void GsubSetJigyoshoComboSaishin(QWidget *form, const QVariant &first, const QVariant &last, bool noBlank)
{
    fill(named(form, "cmbJigyosho"), Soshiki::jigyoshoItemsSaishin(first, last, noBlank));
}

void GsubSetBumonComboSaishin(QWidget *form, const QVariant &first, const QVariant &last, bool noBlank,
                              const QString &jigyoshoCd)
{
    fill(named(form, "cmbBumon"), Soshiki::bumonItemsSaishin(first, last, noBlank, jigyoshoCd));
}

void GsubSetBukaComboSaishin(QWidget *form, const QVariant &first, const QVariant &last, const QString &jigyoshoCd,
                             const QString &bumonCd, bool noBlank, bool price)
{
    fill(named(form, "cmbBuka"), Soshiki::bukaItemsSaishin(first, last, jigyoshoCd, bumonCd, noBlank, price));
}

// ---- the cascade of one screen's four filters ----

struct CSoshikiCombos::Impl {
    QPointer<QWidget> screen;
    QPointer<QComboBox> jigyosho, bumon, buka, name;
    QString shimeDate;
    bool loading = false; // load() refills the employees once, after the units are chosen
    QList<QMetaObject::Connection> links;

    static QString code(const QComboBox *c) { return c ? GfncstrGetCode(c->currentText()) : QString(); }
};

CSoshikiCombos::CSoshikiCombos(QWidget *screen) : d(new Impl)
{
    d->screen = screen;
    d->jigyosho = named(screen, "cmbJigyosho");
    d->bumon = named(screen, "cmbBumon");
    d->buka = named(screen, "cmbBuka");
    d->name = named(screen, "cmbName");

    auto refillNames = [this] {
        if (d->name && !d->loading)
            GsubSetShainCombo(d->name, d->shimeDate, kyujitsuPtnCd, heijitsuTaikeiCd, kyujitsuTaikeiCd, jigyoshoCd(),
                              bumonCd(), bukaCd());
    };
    if (d->jigyosho)
        d->links << QObject::connect(d->jigyosho, &QComboBox::currentIndexChanged, d->jigyosho, [this, refillNames] {
            GsubSetBumonCombo(d->bumon, d->shimeDate, jigyoshoCd());
            fill(d->buka, {});
            refillNames();
        });
    if (d->bumon)
        d->links << QObject::connect(d->bumon, &QComboBox::currentIndexChanged, d->bumon, [this, refillNames] {
            GsubSetBukaCombo(d->buka, d->shimeDate, jigyoshoCd(), bumonCd());
            refillNames();
        });
    if (d->buka)
        d->links << QObject::connect(d->buka, &QComboBox::currentIndexChanged, d->buka, refillNames);
}

CSoshikiCombos::~CSoshikiCombos()
{
    for (const auto &c : std::as_const(d->links))
        QObject::disconnect(c);
    delete d;
}

void CSoshikiCombos::load(const QString &shimeDate, const QString &jigyoshoCd, const QString &bumonCd,
                          const QString &bukaCd, const QString &shainBng)
{
    d->shimeDate = shimeDate;
    GsubSetJigyoshoCombo(d->jigyosho, shimeDate);
    fill(d->bumon, {});
    fill(d->buka, {});
    // Each unit selection cascades to the levels below before the next one is chosen; the
    // employees depend on all three, so they are read once, for the units finally chosen. The
    // change signals still reach the screen's own reactions.
    d->loading = true;
    const std::pair<QComboBox *, QString> picks[] = {
        {d->jigyosho, jigyoshoCd}, {d->bumon, bumonCd}, {d->buka, bukaCd}};
    for (const auto &[combo, code] : picks)
        if (combo)
            combo->setCurrentIndex(GfncintGetComboIndex(combo, code));
    d->loading = false;
    if (d->name) {
        GsubSetShainCombo(d->name, shimeDate, kyujitsuPtnCd, heijitsuTaikeiCd, kyujitsuTaikeiCd, this->jigyoshoCd(),
                          this->bumonCd(), this->bukaCd());
        d->name->setCurrentIndex(GfncintGetComboIndex(d->name, shainBng));
    }
}

void CSoshikiCombos::lockByViewScope()
{
    GsubLockComboSansho(d->screen);
}

QString CSoshikiCombos::jigyoshoCd() const
{
    return Impl::code(d->jigyosho);
}
QString CSoshikiCombos::bumonCd() const
{
    return Impl::code(d->bumon);
}
QString CSoshikiCombos::bukaCd() const
{
    return Impl::code(d->buka);
}
QString CSoshikiCombos::shainBng() const
{
    return Impl::code(d->name);
}
