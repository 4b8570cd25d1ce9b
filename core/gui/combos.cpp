#include "core/gui/combos.h"
#include "core/period.h"
#include "core/session.h"
#include "core/soshiki.h"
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
                       const QString &bumonCd, const QString &bukaCd, int scope)
{
    const Soshiki::ShainItems s = Soshiki::shainItems(shimeDate, jigyoshoCd, bumonCd, bukaCd, nullptr, scope);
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

struct OrganisationFilter::Impl {
    QPointer<QWidget> screen;
    QPointer<QComboBox> combos[4];
    QString shimeDate;
    QString spanStart; // the units are the latest versions of spanStart … shimeDate
    bool loading = false;
    int scope = 4;
    std::function<bool()> gate;
    QString shown[4]; // each combo's item after the last choice followed

    // The last load on one date, kept while its items hold: a load with the same codes on a date
    // in its window chooses the same items again without reading them. The window is dropped by
    // any write of this process to the organisation or the employees, and with another database
    // or company.
    struct Kept {
        bool valid = false;
        QString codes[4];
        Soshiki::ComboWindow window;
        const void *db = nullptr;
        QString kaishaCd;
        quint64 masterWrites = 0;
        int missing = -1;
        QList<std::pair<int, bool>> choices; // each level chosen, and whether it was while loading
        QList<int> indexes;                  // each combo's item at the end of the load
    } kept;
    bool recording = false;

    static QString code(const QComboBox *c) { return c ? GfncstrGetCode(c->currentText()) : QString(); }
    void remember()
    {
        for (int l = 0; l < 4; ++l)
            shown[l] = combos[l] ? combos[l]->currentText() : QString();
    }
};

OrganisationFilter::OrganisationFilter(QWidget *screen) : QObject(screen), d(new Impl)
{
    d->screen = screen;
    const char *const names[] = {"cmbJigyosho", "cmbBumon", "cmbBuka", "cmbName"};
    for (int l = 0; l < 4; ++l) {
        d->combos[l] = named(screen, names[l]);
        if (d->combos[l])
            connect(d->combos[l], &QComboBox::currentIndexChanged, this, [this, l] {
                if (!d->loading)
                    choose(Level(l), true);
            });
    }
}

OrganisationFilter::~OrganisationFilter() { delete d; }

void OrganisationFilter::setGate(std::function<bool()> gate) { d->gate = std::move(gate); }
void OrganisationFilter::setSpanStart(const QString &first) { d->spanStart = first; }
bool OrganisationFilter::isLoading() const { return d->loading; }
QComboBox *OrganisationFilter::combo(Level level) const { return d->combos[level]; }
QString OrganisationFilter::shimeDate() const { return d->shimeDate; }

void OrganisationFilter::refillNames()
{
    if (d->combos[Name])
        GsubSetShainCombo(d->combos[Name], d->shimeDate, kyujitsuPtnCd, heijitsuTaikeiCd, kyujitsuTaikeiCd,
                          jigyoshoCd(), bumonCd(), bukaCd(), d->scope);
}

// The choice of a level refills the levels below it; the employees depend on all three units, so
// while load() goes down the levels they are read once, for the units finally chosen.
void OrganisationFilter::choose(Level level, bool byUser)
{
    if (byUser && d->gate && !d->gate()) {
        // The screen stays on what it showed: so does the combo the user changed.
        if (QComboBox *c = d->combos[level]) {
            const QSignalBlocker block(c);
            c->setCurrentIndex(c->findText(d->shown[level]));
        }
        return;
    }
    // The user's choice refills the levels below it: the kept items are no longer on screen.
    if (byUser)
        d->kept.valid = false;
    switch (level) {
    case Jigyosho:
        if (d->spanStart.isEmpty())
            GsubSetBumonCombo(d->combos[Bumon], d->shimeDate, jigyoshoCd());
        else
            fill(d->combos[Bumon], Soshiki::bumonItemsSaishin(d->spanStart, d->shimeDate, false, jigyoshoCd()));
        fill(d->combos[Buka], {});
        break;
    case Bumon:
        if (d->spanStart.isEmpty())
            GsubSetBukaCombo(d->combos[Buka], d->shimeDate, jigyoshoCd(), bumonCd());
        else
            fill(d->combos[Buka],
                 Soshiki::bukaItemsSaishin(d->spanStart, d->shimeDate, jigyoshoCd(), bumonCd(), false, false));
        break;
    case Buka:
    case Name: break;
    }
    if (level != Name && !d->loading)
        refillNames();
    d->remember();
    if (d->recording)
        d->kept.choices.push_back({level, d->loading});
    Q_EMIT chosen(level, byUser);
}

bool OrganisationFilter::chooseKept(const QString &shimeDate, const QString (&codes)[4])
{
    Impl::Kept &k = d->kept;
    if (!k.valid || !d->spanStart.isEmpty() || k.db != GobjCADO.get() || k.kaishaCd != GstrKaishaCd ||
        k.masterWrites != CADO::masterWrites() || !std::equal(codes, codes + 4, k.codes))
        return false;
    const QDate date = CADO::dateParam(shimeDate).toDate();
    const QStringList ymd = shimeDate.split(u'/');
    if (ymd.size() != 3 || !k.window.holds(date, Period::key(ymd[0].trimmed().toInt(), ymd[1].trimmed().toInt())))
        return false;
    for (int l = 0; l < 4; ++l)
        if (d->combos[l] && d->combos[l]->currentIndex() != k.indexes.value(l, -1))
            return false; // the user chose since: the items below it are not the kept ones
    d->shimeDate = shimeDate;
    // The same choices, in the same order, as the load that read the items.
    for (const auto &[level, loading] : k.choices) {
        d->loading = loading;
        Q_EMIT chosen(level, false);
    }
    d->loading = false;
    d->remember();
    return true;
}

int OrganisationFilter::load(const QString &shimeDate, const QString &jigyoshoCd, const QString &bumonCd,
                             const QString &bukaCd, const QString &shainBng)
{
    const QString codes[] = {jigyoshoCd, bumonCd, bukaCd, shainBng};
    if (chooseKept(shimeDate, codes))
        return d->kept.missing;
    Impl::Kept &k = d->kept;
    k = Impl::Kept{};
    if (d->spanStart.isEmpty()) {
        k.window = Soshiki::comboWindow(shimeDate);
        k.masterWrites = CADO::masterWrites();
    }
    d->recording = true;
    const int missing = loadItems(shimeDate, codes);
    d->recording = false;
    k.valid = k.window.ok;
    k.db = GobjCADO.get();
    k.kaishaCd = GstrKaishaCd;
    k.missing = missing;
    for (int l = 0; l < 4; ++l) {
        k.codes[l] = codes[l];
        k.indexes << (d->combos[l] ? d->combos[l]->currentIndex() : -1);
    }
    return missing;
}

int OrganisationFilter::loadItems(const QString &shimeDate, const QString (&codes)[4])
{
    d->shimeDate = shimeDate;
    if (d->spanStart.isEmpty())
        GsubSetJigyoshoCombo(d->combos[Jigyosho], shimeDate);
    else
        fill(d->combos[Jigyosho], Soshiki::jigyoshoItemsSaishin(d->spanStart, shimeDate, false));
    fill(d->combos[Bumon], {});
    fill(d->combos[Buka], {});
    int missing = -1;
    d->loading = true;
    for (int l = 0; l < 4; ++l) {
        QComboBox *c = d->combos[l];
        if (!c)
            continue;
        if (l == Name) {
            d->loading = false;
            refillNames();
            d->loading = true;
        }
        int i = GfncintGetComboIndex(c, codes[l]);
        if (i < 0 && l < Name && !codes[l].isEmpty() && c->property("locked").toBool()) {
            const QSignalBlocker block(c);
            c->addItem(codes[l]);
            i = c->count() - 1;
        }
        if (i < 0) {
            missing = l;
            break;
        }
        {
            const QSignalBlocker block(c);
            c->setCurrentIndex(i);
        }
        choose(Level(l), false);
    }
    d->loading = false;
    if (missing >= 0) {
        QComboBox *c = d->combos[missing];
        if (c->count() > 0) {
            {
                const QSignalBlocker block(c);
                c->setCurrentIndex(0);
            }
            choose(Level(missing), false);
        } else if (missing < Name) {
            // Nothing to choose at that level on this date: nor below it.
            for (int l = missing + 1; l < 4; ++l)
                fill(d->combos[l], {});
        }
    }
    d->remember();
    return missing;
}

void OrganisationFilter::lockByViewScope()
{
    GsubLockComboSansho(d->screen);
    setScope(GintKojinSansho);
}

void OrganisationFilter::setScope(int scope)
{
    if (d->scope != scope)
        d->kept.valid = false;
    d->scope = scope;
}

void OrganisationFilter::keepLockedUnits(QString *jigyoshoCd, QString *bumonCd, QString *bukaCd) const
{
    QString *const codes[] = {jigyoshoCd, bumonCd, bukaCd};
    const QString own[] = {GstrJigyoshoCd, GstrBumonCd, GstrBukaCd};
    for (int l = 0; l < 3; ++l) {
        const QComboBox *c = d->combos[l];
        if (codes[l] && c && c->property("locked").toBool() && own[l] != QStringLiteral("　"))
            *codes[l] = own[l];
    }
}

QString OrganisationFilter::jigyoshoCd() const { return Impl::code(d->combos[Jigyosho]); }
QString OrganisationFilter::bumonCd() const { return Impl::code(d->combos[Bumon]); }
QString OrganisationFilter::bukaCd() const { return Impl::code(d->combos[Buka]); }
QString OrganisationFilter::shainBng() const { return Impl::code(d->combos[Name]); }
