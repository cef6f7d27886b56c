#include "ui/Symbols.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>

namespace {

QString themeName(const QString& symbol) {
    static const QHash<QString, QString> names{
        {QStringLiteral("magnifyingglass"), QStringLiteral("edit-find")},
        {QStringLiteral("gearshape"), QStringLiteral("preferences-system")},
        {QStringLiteral("pencil"), QStringLiteral("document-edit")},
        {QStringLiteral("minus.circle"), QStringLiteral("list-remove")},
    };
    return names.value(symbol);
}

QByteArray svgSource(const QString& symbol) {
    static QHash<QString, QByteArray> cache;
    auto found = cache.find(symbol);
    if (found != cache.end())
        return *found;
    QFile file(QStringLiteral(":/ui/icons/%1.svg").arg(symbol));
    QByteArray source = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    cache.insert(symbol, source);
    return source;
}

QPixmap render(const QByteArray& source, const QColor& color, const QSize& size, qreal ratio) {
    QByteArray colored = source;
    colored.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    QSvgRenderer renderer(colored);
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    if (!renderer.isValid())
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(color.alphaF());
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

// Draws the SVG in the colour that fits the mode: a fixed one, or the palette's text colour of
// the moment (so a switch between light and dark needs no new icons).
class SymbolEngine final : public QIconEngine {
  public:
    SymbolEngine(QByteArray source, std::optional<QColor> color)
        : source_(std::move(source)), color_(std::move(color)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, ratio));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        return render(source_, colorFor(mode), size, scale);
    }
    QIconEngine* clone() const override { return new SymbolEngine(source_, color_); }
    QString key() const override { return QStringLiteral("CorvexaSymbol"); }

  private:
    QColor colorFor(QIcon::Mode mode) const {
        const QPalette palette = QApplication::palette();
        if (mode == QIcon::Disabled)
            return palette.color(QPalette::Disabled, QPalette::WindowText);
        if (color_)
            return *color_;
        return palette.color(QPalette::Active, QPalette::WindowText);
    }

    QByteArray source_;
    std::optional<QColor> color_;
};

} // namespace

namespace Symbols {

bool has(const QString& symbol) {
    return !svgSource(symbol).isEmpty();
}

QIcon icon(const QString& symbol) {
    const QString theme = themeName(symbol);
    if (!theme.isEmpty() && QIcon::hasThemeIcon(theme))
        return QIcon::fromTheme(theme);
    const QByteArray source = svgSource(symbol);
    if (source.isEmpty())
        return {};
    return QIcon(new SymbolEngine(source, std::nullopt));
}

QIcon tinted(const QString& symbol, const QColor& color) {
    const QByteArray source = svgSource(symbol);
    if (source.isEmpty())
        return {};
    return QIcon(new SymbolEngine(source, color));
}

} // namespace Symbols
