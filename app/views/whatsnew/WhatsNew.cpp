/*
 * Tells whether the current release's news was already seen and supplies the rows that present it.
 * The mark is a version string in the settings: markSeen() stores the current one and hasSeen()
 * compares against it, so both depend on currentVersion(). The rows are fixed text and play no
 * part in that check.
 */
#include "views/whatsnew/WhatsNew.h"

namespace WhatsNew {

QString currentVersion()
{
    // Changing this text makes hasSeen() false again for settings that hold the previous one;
    // editing items() alone does not.
    return QStringLiteral("2.1");
}

bool hasSeen(const Settings &settings)
{
    // Compares for exact equality, not version order: a stored "2.0", "2.1.0" or "2.2" counts as
    // not seen.
    return settings.whatsNewSeen() == currentVersion();
}

void markSeen(Settings &settings)
{
    settings.setWhatsNewSeen(currentVersion());
}

const QList<Item> &items()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid between calls.
    static const QList<Item> rows = {
        {QStringLiteral("checklist"), ViewTint::Orange, QStringLiteral("Homework list"),
         QStringLiteral("Write down homework for any class. Brevant turns your note into clear bullet points, and you "
                        "check them off when you're done.")},
        {QStringLiteral("calendar"), ViewTint::Red, QStringLiteral("Calendar"),
         QStringLiteral("Every test, assignment and homework on a month view.")},
        {QStringLiteral("chart.xyaxis.line"), ViewTint::Blue, QStringLiteral("Trends and goals"),
         QStringLiteral("See how each grade changed over time, and set a goal for any class.")},
        {QStringLiteral("slider.horizontal.below.square.and.square.filled"), ViewTint::Purple,
         QStringLiteral("Make it yours"),
         QStringLiteral("Show, hide and reorder the sections on Today, the Dashboard and course pages.")},
        {QStringLiteral("paintpalette.fill"), ViewTint::Pink, QStringLiteral("Your colors"),
         QStringLiteral("Pick an accent and background in Settings, type any hex code, or choose a two-tone theme.")},
        {QStringLiteral("magnifyingglass"), ViewTint::Teal, QStringLiteral("Quick search"),
         QStringLiteral("Press Ctrl+K to jump to any class, assignment, homework or page.")},
        {QStringLiteral("doc.richtext"), ViewTint::Indigo, QStringLiteral("Report for parents"),
         QStringLiteral("A clean one-page grade summary to print or save as a PDF (Ctrl+Shift+P).")},
        {QStringLiteral("play.fill"), ViewTint::Green, QStringLiteral("Try it with sample data"),
         QStringLiteral("Show Brevant to a friend with a made-up student.")},
        {QStringLiteral("sparkles"), ViewTint::Gray, QStringLiteral("Ask Brevant is grades-only"),
         QStringLiteral("It now sticks to your grades and schedule. Homework Help and Answer Mode are gone; old "
                        "homework chats stay readable.")},
    };
    return rows;
}

} // namespace WhatsNew
