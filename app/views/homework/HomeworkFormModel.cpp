#include "HomeworkFormModel.h"

#include "data/GenesisParser.h"
#include "util/DayText.h"
#include "views/Rebind.h"

#include <QTextBoundaryFinder>

namespace {

QDateTime startOfDay(const QDateTime &moment)
{
    return moment.toLocalTime().date().startOfDay();
}

QString dateText(const QDateTime &day)
{
    return DayText::field(day.toLocalTime().date());
}

// A bad date as the message quotes it: a date takes ten characters, so the
// start of a long paste is enough to recognise it, and the whole of it would
// fill the form with one message. Cut between characters, never inside one.
QString quoted(const QString &typed)
{
    constexpr int shown = 24;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, typed);
    for (int count = 0; count < shown; ++count) {
        if (characters.toNextBoundary() == -1)
            return typed;
    }
    const qsizetype cut = characters.position();
    return cut >= typed.size() ? typed : typed.left(cut) + QChar(0x2026);
}

} // namespace

HomeworkFormModel::HomeworkFormModel(QObject *parent)
    : ViewModel(parent)
{
}

void HomeworkFormModel::setNotices(AssistantNotices *notices)
{
    if (rebind(this, m_notices, notices, [this](AssistantNotices *object) {
            connect(object, &AssistantNotices::keyChanged, this, &HomeworkFormModel::readKey);
        }))
        Q_EMIT noticesChanged();
}

void HomeworkFormModel::setSaver(HomeworkSaver *saver)
{
    if (m_saver == saver)
        return;
    QObject::disconnect(m_busyConnection);
    m_saver = saver;
    if (saver) {
        m_busyConnection = connect(saver, &HomeworkSaver::busyChanged, this, [this] {
            // The saver outlives the page: its save is this form's request under way.
            setLoading(m_saver->busy());
            Q_EMIT canSaveChanged();
            Q_EMIT buttonTextChanged();
            // A focus request waits for the running save to end.
            if (m_setUp && !loading())
                openFocused();
        });
    }
    Q_EMIT saverChanged();
    setLoading(m_saver && m_saver->busy());
    Q_EMIT canSaveChanged();
    Q_EMIT buttonTextChanged();
}

void HomeworkFormModel::refresh()
{
    // A new note is given today and due today, as the store's clock has it.
    if (store() && !m_given.isValid()) {
        m_given = startOfDay(now());
        m_due = m_given;
        Q_EMIT formChanged();
    }
    QStringList names;
    if (store()) {
        for (const Course &course : store()->data().courses)
            names.append(course.name);
    }
    if (names != m_courseNames) {
        m_courseNames = names;
        Q_EMIT coursesChanged();
        Q_EMIT formChanged();
    }
    QObject::disconnect(m_demoConnection);
    QObject::disconnect(m_unsavedConnection);
    if (store()) {
        m_demoConnection = connect(store(), &BrevantStore::isDemoChanged, this, &HomeworkFormModel::hintChanged);
        m_unsavedConnection = connect(&store()->homeworkStore(), &HomeworkStore::unsavedChanged, this,
                                      &HomeworkFormModel::showUnsaved);
    }
    showUnsaved();
    QObject::disconnect(m_focusConnection);
    if (navigator()) {
        m_focusConnection = connect(navigator(), &Navigator::homeworkFocusChanged, this, [this] {
            if (m_setUp)
                openFocused();
        });
    }
    // Classes that come while the page shows (the first sync after signing
    // in) give the form its class, as opening the page after them would: a
    // note is never added under no class.
    if (m_setUp && m_course.isEmpty() && !m_courseNames.isEmpty())
        setUp();
}

QString HomeworkFormModel::givenText() const
{
    return dateText(m_given);
}

QString HomeworkFormModel::dueText() const
{
    return dateText(m_due);
}

void HomeworkFormModel::setHasDue(bool hasDue)
{
    if (m_hasDue == hasDue)
        return;
    m_hasDue = hasDue;
    Q_EMIT formChanged();
}

void HomeworkFormModel::setText(const QString &text)
{
    const bool could = canSave();
    if (!assign(m_text, text, &HomeworkFormModel::textChanged))
        return;
    if (could != canSave())
        Q_EMIT canSaveChanged();
}

