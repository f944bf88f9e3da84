/*
 * Translates dotted symbol names, in the style of SF Symbols, into the ligature names of the
 * Material Icons font. Callers draw the returned word in the family that fontFamily gives, and the
 * font turns it into a glyph. All lookups go through one constant table that is built on first use
 * and shared from then on. A name that isn't in it gets the fallback glyph instead of an error, so
 * isKnown is the way to notice a missing entry.
 */
#include "design/Symbols.h"

#include <QHash>

namespace {

// Hands out a reference to the one table, so a lookup copies nothing. The table lives inside the
// function, which means it is built at the first call and can be used even while other globals are
// still being initialised. C++ guarantees that this happens once, also when several threads call
// at the same time.
const QHash<QString, QString> &table()
{
    // The left side is what callers pass, the right side must be spelled exactly as the font names
    // its ligature, or the word itself is drawn as letters. Keep each key once, since QHash keeps
    // only the last of two equal keys without a warning. Values may repeat: "function" and "sum"
    // both give "functions", so the table can't be read backwards. A filled and an outlined form
    // are separate keys, which may differ, as with "info.circle" and "info.circle.fill", or share
    // a glyph, as with "gearshape" and "gearshape.fill".
    static const QHash<QString, QString> symbols{
        {QStringLiteral("antenna.radiowaves.left.and.right"), QStringLiteral("podcasts")},
        {QStringLiteral("arrow.clockwise"), QStringLiteral("refresh")},
        {QStringLiteral("arrow.down.right"), QStringLiteral("south_east")},
        {QStringLiteral("arrow.right.circle"), QStringLiteral("arrow_circle_right")},
        {QStringLiteral("arrow.triangle.2.circlepath"), QStringLiteral("sync")},
        {QStringLiteral("arrow.up.arrow.down"), QStringLiteral("swap_vert")},
        {QStringLiteral("arrow.up.right"), QStringLiteral("north_east")},
        {QStringLiteral("arrow.up.right.square"), QStringLiteral("open_in_new")},
        {QStringLiteral("arrow.uturn.backward"), QStringLiteral("undo")},
        {QStringLiteral("arrow.uturn.backward.circle"), QStringLiteral("settings_backup_restore")},
        {QStringLiteral("atom"), QStringLiteral("science")},
        {QStringLiteral("bell.badge.fill"), QStringLiteral("notification_important")},
        {QStringLiteral("bell.fill"), QStringLiteral("notifications")},
        {QStringLiteral("bell.slash.fill"), QStringLiteral("notifications_off")},
        {QStringLiteral("book.closed.fill"), QStringLiteral("book")},
        {QStringLiteral("books.vertical"), QStringLiteral("library_books")},
        {QStringLiteral("books.vertical.fill"), QStringLiteral("library_books")},
        {QStringLiteral("briefcase.fill"), QStringLiteral("work")},
        {QStringLiteral("bubble.left.and.bubble.right.fill"), QStringLiteral("forum")},
        {QStringLiteral("bubble.left.fill"), QStringLiteral("chat_bubble")},
        {QStringLiteral("building.columns.fill"), QStringLiteral("account_balance")},
        {QStringLiteral("calendar"), QStringLiteral("calendar_today")},
        {QStringLiteral("calendar.badge.exclamationmark"), QStringLiteral("event_busy")},
        {QStringLiteral("character.book.closed.fill"), QStringLiteral("translate")},
        {QStringLiteral("chart.bar.fill"), QStringLiteral("bar_chart")},
        {QStringLiteral("chart.line.downtrend.xyaxis"), QStringLiteral("trending_down")},
        {QStringLiteral("chart.line.uptrend.xyaxis"), QStringLiteral("trending_up")},
        {QStringLiteral("chart.pie"), QStringLiteral("pie_chart")},
        {QStringLiteral("chart.xyaxis.line"), QStringLiteral("show_chart")},
        {QStringLiteral("checklist"), QStringLiteral("checklist")},
        {QStringLiteral("checkmark"), QStringLiteral("check")},
        {QStringLiteral("checkmark.circle.fill"), QStringLiteral("check_circle")},
        {QStringLiteral("checkmark.seal.fill"), QStringLiteral("verified")},
        {QStringLiteral("checkmark.shield.fill"), QStringLiteral("verified_user")},
        {QStringLiteral("chevron.down"), QStringLiteral("expand_more")},
        {QStringLiteral("chevron.left"), QStringLiteral("chevron_left")},
        {QStringLiteral("chevron.left.forwardslash.chevron.right"), QStringLiteral("code")},
        {QStringLiteral("chevron.right"), QStringLiteral("chevron_right")},
        {QStringLiteral("chevron.up"), QStringLiteral("expand_less")},
        {QStringLiteral("chevron.up.chevron.down"), QStringLiteral("unfold_more")},
        {QStringLiteral("circle"), QStringLiteral("radio_button_unchecked")},
        {QStringLiteral("clock"), QStringLiteral("schedule")},
        {QStringLiteral("clock.arrow.circlepath"), QStringLiteral("history")},
        {QStringLiteral("clock.fill"), QStringLiteral("watch_later")},
        {QStringLiteral("doc.badge.plus"), QStringLiteral("note_add")},
        {QStringLiteral("doc.on.doc"), QStringLiteral("content_copy")},
        {QStringLiteral("doc.richtext"), QStringLiteral("article")},
        {QStringLiteral("ellipsis.bubble.fill"), QStringLiteral("sms")},
        {QStringLiteral("exclamationmark.icloud.fill"), QStringLiteral("cloud_off")},
        {QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("warning")},
        {QStringLiteral("eye.slash"), QStringLiteral("visibility_off")},
        {QStringLiteral("eye.slash.fill"), QStringLiteral("visibility_off")},
        {QStringLiteral("figure.dance"), QStringLiteral("nightlife")},
        {QStringLiteral("figure.run"), QStringLiteral("directions_run")},
        {QStringLiteral("figure.walk"), QStringLiteral("directions_walk")},
        {QStringLiteral("flag.fill"), QStringLiteral("flag")},
        {QStringLiteral("flask.fill"), QStringLiteral("science")},
        {QStringLiteral("fork.knife"), QStringLiteral("restaurant")},
        {QStringLiteral("function"), QStringLiteral("functions")},
        {QStringLiteral("gearshape"), QStringLiteral("settings")},
        {QStringLiteral("gearshape.2.fill"), QStringLiteral("settings_suggest")},
        {QStringLiteral("gearshape.fill"), QStringLiteral("settings")},
        {QStringLiteral("globe.americas.fill"), QStringLiteral("public")},
        {QStringLiteral("graduationcap.fill"), QStringLiteral("school")},
        {QStringLiteral("hand.wave.fill"), QStringLiteral("waving_hand")},
        {QStringLiteral("heart.fill"), QStringLiteral("favorite")},
        {QStringLiteral("icloud.fill"), QStringLiteral("cloud")},
        {QStringLiteral("info.circle"), QStringLiteral("info_outline")},
        {QStringLiteral("info.circle.fill"), QStringLiteral("info")},
        {QStringLiteral("internaldrive.fill"), QStringLiteral("storage")},
        {QStringLiteral("key.fill"), QStringLiteral("vpn_key")},
        {QStringLiteral("ladybug.fill"), QStringLiteral("bug_report")},
        {QStringLiteral("leaf.fill"), QStringLiteral("eco")},
        {QStringLiteral("lightbulb.fill"), QStringLiteral("lightbulb")},
        {QStringLiteral("line.3.horizontal.decrease.circle"), QStringLiteral("filter_list")},
        {QStringLiteral("list.bullet"), QStringLiteral("format_list_bulleted")},
        {QStringLiteral("list.bullet.rectangle"), QStringLiteral("list_alt")},
        {QStringLiteral("list.bullet.rectangle.fill"), QStringLiteral("list_alt")},
        {QStringLiteral("lock.fill"), QStringLiteral("lock")},
        {QStringLiteral("lock.shield"), QStringLiteral("shield")},
        {QStringLiteral("lock.shield.fill"), QStringLiteral("security")},
        {QStringLiteral("magnifyingglass"), QStringLiteral("search")},
        {QStringLiteral("minus"), QStringLiteral("remove")},
        {QStringLiteral("medal.fill"), QStringLiteral("military_tech")},
        {QStringLiteral("moon.stars.fill"), QStringLiteral("bedtime")},
        {QStringLiteral("music.note"), QStringLiteral("music_note")},
        {QStringLiteral("number"), QStringLiteral("tag")},
        {QStringLiteral("paintpalette.fill"), QStringLiteral("palette")},
        {QStringLiteral("paperplane"), QStringLiteral("send")},
        {QStringLiteral("paperplane.fill"), QStringLiteral("send")},
        {QStringLiteral("pencil"), QStringLiteral("edit")},
        {QStringLiteral("pencil.circle.fill"), QStringLiteral("edit")},
        {QStringLiteral("person.2.fill"), QStringLiteral("people")},
        {QStringLiteral("person.crop.circle.fill"), QStringLiteral("account_circle")},
        {QStringLiteral("photo"), QStringLiteral("photo")},
        {QStringLiteral("play.circle.fill"), QStringLiteral("play_circle_filled")},
        {QStringLiteral("play.fill"), QStringLiteral("play_arrow")},
        {QStringLiteral("plus"), QStringLiteral("add")},
        {QStringLiteral("plus.circle.fill"), QStringLiteral("add_circle")},
        {QStringLiteral("return"), QStringLiteral("keyboard_return")},
        {QStringLiteral("rosette"), QStringLiteral("workspace_premium")},
        {QStringLiteral("shippingbox"), QStringLiteral("inventory_2")},
        {QStringLiteral("slider.horizontal.3"), QStringLiteral("tune")},
        {QStringLiteral("slider.horizontal.below.square.and.square.filled"), QStringLiteral("dashboard_customize")},
        {QStringLiteral("sparkles"), QStringLiteral("auto_awesome")},
        {QStringLiteral("square.and.pencil"), QStringLiteral("edit_note")},
        {QStringLiteral("square.grid.2x2.fill"), QStringLiteral("dashboard")},
        {QStringLiteral("star.fill"), QStringLiteral("star")},
        {QStringLiteral("sum"), QStringLiteral("functions")},
        {QStringLiteral("sun.max.fill"), QStringLiteral("wb_sunny")},
        {QStringLiteral("sunrise.fill"), QStringLiteral("wb_twilight")},
        {QStringLiteral("target"), QStringLiteral("track_changes")},
        {QStringLiteral("text.alignleft"), QStringLiteral("format_align_left")},
        {QStringLiteral("text.book.closed.fill"), QStringLiteral("menu_book")},
        {QStringLiteral("text.bubble"), QStringLiteral("chat")},
        {QStringLiteral("textformat"), QStringLiteral("text_format")},
        {QStringLiteral("theatermasks.fill"), QStringLiteral("theater_comedy")},
        {QStringLiteral("touchid"), QStringLiteral("key")},
        {QStringLiteral("trash"), QStringLiteral("delete")},
        {QStringLiteral("trash.slash"), QStringLiteral("delete_forever")},
        {QStringLiteral("tray"), QStringLiteral("inbox")},
        {QStringLiteral("triangle"), QStringLiteral("change_history")},
        {QStringLiteral("tv.fill"), QStringLiteral("tv")},
        {QStringLiteral("xmark"), QStringLiteral("close")},
        {QStringLiteral("xmark.circle"), QStringLiteral("cancel")},
    };
    return symbols;
}

} // namespace

