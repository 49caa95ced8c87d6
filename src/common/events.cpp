/*
 * Counts how deeply handlers nest and holds objects back from deletion until the outermost
 * HandlerScope ends; then each one still alive is passed to deleteLater.
 */
#include "events.h"

#include <QObject>
#include <QPointer>

#include <vector>

namespace {

int g_depth = 0;
std::vector<QPointer<QObject>> g_waiting; // to delete once no handler runs

} // namespace

HandlerScope::HandlerScope()
{
    ++g_depth;
}

HandlerScope::~HandlerScope()
{
    if (--g_depth > 0 || g_waiting.empty())
        return;
    std::vector<QPointer<QObject>> waiting;
    waiting.swap(g_waiting);
    for (const QPointer<QObject>& object : waiting) {
        // QPointer turns null when its object was deleted meanwhile, so that object is skipped.
        if (object)
            object->deleteLater();
    }
}

int HandlerScope::depth()
{
    return g_depth;
}

void HandlerScope::deleteWhenIdle(QObject* object)
{
    if (g_depth == 0)
        object->deleteLater();
    else
        g_waiting.emplace_back(object);
}
