#include "ReportPainter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

#include <limits>

namespace ReportPainter {

namespace {

constexpr double margin = 40;
constexpr double gap = 14;
const QColor black(0, 0, 0);
const QColor gray(142, 142, 147);
const QColor orange(255, 149, 0);

class Pen
{
public:
    explicit Pen(QPainter &painter)
        : m_painter(painter)
        , m_dpi(painter.device() ? painter.device()->logicalDpiY() : 72)
    {
    }

    // While measuring, text() only answers how tall its text would be and
    // nothing reaches the page.
    void setMeasuring(bool measuring) { m_measuring = measuring; }

    // Nothing is drawn that would reach below `bottom`: past the smallest scale
    // the page ends in whole lines, never in the top half of one. Once a line
    // does not fit, nothing after it is drawn either, so a short line never
    // shows up below a long one that was left out.
    void setBottom(double bottom) { m_bottom = bottom; }
    bool fits(double y, double height)
    {
        if (y + height > m_bottom + 0.01)
            m_full = true;
        return !m_full;
    }

    // A font whose size is `size` units of the page, whatever the device's dpi.
    QFont font(double size, QFont::Weight weight = QFont::Normal) const
    {
        QFont font(fontFamily());
        font.setPointSizeF(size * 72.0 / m_dpi);
        font.setWeight(weight);
        // Shaped text joins "fi" and "fl" into ligature glyphs, and the PDF's
        // text layer then holds U+FB01 where the reader searches for "fi".
        font.setStyleStrategy(QFont::PreferNoShaping);
        return font;
    }

    // Draws `text` wrapped in `width` from the top `y`; returns its height.
    double text(const QString &text, double x, double y, double width, const QFont &font, const QColor &color,
                int flags = Qt::AlignLeft)
    {
        m_painter.setFont(font);
        const QRectF box(x, y, width, 10000);
        // Breaks between words, and inside a word only where one is wider than
        // the box: a portal title may be one long word.
        QTextOption option{Qt::Alignment(flags)};
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        const double height = m_painter.boundingRect(box, text, option).height();
        if (m_measuring || !fits(y, height))
            return height;
        m_painter.setPen(color);
        m_painter.drawText(box, text, option);
        return height;
    }

