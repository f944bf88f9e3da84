#pragma once

#include "views/ViewModel.h"
#include "views/homework/HomeworkRowsModel.h"

#include <QDateTime>

// The Today page's "Homework due" card: the open notes due on the shown day,
// and on the current day also every open note that is overdue, earliest due
// first.
class DueHomeworkModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY dateChanged)
    Q_PROPERTY(HomeworkRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)

public:
    explicit DueHomeworkModel(QObject *parent = nullptr);

    QDateTime date() const { return m_date; }
    void setDate(const QDateTime &date);
    HomeworkRowsModel *rows() { return &m_rows; }
    QString title() const;
    QString emptyText() const;

    // The notes the card lists for `day` when it is `now`'s day or another.
    static QList<HomeworkEntry> due(const QList<HomeworkEntry> &homework, const QDate &day, const QDateTime &now);

    // "Open Homework".
    Q_INVOKABLE void openHomework();

Q_SIGNALS:
    void dateChanged();
    void changed();

protected:
    void refresh() override;

private:
    bool showsToday() const;

    QDateTime m_date;
    HomeworkRowsModel m_rows;
    QMetaObject::Connection m_homeworkConnection;
};