bool HomeworkFormModel::canSave() const
{
    return !loading() && !m_text.trimmed().isEmpty();
}

QString HomeworkFormModel::title() const
{
    return m_editing ? QStringLiteral("Edit homework") : QStringLiteral("Add homework");
}

QString HomeworkFormModel::symbol() const
{
    return m_editing ? QStringLiteral("pencil.circle.fill") : QStringLiteral("plus.circle.fill");
}

QString HomeworkFormModel::buttonText() const
{
    if (loading())
        return QStringLiteral("Organizing…");
    return m_editing ? QStringLiteral("Save Changes") : QStringLiteral("Add to List");
}

QString HomeworkFormModel::hint() const
{
    if (m_hasKey && store() && !store()->isDemo())
        return QStringLiteral("Ask Brevant turns your note into clear bullet points. It never does the homework.");
    return QStringLiteral(
        "Brevant splits your note into bullet points. Add a Gemini key in Ask Brevant to have it tidied up even better.");
}

HomeworkSaver::Form HomeworkFormModel::form() const
{
    return {m_course, m_given, m_hasDue, m_due, m_editing};
}

void HomeworkFormModel::setCourse(const QString &course)
{
    if (m_course == course)
        return;
    m_course = course;
    Q_EMIT formChanged();
}

void HomeworkFormModel::readKey()
{
    if (!m_saver)
        return;
    // The key the save itself would use.
    m_hasKey = m_saver->gemini().hasKey();
    Q_EMIT hintChanged();
}

void HomeworkFormModel::setUp()
{
    readKey();
    m_setUp = true;
    if (std::optional<HomeworkSaver::Held> held = m_saver ? m_saver->takeHeld() : std::nullopt) {
        fill(held->form, held->text);
        openFocused();
        return;
    }
    if (!m_course.isEmpty() || !store() || store()->data().courses.isEmpty()) {
        openFocused();
        return;
    }
    const QDateTime now = this->now();
    std::optional<QString> blockClass;
    if (const auto day = store()->scheduleBrowser().schedule(now)) {
        for (auto block = day->blocks.crbegin(); block != day->blocks.crend(); ++block) {
            if (block->start <= now) {
                blockClass = block->course;
                break;
            }
        }
    }
    const QList<Course> &courses = store()->data().courses;
    QString picked = courses.first().name;
    if (blockClass) {
        for (const Course &course : courses) {
            if (GenesisParser::sameCourse(course.name, *blockClass)) {
                picked = course.name;
                break;
            }
        }
    }
    setCourse(picked);
    fillDates(m_course);
    openFocused();
}

void HomeworkFormModel::holdForLock()
{
    // An untouched form is made afresh from the day anyway.
    if (!m_saver || !m_setUp || (m_text.isEmpty() && !m_editing))
        return;
    m_saver->hold({form(), m_text});
}

void HomeworkFormModel::pickCourse(const QString &course)
{
    if (m_course == course)
        return;
    setCourse(course);
    // While a note is open, its dates stay.
    if (!m_editing)
        fillDates(course);
}

void HomeworkFormModel::stepGiven(int days)
{
    clearError();
    m_given = startOfDay(m_given).addDays(days);
    Q_EMIT formChanged();
}

void HomeworkFormModel::stepDue(int days)
{
    if (!m_hasDue)
        return;
    clearError();
    m_due = startOfDay(m_due).addDays(days);
    Q_EMIT formChanged();
}

bool HomeworkFormModel::enterGiven(const QString &text)
{
    return enterDate(m_given, text);
}

bool HomeworkFormModel::enterDue(const QString &text)
{
    return m_hasDue && enterDate(m_due, text);
}

bool HomeworkFormModel::enterDate(QDateTime &day, const QString &text)
{
    const std::optional<QDate> read = DayText::readField(text, day.toLocalTime().date());
    if (read) {
        day = read->startOfDay();
        clearError();
    } else {
        const QString example = DayText::field(now().toLocalTime().date());
        const QString typed = text.trimmed();
        setErrorMessage(typed.isEmpty()
                            ? QStringLiteral("Type a date as month/day/year, like %1.").arg(example)
                            : QStringLiteral("\u201C%1\u201D is not a date. Type it as month/day/year, like %2.")
                                  .arg(quoted(typed), example));
    }
    // Also after a bad text: the field shows the day it holds again.
    Q_EMIT formChanged();
    return read.has_value();
}

