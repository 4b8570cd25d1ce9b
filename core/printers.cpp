/*
 * Picks the queue for a print, asks CUPS whether it takes jobs, names the paper and hands over the
 * file. No state is kept between calls, and no message is shown here: choose and submit return an
 * empty name or job 0 and fill why if given, while refusal returns its reason as text.
 */
#include "core/printers.h"
#include <QFile>
#include <cups/cups.h>
#include <cmath>

namespace Printers {

QString choose(const QStringList &available, const QString &systemDefault, const QString &configured, QString *why)
{
    auto none = [why](const QString &text) {
        if (why)
            *why = text;
        return QString();
    };
    auto find = [&available](const QString &name) {
        for (const QString &a : available)
            if (a.compare(name, Qt::CaseInsensitive) == 0)
                return a;
        return QString();
    };
    // A configured printer that is missing ends the choice with a reason, without falling back to
    // the default or another queue.
    if (!configured.isEmpty()) {
        const QString found = find(configured);
        return !found.isEmpty() ? found : none(QStringLiteral("プリンタ「%1」が見つかりません。").arg(configured));
    }
    if (available.isEmpty())
        return none(QStringLiteral("プリンタが設定されていません。"));
    // A default that is not in the list counts as none, so the first printer is taken.
    const QString chosen = systemDefault.isEmpty() ? QString() : find(systemDefault);
    return chosen.isEmpty() ? available.first() : chosen;
}

QString refusal(const QString &queue)
{
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), nullptr);
    if (!dest)
        return QStringLiteral("プリンタ「%1」が見つかりません。").arg(queue);
    const char *accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    // A queue that does not report this option is treated as accepting. The text belongs to dest,
    // so it is evaluated before dest is freed.
    const bool refuses = accepting && QByteArray(accepting).compare("false", Qt::CaseInsensitive) == 0;
    cupsFreeDests(1, dest);
    return refuses ? QStringLiteral("プリンタ「%1」は印刷を受け付けていません。").arg(queue) : QString();
}

QString mediaName(double widthMm, double heightMm)
{
    struct Paper
    {
        double w, h;
        const char *name;
    };
    static const Paper papers[] = {
        {297, 420, "iso_a3_297x420mm"},  {210, 297, "iso_a4_210x297mm"},     {148, 210, "iso_a5_148x210mm"},
        {257, 364, "jis_b4_257x364mm"},  {182, 257, "jis_b5_182x257mm"},     {215.9, 279.4, "na_letter_8.5x11in"},
        {215.9, 355.6, "na_legal_8.5x14in"}, {279.4, 431.8, "na_ledger_11x17in"}};
    // Sorting the sides makes landscape match too: 297 x 210 becomes 210 x 297, A4. The 1 mm
    // tolerance below absorbs rounded measures, such as 216 x 279 for letter.
    const double w = std::min(widthMm, heightMm), h = std::max(widthMm, heightMm);
    for (const Paper &p : papers)
        if (std::abs(p.w - w) <= 1 && std::abs(p.h - h) <= 1)
            return QString::fromLatin1(p.name);
    return {};
}

int submit(const QString &queue, const QString &file, const QString &title, int copies, const QString &media,
           QString *why)
{
    cups_option_t *options = nullptr;
    // A count below 1 is raised to one copy. cupsAddOption returns the new number of options,
    // which the next call and the release need.
    int n = cupsAddOption("copies", QByteArray::number(std::max(copies, 1)).constData(), 0, &options);
    if (!media.isEmpty())
        n = cupsAddOption("media", media.toUtf8().constData(), n, &options);
    const int job = cupsPrintFile(queue.toUtf8().constData(), QFile::encodeName(file).constData(),
                                  title.toUtf8().constData(), n, options);
    cupsFreeOptions(n, options);
    // cupsPrintFile returns 0 when no job was created.
    if (job == 0 && why)
        *why = QStringLiteral("プリンタ「%1」が印刷を受け付けませんでした（%2）。")
                   .arg(queue, QString::fromUtf8(cupsLastErrorString()));
    return job;
}

} // namespace Printers
