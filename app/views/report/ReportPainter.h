#pragma once

#include "ReportContent.h"

class QPainter;

// Draws the parent report on one US-letter page, 612 × 792 points, always on
// white paper. The painter's coordinates are taken as points of that page.
// Content taller than the page is never carried on: it is drawn smaller, down
// to minimumScale, to fit above the footer, and clipped there beyond that.
namespace ReportPainter {

inline constexpr double pageWidth = 612;
inline constexpr double pageHeight = 792;

// The font the report is set in: its PDF text layer keeps dashes and bullets.
QString fontFamily();

inline constexpr double minimumScale = 0.5;

// Returns the scale everything above the footer was drawn at: 1 as designed.
double paint(QPainter &painter, const ReportContent &content);

} // namespace ReportPainter
