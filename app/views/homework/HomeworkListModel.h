#pragma once

#include "HomeworkFormModel.h"
#include "HomeworkRowsModel.h"
#include "views/ViewModel.h"

#include <QPointer>
#include <QStringList>

// The Homework page's list of notes: the status and class filters with their
// counts, the notes they let through (open ones first, nearest due day first),
// and editing or deleting a note, which are off while a save runs.
class HomeworkListModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(HomeworkFormModel *form READ form WRITE setForm NOTIFY formChanged)
    Q_PROPERTY(Filter filter READ filter WRITE setFilter NOTIFY filterChanged)
    // "all" or a course name as the courses spell it.
    Q_PROPERTY(QString courseFilter READ courseFilter WRITE setCourseFilter NOTIFY filterChanged)
    // "All classes", then every course name in the store's order.
    Q_PROPERTY(QStringList classChoices READ classChoices NOTIFY listChanged)
    Q_PROPERTY(int classIndex READ classIndex NOTIFY filterChanged)
    // What the class picker reads: "All classes" or the class filtered on, also
    // when a sync has taken that class out of the courses.
    Q_PROPERTY(QString classText READ classText NOTIFY filterChanged)
    Q_PROPERTY(QString todoText READ todoText NOTIFY listChanged)
    Q_PROPERTY(QString doneText READ doneText NOTIFY listChanged)
    Q_PROPERTY(HomeworkRowsModel *rows READ rows CONSTANT)
    // Empty while rows show.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY listChanged)
    Q_PROPERTY(bool actionsEnabled READ actionsEnabled NOTIFY actionsEnabledChanged)

public:
    enum class Filter { todo, done, all };
    Q_ENUM(Filter)

    explicit HomeworkListModel(QObject *parent = nullptr);

    HomeworkFormModel *form() const { return m_form; }
    void setForm(HomeworkFormModel *form);
    Filter filter() const { return m_filter; }
    void setFilter(Filter filter);
    QString courseFilter() const { return m_courseFilter; }
    void setCourseFilter(const QString &course);
    QStringList classChoices() const;
    int classIndex() const;
    QString classText() const;
    QString todoText() const;
    QString doneText() const;
    HomeworkRowsModel *rows() { return &m_rows; }
    QString emptyText() const;
    bool actionsEnabled() const { return !m_form || !m_form->loading(); }

    // The notes shown: status filter, exact class filter, then open before done,
    // earlier due day first (undated last), newer first, store order last.
    static QList<HomeworkEntry> visible(const QList<HomeworkEntry> &homework, Filter filter,
                                        const QString &courseFilter);
    // "To do", "Done", "All"; nothing for any other text.
    static QString toString(Filter filter);
    static std::optional<Filter> filterFromString(const QString &text);

    // The class picker: 0 for "All classes", else that course.
    Q_INVOKABLE void pickClass(int index);
    // A row's Edit: opens the note in the form.
    Q_INVOKABLE void edit(int index);
    // A row's Delete: removes the note, saves outside the demo, and leaves the
    // form when the note was open there.
    Q_INVOKABLE void remove(int index);

Q_SIGNALS:
    void formChanged();
    void filterChanged();
    void listChanged();
    void actionsEnabledChanged();

protected:
    void refresh() override;

private:
    QPointer<HomeworkFormModel> m_form;
    Filter m_filter = Filter::todo;
    QString m_courseFilter = QStringLiteral("all");
    HomeworkRowsModel m_rows;
    QStringList m_courseNames;
    int m_todo = 0;
    int m_done = 0;
    QMetaObject::Connection m_homeworkConnection;
    QList<QMetaObject::Connection> m_formConnections;
};
