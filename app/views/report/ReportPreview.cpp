/*
 * Shows the report page as a Qt Quick item and repaints it when the store's data or homework
 * entries change. A change of model or store rebinds both store connections, and each signal ends
 * in update(), after which paint() asks the model for fresh content.
 */
#include "ReportPreview.h"

#include "ReportPainter.h"

#include <QPainter>

ReportPreview::ReportPreview(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setFillColor(Qt::white);
    setAntialiasing(true);
}

void ReportPreview::setModel(ReportModel *model)
{
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    // The disconnect above covers only signals sent by the model. These two come from the store
    // and its homework store, so they are dropped by their handles.
    QObject::disconnect(m_storeConnection);
    QObject::disconnect(m_homeworkConnection);
    m_model = model;
    if (m_model) {
        auto follow = [this] {
            QObject::disconnect(m_storeConnection);
            QObject::disconnect(m_homeworkConnection);
            if (BrevantStore *store = m_model->store()) {
                m_storeConnection = connect(store, &BrevantStore::dataChanged, this, [this] { update(); });
                // The page lists the open notes, which change apart from the grades: a
                // tidied-up note can land while the sheet is open.
                m_homeworkConnection = connect(&store->homeworkStore(), &HomeworkStore::entriesChanged, this,
                                               [this] { update(); });
            }
            update();
        };
        connect(m_model, &ViewModel::storeChanged, this, follow);
        follow();
    }
    Q_EMIT modelChanged();
}

void ReportPreview::paint(QPainter *painter)
{
    if (!m_model || width() <= 0)
        return;
    // Both axes take the width's ratio, which keeps the page's shape: an item 306 wide draws at
    // 0.5 and needs a height of 396.
    painter->scale(width() / ReportPainter::pageWidth, width() / ReportPainter::pageWidth);
    ReportPainter::paint(*painter, m_model->content());
}
