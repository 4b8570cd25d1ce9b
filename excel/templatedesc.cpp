/*
 * Turns a line-based text into a list of checked statements and lays out a sheet from that list.
 * parseTemplate does the checking of words and counts, and applyTemplate indexes the arguments
 * without testing them, so it must be given a description that parsed successfully. Page layout is
 * gathered and set first; the other statements then run in the order written, so a later one can
 * override an earlier one. The query methods read the same list and need no sheet.
 */
#include "excel/templatedesc.h"
#include "excel/calc/calcerror.h"
#include "excel/calc/range.h"
#include "excel/calc/workbook.h"
#include <QRegularExpression>

namespace {

// Words of a line; a word in double quotes may hold blanks.
QStringList words(const QString &line)
{
    // A quoted word is tried first and loses its quotes: font "My Face" 11 gives font, My Face and
    // 11. A quote that is never closed falls to the second branch and stays part of an ordinary
    // word.
    static const QRegularExpression re(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
    QStringList out;
    for (auto it = re.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        // The position is tested rather than the text, so that "" still counts as a word, an empty
        // one.
        out << (m.capturedStart(1) >= 0 ? m.captured(1) : m.captured(2));
    }
    return out;
}

bool isNumber(const QString &s)
{
    bool ok = false;
    s.toDouble(&ok);
    return ok;
}

int weightOf(const QString &w) { return w == u"medium" ? Calc::Xl::Medium : Calc::Xl::Thin; }

} // namespace

// Stops at the first bad line with "line N: reason" in error. On failure out keeps the statements
// read before that line, so callers must go by the result; on success error is not touched.
bool parseTemplate(const QString &text, TemplateDescription &out, QString &error)
{
    out = {};
    const QStringList lines = text.split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        // Skipped lines still count in n, so messages give the line's true place in the text. A #
        // further along a line is ordinary content.
        if (line.trimmed().startsWith(u'#') || line.trimmed().isEmpty())
            continue;
        // Returns false so that a check can report and leave in one statement.
        auto fail = [&](const QString &why) {
            error = QStringLiteral("line %1: %2").arg(n + 1).arg(why);
            return false;
        };
        QStringList w = words(line);
        TemplateStatement st;
        st.line = n + 1;
        // A line that is not blank yields at least one word, so there is a verb to take.
        st.verb = w.takeFirst();
        if (st.verb == u"sheet") {
            if (w.size() != 1)
                return fail(QStringLiteral("sheet takes one name"));
            // The sheet name is kept outside the statement list; when it is given twice, the last
            // one holds.
            out.sheetName = w.first();
            continue;
        }
        // These verbs concern the whole sheet. Their target stays empty, which touchedAreas()
        // relies on to pass over them.
        if (st.verb == u"page" || st.verb == u"margins" || st.verb == u"font") {
            st.args = w;
        } else {
            if (w.isEmpty())
                return fail(QStringLiteral("%1 needs a cell or range").arg(st.verb));
            st.target = w.takeFirst();
            try {
                // Parsed just to refuse a bad address while the line number is known. The result
                // is dropped, and the target is kept as text.
                Calc::parseAddress(st.target);
            } catch (const Calc::Error &e) {
                return fail(e.description());
            }
            st.args = w;
        }
        const QString v = st.verb;
        const auto &a = st.args;
        bool ok = true;
        if (v == u"text") {
            // The value is everything after the target, or the quoted word.
            const int at = int(line.indexOf(st.target)) + int(st.target.size());
            // Cut from the raw line because splitting into words would lose runs of blanks within
            // the text. Trimming comes before the quotes are removed, so blanks inside quotes
            // survive; an empty value, "" included, is refused.
            QString value = line.mid(at).trimmed();
            if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
                value = value.mid(1, value.size() - 2);
            st.args = {value};
            ok = !value.isEmpty();
        } else if (v == u"page") {
            static const QStringList papers = {QStringLiteral("A4"), QStringLiteral("A3"), QStringLiteral("B4"), QStringLiteral("B5")};
            // The size is tested before any element is read. Accepted forms are "page portrait A4"
            // and "page landscape A3 fit 1 2"; three or four arguments are refused.
            ok = a.size() >= 2 && (a[0] == u"portrait" || a[0] == u"landscape") && papers.contains(a[1])
                 && (a.size() == 2 || (a.size() == 5 && a[2] == u"fit" && isNumber(a[3]) && isNumber(a[4])));
        } else if (v == u"margins") {
            ok = a.size() == 4 && std::all_of(a.begin(), a.end(), isNumber);
        } else if (v == u"font") {
            // The last word is the size and all before it form the name, so a name with blanks
            // needs no quotes.
            ok = a.size() >= 2 && isNumber(a.last());
        } else if (v == u"width" || v == u"height" || v == u"size" || v == u"color" || v == u"fill") {
            ok = a.size() == 1 && isNumber(a[0]);
        } else if (v == u"merge") {
            ok = a.isEmpty() || (a.size() == 1 && a[0] == u"rows");
        } else if (v == u"bold" || v == u"wrap") {
            ok = a.isEmpty();
        } else if (v == u"align") {
            static const QStringList h = {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right"), QStringLiteral("general")};
            static const QStringList vv = {QStringLiteral("top"), QStringLiteral("middle"), QStringLiteral("bottom")};
            ok = (a.size() == 1 || a.size() == 2) && h.contains(a[0]) && (a.size() == 1 || vv.contains(a[1]));
        } else if (v == u"format") {
            ok = a.size() >= 1;
            // Joined back into one argument, so a format code with blanks can be written unquoted;
            // a run of blanks between words becomes a single one.
            st.args = {a.join(u' ')};
        } else if (v == u"box" || v == u"grid") {
            ok = a.size() == 1 && (a[0] == u"thin" || a[0] == u"medium");
        } else if (v == u"edge") {
            static const QStringList edges = {QStringLiteral("left"), QStringLiteral("top"), QStringLiteral("bottom"), QStringLiteral("right")};
            ok = a.size() == 2 && edges.contains(a[0]) && (a[1] == u"thin" || a[1] == u"medium");
        } else {
            return fail(QStringLiteral("unknown statement \"%1\"").arg(v));
        }
        if (!ok)
            return fail(QStringLiteral("bad arguments for %1").arg(v));
        out.statements.append(st);
    }
    // Checked after the loop since the sheet statement may stand on any line. A quoted empty name
    // ends up here too.
    if (out.sheetName.isEmpty()) {
        error = QStringLiteral("no sheet statement");
        return false;
    }
    return true;
}

QMap<QString, QString> TemplateDescription::texts() const
{
    QMap<QString, QString> out;
    // A repeated target keeps its last text, as the sheet does when the statements are applied.
    // Keys are the targets as written in the description.
    for (const TemplateStatement &st : statements)
        if (st.verb == u"text")
            out.insert(st.target, st.args.value(0));
    return out;
}

QList<Calc::Area> TemplateDescription::touchedAreas() const
{
    QList<Calc::Area> out;
    // One target may give several areas, and a range named by several statements appears once for
    // each.
    for (const TemplateStatement &st : statements)
        if (!st.target.isEmpty())
            out += Calc::parseAddress(st.target);
    return out;
}

void applyTemplate(const TemplateDescription &desc, Calc::Sheet &sheet)
{
    using namespace Calc;
    sheet.setName(desc.sheetName);
    // The page statements describe one page layout together.
    PageSetup page;
    // Without a page or margins statement the sheet's own page setup is left alone. With one,
    // whatever the statements do not mention keeps PageSetup's defaults.
    bool anyPage = false;
    for (const TemplateStatement &st : desc.statements) {
        const QStringList &a = st.args;
        if (st.verb == u"page") {
            anyPage = true;
            page.landscape = a[0] == u"landscape";
            // Sizes are upright even for landscape, which is carried by the flag alone. A4 has no
            // branch and sets no size.
            if (a[1] == u"A3")
                page.paperWidthMm = 297, page.paperHeightMm = 420;
            else if (a[1] == u"B4")
                page.paperWidthMm = 257, page.paperHeightMm = 364;
            else if (a[1] == u"B5")
                page.paperWidthMm = 182, page.paperHeightMm = 257;
            if (a.size() == 5)
                page.fitWide = a[3].toInt(), page.fitTall = a[4].toInt();
        } else if (st.verb == u"margins") {
            anyPage = true;
            // The order is left, right, top, bottom: "margins 10 12 15 20" gives a top margin of
            // 15 mm.
            page.leftMm = a[0].toInt(), page.rightMm = a[1].toInt(), page.topMm = a[2].toInt(), page.bottomMm = a[3].toInt();
        }
    }
    if (anyPage)
        sheet.setPageSetup(page);
    // The second pass follows the order of the text, so overlapping statements must be written
    // with the general one first.
    for (const TemplateStatement &st : desc.statements) {
        const QString &v = st.verb;
        const QStringList &a = st.args;
        if (v == u"page" || v == u"margins")
            continue;
        if (v == u"font") {
            Range all = sheet.cells();
            // This addresses all cells of the sheet, so a size statement for particular cells has
            // to come after it.
            all.font().setName(QStringList(a.mid(0, a.size() - 1)).join(u' '));
            all.font().setSize(a.last().toDouble());
            continue;
        }
        if (v == u"width") {
            sheet.columns(st.target).setColumnWidth(a[0].toDouble());
            continue;
        }
        if (v == u"height") {
            sheet.rows(st.target).setRowHeight(a[0].toDouble());
            continue;
        }
        Range r = sheet.range(st.target);
        if (v == u"text") {
            r.setValue(QVariant(a[0]));
        } else if (v == u"merge") {
            if (a.isEmpty()) {
                r.setMergeCells(true);
            } else {
                // Each row is merged by itself: B2:D4 becomes B2:D2, B3:D3 and B4:D4. Areas count
                // from 0 and sheet.range from 1, hence the + 1.
                for (const Area &area : r.areas())
                    for (int row = area.firstRow; row <= area.lastRow; ++row)
                        sheet.range(row + 1, area.firstColumn + 1, row + 1, area.lastColumn + 1).setMergeCells(true);
            }
        } else if (v == u"bold") {
            r.font().setBold(true);
        } else if (v == u"size") {
            r.font().setSize(a[0].toDouble());
        } else if (v == u"color") {
            r.font().setColorIndex(a[0].toInt());
        } else if (v == u"wrap") {
            r.setWrapText(true);
        } else if (v == u"fill") {
            r.interior().setColorIndex(a[0].toInt());
        } else if (v == u"align") {
            const QString h = a[0];
            r.setHorizontalAlignment(h == u"left" ? Xl::Left : h == u"center" ? Xl::Center : h == u"right" ? Xl::Right : Xl::General);
            // With one word the vertical alignment stays as it was.
            if (a.size() == 2)
                r.setVerticalAlignment(a[1] == u"top" ? Xl::Top : a[1] == u"middle" ? Xl::Center : Xl::Bottom);
        } else if (v == u"format") {
            r.setNumberFormatLocal(a[0]);
        } else if (v == u"box") {
            // Sets the outer edges alone; lines between the cells come from grid.
            for (int edge : {Xl::EdgeLeft, Xl::EdgeTop, Xl::EdgeBottom, Xl::EdgeRight}) {
                r.borders(edge).setLineStyle(Xl::Continuous);
                r.borders(edge).setWeight(weightOf(a[0]));
            }
        } else if (v == u"grid") {
            // Taken area by area because the inner lines depend on each area's shape. A5:A9 has no
            // inner vertical border to set and gets just the four horizontal lines between its
            // rows.
            for (const Area &area : r.areas()) {
                Range one = sheet.range(area.firstRow + 1, area.firstColumn + 1, area.lastRow + 1, area.lastColumn + 1);
                if (area.columns() > 1) {
                    one.borders(Xl::InsideVertical).setLineStyle(Xl::Continuous);
                    one.borders(Xl::InsideVertical).setWeight(weightOf(a[0]));
                }
                if (area.rows() > 1) {
                    one.borders(Xl::InsideHorizontal).setLineStyle(Xl::Continuous);
                    one.borders(Xl::InsideHorizontal).setWeight(weightOf(a[0]));
                }
            }
        } else if (v == u"edge") {
            // The last branch can stand for right because parsing admits no word beyond these
            // four.
            const int edge = a[0] == u"left" ? Xl::EdgeLeft : a[0] == u"top" ? Xl::EdgeTop : a[0] == u"bottom" ? Xl::EdgeBottom : Xl::EdgeRight;
            r.borders(edge).setLineStyle(Xl::Continuous);
            r.borders(edge).setWeight(weightOf(a[1]));
        }
    }
}
