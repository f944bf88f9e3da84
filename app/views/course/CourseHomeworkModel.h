#pragma once

#include "Navigator.h"
#include "store/BrevantStore.h"
#include "views/ViewModel.h"
#include "data/Homework.h"
#include "views/homework/HomeworkRowsModel.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The homework card of a course page: up to six notes written down for the
// class, open ones first, and the way to the Homework page to add one.
class CourseHomeworkModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString courseName READ courseName WRITE setCourseName NOTIFY courseNameChanged)
    Q_PROPERTY(HomeworkRowsModel *rows READ rows CONSTANT)
    // True when no note of the class is left to list.
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT)

public:
    static constexpr int maximumRows = 6;

    explicit CourseHomeworkModel(QObject *parent = nullptr);

    // The notes of `course` (loosely matched by class name), open before done,
    // each group by due moment with undated notes last, ties in store order;
    // at most six.
    static QList<HomeworkEntry> notes(const QList<HomeworkEntry> &homework, const QString &course);

    QString courseName() const { return m_courseName; }
    void setCourseName(const QString &name);
    HomeworkRowsModel *rows() { return &m_rows; }
    bool empty() const { return m_rows.entries().isEmpty(); }
    static QString emptyText();

    // "Add Homework…": leaves the course page for the Homework page.
    Q_INVOKABLE void addHomework();

Q_SIGNALS:
    void courseNameChanged();
    void emptyChanged();

protected:
    void refresh() override;

private:
    QString m_courseName;
    QMetaObject::Connection m_homeworkConnection;
    HomeworkRowsModel m_rows;
};
