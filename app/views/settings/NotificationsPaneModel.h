#pragma once

#include "design/ViewTint.h"
#include "services/NotificationManager.h"
#include "views/RowList.h"
#include "views/ViewModel.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// One course switch of the Notifications pane: on while the course is not muted.
struct NotificationCourseRow {
    QString name;
    bool on = true;
    bool operator==(const NotificationCourseRow &) const = default;
};

class NotificationCourseList : public RowList<NotificationCourseRow>
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { NameRole = Qt::UserRole + 1, OnRole };
    Q_ENUM(Role)
    using RowList::RowList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant value(const NotificationCourseRow &row, int role) const override;
};

// The Notifications pane: the permission row with the one action that fits,
// and the switches the notification manager reads. Each setter stores its
// setting and then does what the change asks for: turning on an alert asks
// for permission, a change that alters block reminders reschedules them
// (never in the demo). The muted courses are read again whenever they are stored.
class NotificationsPaneModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NotificationManager *notifications READ notifications WRITE setNotifications NOTIFY notificationsChanged)
    Q_PROPERTY(QString permissionText READ permissionText NOTIFY permissionChanged)
    Q_PROPERTY(QString permissionSymbol READ permissionSymbol NOTIFY permissionChanged)
    // Green when allowed, orange when denied, else the label's own colour.
    Q_PROPERTY(ViewTint::Value permissionTint READ permissionTint NOTIFY permissionChanged)
    Q_PROPERTY(QString permissionButton READ permissionButton NOTIFY permissionChanged)
    Q_PROPERTY(bool permissionButtonProminent READ permissionButtonProminent NOTIFY permissionChanged)
    Q_PROPERTY(QStringList leadChoices READ leadChoices CONSTANT)
    // The choice of the stored lead minutes; -1 for a value that is none of them.
    Q_PROPERTY(int leadIndex READ leadIndex NOTIFY choicesChanged)
    // The labels of the hours 0 to 23 in the app's time format.
    Q_PROPERTY(QStringList hourLabels READ hourLabels NOTIFY choicesChanged)
    Q_PROPERTY(NotificationCourseList *courses READ courses CONSTANT)
    Q_PROPERTY(bool hasCourses READ hasCourses NOTIFY hasCoursesChanged)

public:
    static const QList<int> &leadMinutes();

    explicit NotificationsPaneModel(QObject *parent = nullptr);

    NotificationManager *notifications() const { return m_manager; }
    // Reads the permission again, so the row shows what the system now says.
    void setNotifications(NotificationManager *manager);

    QString permissionText() const;
    QString permissionSymbol() const;
    ViewTint::Value permissionTint() const;
    QString permissionButton() const;
    bool permissionButtonProminent() const;
    QStringList leadChoices() const;
    int leadIndex() const;
    QStringList hourLabels() const;
    NotificationCourseList *courses() { return &m_courses; }
    bool hasCourses() const { return m_courses.size() > 0; }
    QSet<QString> muted() const { return m_muted; }

    // The permission row's button: ask, send the test, or open the system settings.
    Q_INVOKABLE void permissionAction();
    Q_INVOKABLE void setNewGrades(bool on);
    Q_INVOKABLE void setMissing(bool on);
    Q_INVOKABLE void setBlocks(bool on);
    Q_INVOKABLE void setLeadChoice(int index);
    Q_INVOKABLE void setQuiet(bool on);
    Q_INVOKABLE void setQuietStart(int hour);
    Q_INVOKABLE void setQuietEnd(int hour);
    Q_INVOKABLE void setSkipWeekends(bool on);
    // The switch of the course in `row`: off mutes it, on unmutes it.
    Q_INVOKABLE void setCourseOn(int row, bool on);

    // Starts a permission request; nothing without a notification center.
    void ask();
    // Starts rescheduling the block reminders for the store's known days; nothing in the demo.
    void reschedule();
    // The same for any pane that changed what the reminders read.
    static void reschedule(NotificationManager *manager, const BrevantStore *store);

Q_SIGNALS:
    void notificationsChanged();
    void permissionChanged();
    void choicesChanged();
    void hasCoursesChanged();

protected:
    void refresh() override;

private:
    NotificationManager::Permission permission() const;

    QPointer<NotificationManager> m_manager;
    QSet<QString> m_muted;
    NotificationCourseList m_courses;
};
