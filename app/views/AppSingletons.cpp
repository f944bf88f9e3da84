#include "views/AppSingletons.h"

Q_DECLARE_METATYPE(AppSingletons::Objects)

namespace {
// The engine's dynamic property that holds its objects.
constexpr char objectsProperty[] = "_brevantObjects";
} // namespace

namespace AppSingletons {

void install(QQmlEngine &engine, const Objects &objects)
{
    engine.setProperty(objectsProperty, QVariant::fromValue(objects));
}

Objects of(const QQmlEngine *engine)
{
    return engine ? engine->property(objectsProperty).value<Objects>() : Objects();
}

} // namespace AppSingletons