    // One line, elided to `width`.
    void line(const QString &text, const QRectF &cell, const QFont &font, const QColor &color, int align)
    {
        if (m_measuring || !fits(cell.y(), cell.height()))
            return;
        m_painter.setFont(font);
        m_painter.setPen(color);
        const QString shown = QFontMetricsF(font, m_painter.device()).elidedText(text, Qt::ElideRight, cell.width());
        m_painter.drawText(cell, align | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }

    void fill(const QPainterPath &path, const QColor &color)
    {
        const QRectF bounds = path.boundingRect();
        if (!m_measuring && fits(bounds.y(), bounds.height()))
            m_painter.fillPath(path, color);
    }
    void fill(const QRectF &rect, const QColor &color)
    {
        if (!m_measuring && fits(rect.y(), rect.height()))
            m_painter.fillRect(rect, color);
    }

    double lineHeight(const QFont &font) const { return QFontMetricsF(font, m_painter.device()).height(); }
    double ascent(const QFont &font) const { return QFontMetricsF(font, m_painter.device()).ascent(); }

    QPainter &painter() { return m_painter; }

private:
    QPainter &m_painter;
    int m_dpi;
    bool m_measuring = false;
    double m_bottom = std::numeric_limits<double>::infinity();
    bool m_full = false;
};

// Lays out everything between the page's top margin and the footer from
// (0, 0), `width` wide; draws it unless the pen is measuring. Returns the
// height it takes.
double body(Pen &pen, const ReportContent &c, double width)
{
    QPainter &painter = pen.painter();
    double y = 0;

    // Header: both sides share the first baseline.
    const QFont titleFont = pen.font(22, QFont::Bold);
    const QFont brandFont = pen.font(12, QFont::DemiBold);
    const double baseline = y + pen.ascent(titleFont);
    const double brandTop = baseline - pen.ascent(brandFont);
    pen.text(c.title, 0, y, width, titleFont, black);
    double left = y + pen.lineHeight(titleFont) + 2;
    left += pen.text(c.subtitle, 0, left, width * 0.7, pen.font(11), gray);
    pen.text(c.brand, 0, brandTop, width, brandFont, black, Qt::AlignRight);
    double right = brandTop + pen.lineHeight(brandFont) + 2;
    right += pen.text(c.date, 0, right, width, pen.font(10), gray, Qt::AlignRight);
    y = std::max(left, right) + gap;

    if (!c.sampleNote.isEmpty())
        y += pen.text(c.sampleNote, 0, y, width, pen.font(10, QFont::DemiBold), orange) + gap;

    // Headline figures: four equal boxes.
    const QFont labelFont = pen.font(8, QFont::DemiBold);
    const QFont valueFont = pen.font(17, QFont::Bold);
    const double boxWidth = (width - 3 * 10) / 4;
    const double boxHeight = 10 + pen.lineHeight(labelFont) + 2 + pen.lineHeight(valueFont) + 10;
    for (int i = 0; i < c.stats.size(); ++i) {
        const double x = i * (boxWidth + 10);
        QPainterPath box;
        box.addRoundedRect(QRectF(x, y, boxWidth, boxHeight), 8, 8);
        pen.fill(box, QColor(0, 0, 0, qRound(255 * 0.04)));
        pen.line(c.stats[i].label, QRectF(x + 10, y + 10, boxWidth - 20, pen.lineHeight(labelFont)), labelFont, gray,
                 Qt::AlignLeft);
        pen.line(c.stats[i].value,
                 QRectF(x + 10, y + 10 + pen.lineHeight(labelFont) + 2, boxWidth - 20, pen.lineHeight(valueFont)),
                 valueFont, black, Qt::AlignLeft);
    }
    y += boxHeight + gap;

    const QFont sectionFont = pen.font(12, QFont::Bold);
    const QFont bodyFont = pen.font(10);
    auto section = [&](const QString &title) {
        y += 4;
        // A heading is drawn only with room for its first line under it.
        pen.fits(y, pen.lineHeight(sectionFont) + gap + pen.lineHeight(bodyFont));
        y += pen.text(title, 0, y, width, sectionFont, black) + gap;
    };
    const double markWidth = QFontMetricsF(bodyFont, painter.device()).horizontalAdvance(QStringLiteral("\u2022"));
    auto bullet = [&](const QString &text) {
        const double height = pen.text(text, markWidth + 6, y, width - markWidth - 6, bodyFont, black);
        // The mark goes with its whole paragraph or not at all.
        if (pen.fits(y, height))
            pen.text(QStringLiteral("\u2022"), 0, y, markWidth + 1, bodyFont, black);
        y += height + gap;
    };
    auto note = [&](const QString &text) { y += pen.text(text, 0, y, width, bodyFont, gray) + gap; };

    section(QStringLiteral("Courses"));
    // The table's rows follow each other with no gap between them.
    const double widths[] = {width - (120 + 60 + 40 + 36) - 4 * 8, 120, 60, 40, 36};
    const int aligns[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignHCenter};
    const QFont headerFont = pen.font(10, QFont::DemiBold);
    auto row = [&](const QStringList &cells, bool header) {
        const QFont &font = header ? headerFont : bodyFont;
        const double height = 4 + pen.lineHeight(font) + 4;
        double x = 0;
        for (int i = 0; i < 5; ++i) {
            pen.line(cells.value(i), QRectF(x, y + 4, widths[i], pen.lineHeight(font)), font, header ? gray : black,
                     aligns[i]);
            x += widths[i] + 8;
        }
        pen.fill(QRectF(0, y + height - 0.5, width, 0.5), QColor(0, 0, 0, qRound(255 * 0.08)));
        y += height;
    };
    row(c.tableHeader, true);
    for (const QStringList &cells : c.tableRows)
        row(cells, false);
    y += gap;

    section(QStringLiteral("Marked missing"));
    if (c.missing.isEmpty())
        note(c.missingEmpty);
    for (const QString &line : c.missing)
        bullet(line);

    section(QStringLiteral("Tests and projects in the next two weeks"));
    if (c.upcoming.isEmpty())
        note(c.upcomingEmpty);
    for (const QString &line : c.upcoming)
        bullet(line);

    if (!c.homework.isEmpty()) {
        section(QStringLiteral("Homework written down"));
        for (const QString &line : c.homework)
            bullet(line);
    }
    // The last child's gap is spacing before the footer, not part of the content.
    return y - gap;
}

// The footer's top edge on the page.
double footerTop(QPainter &painter, const Pen &pen, const ReportContent &c)
{
    painter.setFont(pen.font(8.5));
    const QRectF footer =
        painter.boundingRect(QRectF(margin, 0, pageWidth - 2 * margin, 10000), Qt::TextWordWrap, c.footer);
    return pageHeight - margin - footer.height();
}

// The largest scale at which the body fits between the top margin and the
// footer: 1 when it fits as designed, never below minimumScale.
double fitScale(Pen &pen, const ReportContent &c, double available)
{
    const double width = pageWidth - 2 * margin;
    pen.setMeasuring(true);
    // Laid out wider at a smaller scale, text wraps onto fewer lines, so the
    // scale is found by halving the range between one that fits and one that does not.
    auto fits = [&](double scale) { return body(pen, c, width / scale) * scale <= available + 0.01; };
    double scale = 1;
    if (!fits(scale)) {
        double tooLarge = 1;
        scale = minimumScale;
        if (fits(scale)) {
            for (int pass = 0; pass < 8; ++pass) {
                const double middle = (scale + tooLarge) / 2;
                (fits(middle) ? scale : tooLarge) = middle;
            }
        }
    }
    pen.setMeasuring(false);
    return scale;
}

} // namespace

QString fontFamily()
{
    static const QString family = QFontDatabase::families().contains(QStringLiteral("DejaVu Sans"))
        ? QStringLiteral("DejaVu Sans")
        : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return family;
}

double paint(QPainter &painter, const ReportContent &c)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(0, 0, pageWidth, pageHeight), Qt::white);
    Pen pen(painter);
    const double width = pageWidth - 2 * margin;

    // The footer sits at the bottom of the page at its own size.
    const double top = footerTop(painter, pen, c);
    pen.text(c.footer, margin, top, width, pen.font(8.5), gray);

    // A long report (many courses, long notes) is drawn smaller rather than
    // losing its last sections; past the smallest readable size the rest is
    // clipped above the footer.
    const double scale = fitScale(pen, c, top - gap - margin);
    painter.setClipRect(QRectF(0, 0, pageWidth, top - gap));
    painter.translate(margin, margin);
    painter.scale(scale, scale);
    pen.setBottom((top - gap - margin) / scale);
    body(pen, c, width / scale);
    painter.restore();
    return scale;
}

} // namespace ReportPainter