void HomeworkFormModel::fillDates(const QString &course)
{
    if (!store())
        return;
    // Both days are proposed anew: a day typed before that was no date is no
    // longer in either field, and a message about it would outlive the save.
    // The notes' unsaved state stays said.
    if (errorMessage() != HomeworkStore::unsavedMessage)
        setErrorMessage(QString());
    const QDateTime now = this->now();
    // The synced days and, outside the demo, the cached and browsed ones.
    const QList<DaySchedule> days =
        store()->isDemo() ? store()->data().schedule : store()->scheduleBrowser().knownScheduleDays();
    m_given = Homework::lastClassDate(course, days, now);
    if (const auto next = Homework::nextClassDate(course, days, m_given)) {
        m_due = *next;
        m_hasDue = true;
    } else {
        const QDateTime after = startOfDay(m_given).addDays(1);
        m_due = after.isValid() ? after : m_given;
    }
    Q_EMIT formChanged();
}

void HomeworkFormModel::startEdit(const QUuid &id)
{
    if (!store() || loading())
        return;
    for (const HomeworkEntry &entry : store()->homeworkStore().entries()) {
        if (entry.id == id) {
            startEdit(entry);
            return;
        }
    }
}

void HomeworkFormModel::startEdit(const HomeworkEntry &entry)
{
    fill({entry.course, entry.date, entry.due.has_value(), entry.due.value_or(entry.date), entry.id}, entry.raw);
}

void HomeworkFormModel::fill(const HomeworkSaver::Form &form, const QString &text)
{
    clearError();
    m_editing = form.editing;
    m_course = form.course;
    m_given = form.given;
    m_hasDue = form.hasDue;
    m_due = form.due;
    Q_EMIT formChanged();
    Q_EMIT buttonTextChanged();
    setText(text);
    Q_EMIT focusNote();
}

void HomeworkFormModel::cancelEdit()
{
    clearError();
    m_editing.reset();
    Q_EMIT formChanged();
    Q_EMIT buttonTextChanged();
    setText(QString());
    fillDates(m_course);
}

void HomeworkFormModel::noteDeleted(const QUuid &id)
{
    if (m_editing == id)
        cancelEdit();
}

void HomeworkFormModel::openFocused()
{
    // Opening a note while a save runs would let that save write over it; a page
    // on its way out (another screen is shown) leaves the request to the next one.
    if (!store() || !navigator() || loading() || navigator()->screen() != Navigator::Screen::Homework)
        return;
    const std::optional<QUuid> focus = navigator()->homeworkFocus();
    if (!focus)
        return;
    for (const HomeworkEntry &entry : store()->homeworkStore().entries()) {
        if (entry.id == *focus) {
            const HomeworkEntry found = entry;
            navigator()->setHomeworkFocus(std::nullopt);
            Q_EMIT focusOpened(found.done);
            startEdit(found);
            return;
        }
    }
}

void HomeworkFormModel::save()
{
    if (!m_saver || !canSave())
        return;
    QPointer<HomeworkFormModel> self(this);
    const QString note = m_text;
    const HomeworkSaver::Form pressed = form();
    setNotice(QString());
    m_saver->save(
        note, pressed,
        [self]() -> std::optional<HomeworkSaver::Form> {
            if (!self)
                return std::nullopt;
            return self->form();
        },
        [self](const std::optional<QString> &notice) {
            if (self)
                self->finishSave(notice);
        });
}

void HomeworkFormModel::showUnsaved()
{
    const bool unsaved = store() && store()->homeworkStore().unsaved();
    if (unsaved) {
        // "Added" would claim a note that is not on disk.
        setNotice(QString());
        setErrorMessage(HomeworkStore::unsavedMessage);
    } else if (errorMessage() == HomeworkStore::unsavedMessage) {
        setErrorMessage(QString());
    }
}

void HomeworkFormModel::clearError()
{
    setErrorMessage(QString());
    // A date fixed does not make the notes saved.
    showUnsaved();
}

void HomeworkFormModel::finishSave(const std::optional<QString> &notice)
{
    setNotice(notice.value_or(QString()));
    m_editing.reset();
    Q_EMIT formChanged();
    Q_EMIT buttonTextChanged();
    setText(QString());
    fillDates(m_course);
}
