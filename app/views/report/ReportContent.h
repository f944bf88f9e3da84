#pragma once

#include "data/Homework.h"
#include "models/Models.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QString>
#include <QStringList>

// Every text of the one-page parent report, worked out from the model, the
// homework notes, the goals and the clock. ReportPainter draws it; nothing
// here depends on how it is drawn.
struct ReportContent {
    struct Stat {
        QString label; // already upper-case
        QString value;
    };

    static constexpr int missingCap = 8;
    static constexpr int upcomingCap = 8;
    static constexpr int homeworkCap = 6;

    QString title;    // "Grade report"
    QString subtitle; // "<student> · <year> · <period>"
    QString brand;    // "Brevant"
    QString date;     // the long date without the weekday
    QString sampleNote; // empty unless the demo student shows
    QList<Stat> stats;
    QStringList tableHeader;
    QList<QStringList> tableRows; // five cells each
    QStringList missing;
    QString missingEmpty;   // shown when `missing` is empty
    QStringList upcoming;
    QString upcomingEmpty;  // shown when `upcoming` is empty
    QStringList homework;   // empty: no homework block at all
    QString footer;

    static ReportContent build(const AppData &data, const QList<HomeworkEntry> &homework, bool isSample,
                               const QDateTime &now, const QMap<QString, QString> &goals,
                               const QLocale &locale = QLocale());

    // The locale's long date without the weekday ("October 15, 2025").
    static QString longDate(const QDate &date, const QLocale &locale);
};
