#pragma once

#include "views/ViewModel.h"
#include "views/homework/HomeworkRowsModel.h"

#include <QDateTime>

// The Today page's "Homework due" card: the open notes due on the shown day,
// and on the current day also every open note that is overdue, earliest due
// first. Whether the shown day is the current one follows `now`, the page's
// clock, so a page left open over midnight lists the earlier day as another
// day; without `now` the store's clock is read at each recompute.
class DueHomeworkModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY dateChanged)
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY nowChanged)
    Q_PROPERTY(HomeworkRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)

public:
    explicit DueHomeworkModel(QObject *parent = nullptr);

    QDateTime date() const { return m_date; }
    void setDate(const QDateTime &date);
    QDateTime now() const { return m_now; }
    void setNow(const QDateTime &now);
    HomeworkRowsModel *rows() { return &m_rows; }
    QString title() const;
    QString emptyText() const;

    // The notes the card lists for `day` when it is `now`'s day or another.
    static QList<HomeworkEntry> due(const QList<HomeworkEntry> &homework, const QDate &day, const QDateTime &now);

    // "Open Homework".
    Q_INVOKABLE void openHomework();

Q_SIGNALS:
    void dateChanged();
    void nowChanged();
    void changed();

protected:
    void refresh() override;

private:
    bool showsToday() const;
    QDateTime currentTime() const;

    QDateTime m_date;
    QDateTime m_now;
    HomeworkRowsModel m_rows;
    QMetaObject::Connection m_homeworkConnection;
};
