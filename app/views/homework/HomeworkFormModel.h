#pragma once

#include "HomeworkSaver.h"
#include "services/AssistantNotices.h"
#include "views/ViewModel.h"

#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <QUuid>

#include <optional>

// The Homework page's entry form: the class, the given and due days, the
// note, and whether it adds a new note or edits one. Opens on the class under
// way (or the one that met last), proposes the dates from the bell schedule,
// opens notes other pages ask for, and hands the note to the app's one
// HomeworkSaver. Lives as long as the page.
class HomeworkFormModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(HomeworkSaver *saver READ saver WRITE setSaver NOTIFY saverChanged)
    // The settings window's notices: a key saved or removed there changes the hint.
    Q_PROPERTY(AssistantNotices *notices READ notices WRITE setNotices NOTIFY noticesChanged)
    Q_PROPERTY(bool hasCourses READ hasCourses NOTIFY coursesChanged)
    Q_PROPERTY(QStringList courseNames READ courseNames NOTIFY coursesChanged)
    // Index of `course` in courseNames; -1 for a note's class no course has.
    Q_PROPERTY(int courseIndex READ courseIndex NOTIFY formChanged)
    Q_PROPERTY(QString course READ course NOTIFY formChanged)
    Q_PROPERTY(QDateTime given READ given NOTIFY formChanged)
    Q_PROPERTY(QString givenText READ givenText NOTIFY formChanged)
    Q_PROPERTY(bool hasDue READ hasDue WRITE setHasDue NOTIFY formChanged)
    Q_PROPERTY(QDateTime due READ due NOTIFY formChanged)
    Q_PROPERTY(QString dueText READ dueText NOTIFY formChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool editing READ isEditing NOTIFY formChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)
    Q_PROPERTY(QString title READ title NOTIFY formChanged)
    Q_PROPERTY(QString symbol READ symbol NOTIFY formChanged)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY buttonTextChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY hintChanged)

public:
    explicit HomeworkFormModel(QObject *parent = nullptr);

    HomeworkSaver *saver() const { return m_saver; }
    void setSaver(HomeworkSaver *saver);
    AssistantNotices *notices() const { return m_notices; }
    void setNotices(AssistantNotices *notices);

    bool hasCourses() const { return !m_courseNames.isEmpty(); }
    QStringList courseNames() const { return m_courseNames; }
    int courseIndex() const { return int(m_courseNames.indexOf(m_course)); }
    QString course() const { return m_course; }
    QDateTime given() const { return m_given; }
    QString givenText() const;
    bool hasDue() const { return m_hasDue; }
    void setHasDue(bool hasDue);
    QDateTime due() const { return m_due; }
    QString dueText() const;
    QString text() const { return m_text; }
    void setText(const QString &text);
    bool isEditing() const { return m_editing.has_value(); }
    const std::optional<QUuid> &editing() const { return m_editing; }
    bool canSave() const;
    QString title() const;
    QString symbol() const;
    QString buttonText() const;
    QString hint() const;

    // The form's values as a save reads them.
    HomeworkSaver::Form form() const;

    // The page appeared: the default class and its dates (or the note the
    // whole-window lock held), then a pending focus request.
    Q_INVOKABLE void setUp();
    // The whole-window lock takes the page away: a note being written waits
    // in the saver for the page built once the lock opens.
    Q_INVOKABLE void holdForLock();
    // Asks the keyring again whether a Gemini key is saved (a D-Bus call):
    // at each page build and when the settings window says the key changed.
    void readKey();
    // The student picked a class; while adding, its dates are proposed.
    Q_INVOKABLE void pickCourse(const QString &course);
    Q_INVOKABLE void stepGiven(int days);
    Q_INVOKABLE void stepDue(int days);
    // A day typed into the Given or Due field (DayText::readField). A text that
    // is no date sets errorMessage and leaves the day as it was; false then,
    // and for the Due field while the note has no due day.
    Q_INVOKABLE bool enterGiven(const QString &text);
    Q_INVOKABLE bool enterDue(const QString &text);
    // The main button (and Ctrl+Return): starts the save.
    Q_INVOKABLE void save();
    Q_INVOKABLE void cancelEdit();
    // Loads the stored note with this id into the form (a row's Edit).
    Q_INVOKABLE void startEdit(const QUuid &id);
    void startEdit(const HomeworkEntry &entry);
    // Opens the note the navigator asks for, once it is in the list and no save runs.
    void openFocused();
    // Sets given, due and possibly hasDue for a class from the known school days.
    void fillDates(const QString &course);
    // A note was deleted from the list: the form leaves it when it is open.
    void noteDeleted(const QUuid &id);

Q_SIGNALS:
    void saverChanged();
    void noticesChanged();
    void coursesChanged();
    void formChanged();
    void textChanged();
    void canSaveChanged();
    void buttonTextChanged();
    void hintChanged();
    // Keyboard focus belongs in the note field.
    void focusNote();
    // A focus request opened a note: the list shows its done state.
    void focusOpened(bool done);

protected:
    void refresh() override;

private:
    // Puts `form` and `text` in the fields (a note opened, or one the lock held),
    // with the keyboard in the note.
    void fill(const HomeworkSaver::Form &form, const QString &text);
    void setCourse(const QString &course);
    bool enterDate(QDateTime &day, const QString &text);
    void finishSave(const std::optional<QString> &notice);
    // The store could not write the notes: the form says so in place of its notice.
    void showUnsaved();
    // Takes a date's error away; the notes' unsaved state stays said.
    void clearError();

    QPointer<HomeworkSaver> m_saver;
    QPointer<AssistantNotices> m_notices;
    QStringList m_courseNames;
    QString m_course;
    QDateTime m_given;
    bool m_hasDue = true;
    QDateTime m_due;
    QString m_text;
    std::optional<QUuid> m_editing;
    bool m_hasKey = false;
    bool m_setUp = false;
    QMetaObject::Connection m_busyConnection;
    QMetaObject::Connection m_focusConnection;
    QMetaObject::Connection m_demoConnection;
    QMetaObject::Connection m_unsavedConnection;
};