QString Symbols::fontFamily()
{
    // Has to match the family name the font is registered under. With another font the ligatures
    // would not form and the plain words would show, so a change of font also means checking the
    // right side of the table.
    return QStringLiteral("Material Icons");
}

// Matches the whole name, case included, and doesn't try related forms: "heart.fill" gives
// "favorite", but "heart" has no entry and gives "book". Pass only dotted names, not a result of
// this method: "search" is a ligature and not a key, so it would come back as "book".
QString Symbols::ligatureFor(const QString &name)
{
    return table().value(name, fallback());
}

// Tells a real entry from the fallback, which the result of ligatureFor can't do:
// "book.closed.fill" is listed and gives "book", the same word an unlisted name gets.
bool Symbols::isKnown(const QString &name)
{
    return table().contains(name);
}

// This is a ligature and not a key of the table, so ligatureFor can return it without a second
// lookup, while isKnown says false for it.
QString Symbols::fallback()
{
    // The catch-all subject of a course is a closed book, so an unknown course
    // symbol still reads as a course.
    return QStringLiteral("book");
}

// Lists the names that callers may pass, not the ligatures, so isKnown holds for each of them.
QStringList Symbols::names()
{
    // The keys come as a new list, so sorting it leaves the shared table as it is.
    QStringList list = table().keys();
    // QHash has no fixed order, and it can differ from one run to the next, so sorting is what
    // makes the result repeatable. Strings compare by character code, where a dot comes before
    // letters: "book.closed.fill" stands before "books.vertical", and that before
    // "books.vertical.fill".
    list.sort();
    return list;
}
