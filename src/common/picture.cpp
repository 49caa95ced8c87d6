#include "picture.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>

namespace {

QString resourcePath(const QString& role)
{
    return QStringLiteral(":/pictures/%1.svg").arg(role);
}

QSvgRenderer* rendererFor(const QString& role)
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    auto it = renderers.find(role);
    if (it == renderers.end()) {
        auto renderer = std::make_shared<QSvgRenderer>(resourcePath(role));
        it = renderers.insert(role, renderer);
    }
    return it->get();
}

} // namespace

Picture::Picture(QString role, int width, int height)
    : m_role(std::move(role))
    , m_size(width, height)
{
}

bool Picture::exists() const
{
    return !isNull() && QFile::exists(resourcePath(m_role));
}

QPixmap Picture::pixmap(QSize at) const
{
    if (isNull() || at.isEmpty())
        return {};
    static QHash<QString, QPixmap> cache;
    const QString key = QStringLiteral("%1@%2x%3").arg(m_role).arg(at.width()).arg(at.height());
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;

    QPixmap result(at);
    result.fill(Qt::transparent);
    QSvgRenderer* renderer = rendererFor(m_role);
    if (renderer->isValid()) {
        QPainter painter(&result);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(at)));
    }
    cache.insert(key, result);
    return result;
}
