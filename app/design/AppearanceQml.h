#pragma once

#include "design/AccentsModel.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The named accents for QML, under the name Appearance.
class AppearanceQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Appearance)
    QML_SINGLETON
    Q_PROPERTY(AccentsModel *accents READ accents CONSTANT)
public:
    explicit AppearanceQml(QObject *parent = nullptr)
        : QObject(parent)
        , m_accents(new AccentsModel(this))
    {
    }

    AccentsModel *accents() const { return m_accents; }
    // The accent's colour for the current appearance, or null.
    Q_INVOKABLE QVariant accent(const QString &id) const;

private:
    AccentsModel *m_accents;
};
