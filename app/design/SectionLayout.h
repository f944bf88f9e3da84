#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The customisable sections of the Today page, the Dashboard and the course
// pages: each page's catalogue, and the pure operations on the two settings
// strings that record which sections are hidden and in what order they stand.
// Operations take the current strings and return new ones; nobody here touches
// the settings. Keys and ids compare exactly, nothing is trimmed, and entries
// that match no page or section are ignored (but carried over when rewriting).
namespace SectionLayout {

enum class Page { today, dashboard, course };

QList<Page> allPages();
QString toString(Page page);
std::optional<Page> pageFromString(const QString &text);

struct Section {
    QString id;
    QString title;
    QString symbol;
    // A half-width card may share a row with a neighbouring half-width card.
    bool half = false;

    bool operator==(const Section &) const = default;
};

// The page's catalogue; its order is the page's default order.
QList<Section> sections(Page page);

// The hidden-section keys ("dashboard.recap") of a hidden-sections string.
QSet<QString> hidden(const QString &raw);

// Page raw value to its list of ids, from a section-order string
// ("dashboard:greeting,numbers;today:now"); a later entry for a page wins.
QMap<QString, QStringList> orders(const QString &raw);

// The section-order string of `orders`, entries in ascending page order.
QString encode(const QMap<QString, QStringList> &orders);

// Every catalogue section of the page in the student's order. A section the
// saved order lacks goes right after its nearest catalogue predecessor that the
// order holds (else to the front), so newly added sections land near their kin.
QList<Section> arrangement(Page page, const QString &orderRaw);

// The order string after moving `id` by `delta` places among all sections of
// the page; `orderRaw` unchanged, character for character, when the id is
// unknown or the move would leave the list.
QString moved(Page page, const QString &id, int delta, const QString &orderRaw);

// The hidden string after flipping the section between shown and hidden,
// keys sorted and without empty entries.
QString toggled(Page page, const QString &id, const QString &hiddenRaw);

struct Reset {
    QString hidden;
    QString order;

    bool operator==(const Reset &) const = default;
};

// Both strings with every choice of `page` removed; other pages keep theirs.
Reset reset(Page page, const QString &hiddenRaw, const QString &orderRaw);

// The visible sections in order, grouped greedily from the top into rows of
// one section, or two when two half-width sections meet.
QList<QList<Section>> rows(Page page, const QString &hiddenRaw, const QString &orderRaw);

// The key of a section in the hidden-sections string: "page.id".
QString key(Page page, const QString &id);

} // namespace SectionLayout
