#include "views/whatsnew/WhatsNew.h"

namespace WhatsNew {

QString currentVersion()
{
    return QStringLiteral("2.1");
}

bool hasSeen(const Settings &settings)
{
    return settings.whatsNewSeen() == currentVersion();
}

void markSeen(Settings &settings)
{
    settings.setWhatsNewSeen(currentVersion());
}

const QList<Item> &items()
{
    static const QList<Item> rows = {
        {QStringLiteral("checklist"), QStringLiteral("orange"), QStringLiteral("Homework list"),
         QStringLiteral("Write down homework for any class. Brevant turns your note into clear bullet points, and you "
                        "check them off when you're done.")},
        {QStringLiteral("calendar"), QStringLiteral("red"), QStringLiteral("Calendar"),
         QStringLiteral("Every test, assignment and homework on a month view.")},
        {QStringLiteral("chart.xyaxis.line"), QStringLiteral("blue"), QStringLiteral("Trends and goals"),
         QStringLiteral("See how each grade changed over time, and set a goal for any class.")},
        {QStringLiteral("slider.horizontal.below.square.and.square.filled"), QStringLiteral("purple"),
         QStringLiteral("Make it yours"),
         QStringLiteral("Show, hide and reorder the sections on Today, the Dashboard and course pages.")},
        {QStringLiteral("paintpalette.fill"), QStringLiteral("pink"), QStringLiteral("Your colors"),
         QStringLiteral("Pick an accent and background in Settings, type any hex code, or choose a two-tone theme.")},
        {QStringLiteral("magnifyingglass"), QStringLiteral("teal"), QStringLiteral("Quick search"),
         QStringLiteral("Press Ctrl+K to jump to any class, assignment, homework or page.")},
        {QStringLiteral("doc.richtext"), QStringLiteral("indigo"), QStringLiteral("Report for parents"),
         QStringLiteral("A clean one-page grade summary to print or save as a PDF (Ctrl+Shift+P).")},
        {QStringLiteral("play.fill"), QStringLiteral("green"), QStringLiteral("Try it with sample data"),
         QStringLiteral("Show Brevant to a friend with a made-up student.")},
        {QStringLiteral("sparkles"), QStringLiteral("gray"), QStringLiteral("Ask Brevant is grades-only"),
         QStringLiteral("It now sticks to your grades and schedule. Homework Help and Answer Mode are gone; old "
                        "homework chats stay readable.")},
    };
    return rows;
}

} // namespace WhatsNew
