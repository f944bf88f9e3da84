#pragma once

#include "ReportModel.h"

#include <QPointer>
#include <QQuickPaintedItem>

// The report's page on screen, drawn by the same painter as the PDF and scaled
// to the item's width; white paper in dark mode too.
class ReportPreview : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ReportModel *model READ model WRITE setModel NOTIFY modelChanged)

public:
    explicit ReportPreview(QQuickItem *parent = nullptr);

    ReportModel *model() const { return m_model; }
    void setModel(ReportModel *model);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void modelChanged();

private:
    QPointer<ReportModel> m_model;
    QMetaObject::Connection m_storeConnection;
    QMetaObject::Connection m_homeworkConnection;
};
