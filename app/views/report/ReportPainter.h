#pragma once

#include "ReportContent.h"

class QPainter;

// Draws the parent report on one US-letter page, 612 × 792 points, always on
// white paper. The painter's coordinates are taken as points of that page;
// content taller than the page is clipped above the footer, never carried on.
namespace ReportPainter {

inline constexpr double pageWidth = 612;
inline constexpr double pageHeight = 792;

// The font the report is set in: its PDF text layer keeps dashes and bullets.
QString fontFamily();

void paint(QPainter &painter, const ReportContent &content);

} // namespace ReportPainter
