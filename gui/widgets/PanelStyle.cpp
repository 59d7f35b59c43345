#include "PanelStyle.h"

#include <QApplication>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

QColor &baseColour()
{
    static QColor colour;
    return colour;
}

QColor &requestedColour()
{
    static QColor colour;
    return colour;
}

// Blurs the alpha channel in place with three box passes (close to a
// gaussian of the same radius).
void blurAlpha(QImage &image, int radius)
{
    if (radius <= 0)
        return;
    const int w = image.width();
    const int h = image.height();
    std::vector<int> line(std::max(w, h));
    auto pass = [&](bool horizontal) {
        const int outer = horizontal ? h : w;
        const int inner = horizontal ? w : h;
        for (int o = 0; o < outer; ++o) {
            auto pixel = [&](int i) -> QRgb * {
                return horizontal ? reinterpret_cast<QRgb *>(image.scanLine(o)) + i
                                  : reinterpret_cast<QRgb *>(image.scanLine(i)) + o;
            };
            for (int i = 0; i < inner; ++i)
                line[i] = qAlpha(*pixel(i));
            for (int i = 0; i < inner; ++i) {
                int sum = 0;
                int count = 0;
                for (int k = std::max(0, i - radius); k <= std::min(inner - 1, i + radius); ++k) {
                    sum += line[k];
                    ++count;
                }
                const int a = sum / count;
                *pixel(i) = qRgba(0, 0, 0, a);
            }
        }
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
}

QPolygon arrowTriangle(QStyle::PrimitiveElement element, int sq, int border)
{
    QPolygon a;
    switch (element) {
    case QStyle::PE_IndicatorArrowDown:
        a.setPoints(3, border, sq / 2, sq / 2, sq - border, sq - border, sq / 2);
        break;
    case QStyle::PE_IndicatorArrowLeft:
        a.setPoints(3, border, sq / 2, sq / 2, border, sq / 2, sq - border);
        break;
    case QStyle::PE_IndicatorArrowRight:
        a.setPoints(3, sq - border, sq / 2, sq / 2, border, sq / 2, sq - border);
        break;
    case QStyle::PE_IndicatorArrowUp:
        a.setPoints(3, border, sq / 2, sq / 2, border, sq - border, sq / 2);
        break;
    default:
        break;
    }
    return a;
}

} // namespace

QColor PanelStyle::blendColors(const QColor &a, const QColor &b, int factor)
{
    const int rest = 100 - factor;
    return QColor(a.red() * factor / 100 + b.red() * rest / 100,
                  a.green() * factor / 100 + b.green() * rest / 100,
                  a.blue() * factor / 100 + b.blue() * rest / 100, a.alpha());
}

QColor PanelStyle::textColorFor(bool light)
{
    return light ? QColor(Qt::black) : QColor(Qt::white);
}

QPalette PanelStyle::panelTextPalette(const QPalette &palette)
{
    QPalette result = palette;
    const QColor text = textColorFor(false);
    result.setColor(QPalette::Active, QPalette::Text, text);
    result.setColor(QPalette::Active, QPalette::WindowText, text);
    result.setColor(QPalette::Inactive, QPalette::Text, text.darker(200));
    result.setColor(QPalette::Inactive, QPalette::WindowText, text.darker(200));
    return result;
}

QColor PanelStyle::panelBaseColor(bool light)
{
    return light ? baseColour().lighter(230) : baseColour();
}

int PanelStyle::clampComponent(double x)
{
    if (x > 255)
        return 255;
    const int value = int(x);
    return value < 0 ? 0 : value;
}

QColor PanelStyle::panelHighlightColor(bool light)
{
    const QColor base = panelBaseColor(light);
    QColor result;
    result.setHsv(base.hue(), clampComponent(base.saturation()),
                  clampComponent(base.value() * (light ? 1.06 : 1.16)));
    return result;
}

QColor PanelStyle::panelShadowColor(bool light)
{
    const QColor base = panelBaseColor(light);
    QColor result;
    result.setHsv(base.hue(), clampComponent(base.saturation() * 1.1), clampComponent(base.value() * 0.7));
    return result;
}

QColor PanelStyle::panelBorderColor(bool light)
{
    const QColor base = panelBaseColor(light);
    QColor result;
    result.setHsv(base.hue(), base.saturation(), base.value() / 2);
    return result;
}

void PanelStyle::setPanelBaseColor(const QColor &colour)
{
    requestedColour() = colour;
    QColor candidate;
    candidate.setHsv(colour.hue(), int(colour.saturation() * 0.7), colour.value() / 3 + 64);
    if (candidate.isValid() && candidate != baseColour()) {
        baseColour() = candidate;
        for (QWidget *widget : QApplication::topLevelWidgets())
            widget->update();
    }
}

QColor PanelStyle::requestedBaseColor()
{
    return requestedColour();
}

static void drawCached(QPainter *painter, const QRect &clip, const QString &key,
                       const std::function<void(QPainter *, const QRect &)> &paintUncached)
{
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(clip.size());
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        paintUncached(&p, QRect(QPoint(0, 0), clip.size()));
        p.end();
        QPixmapCache::insert(key, picture);
    }
    painter->drawPixmap(clip.topLeft(), picture);
}

void PanelStyle::paintVerticalPanel(QPainter *painter, const QRect &span, const QRect &clip, bool light)
{
    const QString key = QString::asprintf("mh_vertical %d %d %d %d %d", span.width(), span.height(),
                                          clip.width(), clip.height(), int(panelBaseColor(light).rgb()));
    drawCached(painter, clip, key, [&](QPainter *p, const QRect &r) { verticalPanelUncached(p, span, r, light); });
}

void PanelStyle::paintHorizontalPanel(QPainter *painter, const QRect &span, const QRect &clip, bool light)
{
    const QString key = QString::asprintf("mh_horizontal %d %d %d %d %d %d", span.width(), span.height(),
                                          clip.width(), clip.height(), int(panelBaseColor(light).rgb()), span.x());
    drawCached(painter, clip, key, [&](QPainter *p, const QRect &r) { horizontalPanelUncached(p, span, r, light); });
}

void PanelStyle::paintMenuPanel(QPainter *painter, const QRect &span, const QRect &clip)
{
    const QString key = QString::asprintf("mh_menu %d %d %d %d %d", span.width(), span.height(),
                                          clip.width(), clip.height(), int(panelBaseColor(false).rgb()));
    drawCached(painter, clip, key, [&](QPainter *p, const QRect &r) { menuPanelUncached(p, span, r); });
}

void PanelStyle::verticalPanelUncached(QPainter *p, const QRect &span, const QRect &clip, bool light)
{
    QLinearGradient grad(span.topRight(), span.topLeft());
    grad.setColorAt(0, panelHighlightColor(light).lighter(117));
    grad.setColorAt(1, panelShadowColor(light).darker(109));
    p->fillRect(clip, grad);
    p->setPen(QColor(255, 255, 255, 80));
    p->drawLine(clip.topRight() - QPoint(1, 0), clip.bottomRight() - QPoint(1, 0));
    p->setPen(QColor(0, 0, 0, 90));
    p->drawLine(clip.topLeft(), clip.bottomLeft());
}

void PanelStyle::horizontalPanelUncached(QPainter *p, const QRect &span, const QRect &clip, bool light)
{
    if (light) {
        QLinearGradient grad(clip.topLeft(), clip.bottomLeft());
        grad.setColorAt(0, QColor(0xF0, 0xF0, 0xF0));
        grad.setColorAt(1, QColor(0xCF, 0xCF, 0xCF));
        p->fillRect(clip, grad);
        return;
    }
    const QColor highlight = panelHighlightColor(false);
    QLinearGradient grad(clip.topLeft(), clip.bottomLeft());
    grad.setColorAt(0, highlight.lighter(120));
    if (clip.height() == navigationRowHeight()) {
        grad.setColorAt(0.4, highlight);
        grad.setColorAt(0.401, panelBaseColor(false));
    }
    grad.setColorAt(1, panelShadowColor(false));
    p->fillRect(clip, grad);
    QLinearGradient shine(span.topLeft(), span.topRight());
    shine.setColorAt(0, QColor(0, 0, 0, 30));
    QColor lighter = highlight.lighter(130);
    lighter.setAlpha(100);
    shine.setColorAt(0.7, lighter);
    shine.setColorAt(1, QColor(0, 0, 0, 40));
    p->fillRect(clip, shine);
}

void PanelStyle::menuPanelUncached(QPainter *p, const QRect &span, const QRect &clip)
{
    const QColor menu = blendColors(panelBaseColor(false), QColor(244, 244, 244), 25);
    QLinearGradient grad(span.topLeft(), span.bottomLeft());
    grad.setColorAt(0, menu.lighter(112));
    grad.setColorAt(1, menu);
    p->fillRect(clip, grad);
}

void PanelStyle::paintArrow(QStyle::PrimitiveElement element, QPainter *painter, const QStyleOption *option)
{
    const QRect r = option->rect;
    if (r.width() <= 1 || r.height() <= 1)
        return;
    const int size = std::min(r.width(), r.height());
    const QString key = QString::asprintf("arrow-%s-%d-%d-%d-%lld", "$qt_ia", uint(option->state), int(element),
                                          size, qint64(option->palette.cacheKey()));
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        const int border = size / 5;
        const int sq = 2 * (size / 2);
        QImage image(sq, sq, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(0.5, 0.5);
        const QPolygon triangle = arrowTriangle(element, sq, border);
        int shiftX = 0;
        int shiftY = 0;
        if ((option->state & QStyle::State_Sunken) && QApplication::style()) {
            shiftX = QApplication::style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal);
            shiftY = QApplication::style()->pixelMetric(QStyle::PM_ButtonShiftVertical);
        }
        const QRect box = triangle.boundingRect();
        p.translate(sq / 2 - box.center().x() - 1 + shiftX, sq / 2 - box.center().y() - 1 + shiftY);
        if (option->state & QStyle::State_Enabled) {
            p.translate(0, 1);
            p.setPen(QColor(0, 0, 0, 100));
            p.setBrush(QColor(0, 0, 0, 100));
            p.drawPolygon(triangle);
            p.translate(0, -1);
            p.setPen(QColor(255, 255, 255, 210));
            p.setBrush(QColor(255, 255, 255, 210));
            p.drawPolygon(triangle);
        } else {
            p.setPen(option->palette.mid().color());
            p.setBrush(option->palette.mid().color());
            p.drawPolygon(triangle);
        }
        p.end();
        picture = QPixmap::fromImage(image);
        QPixmapCache::insert(key, picture);
    }
    painter->drawPixmap(r.x() + (r.width() - size) / 2, r.y() + (r.height() - size) / 2, picture);
}

void PanelStyle::paintIconWithShadow(const QIcon &icon, const QRect &rect, QPainter *painter,
                                     QIcon::Mode iconMode, int radius, const QColor &colour,
                                     const QPoint &offset)
{
    const QString key = QString("icon %0 %1 %2").arg(icon.cacheKey()).arg(int(iconMode)).arg(rect.height());
    QPixmap cached;
    if (!QPixmapCache::find(key, &cached)) {
        QPixmap px = icon.pixmap(rect.size(), QIcon::Normal, QIcon::Off);
        if (px.isNull())
            return;
        cached = QPixmap(px.size() + QSize(2 * radius, 2 * radius));
        cached.fill(Qt::transparent);
        if (iconMode == QIcon::Disabled) {
            QImage grey = px.toImage().convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < grey.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(grey.scanLine(y));
                for (int x = 0; x < grey.width(); ++x) {
                    const int g = qGray(line[x]);
                    line[x] = qRgba(g, g, g, qAlpha(line[x]));
                }
            }
            px = QPixmap::fromImage(grey);
        }
        QImage shadow(px.size() + QSize(2 * radius, 2 * radius + 1), QImage::Format_ARGB32_Premultiplied);
        shadow.fill(Qt::transparent);
        {
            QPainter p(&shadow);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawPixmap(radius, radius, px);
        }
        shadow = shadow.convertToFormat(QImage::Format_ARGB32);
        blurAlpha(shadow, radius);
        shadow = shadow.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        {
            QPainter p(&shadow);
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(shadow.rect(), colour);
            p.fillRect(shadow.rect(), colour);
        }
        QPainter p(&cached);
        p.drawImage(0, 0, shadow);
        p.drawPixmap(QPoint(radius, radius) + offset, px);
        p.end();
        QPixmapCache::insert(key, cached);
    }
    QRect target(QPoint(0, 0), cached.size() / cached.devicePixelRatio());
    target.moveCenter(rect.center());
    painter->drawPixmap(target.topLeft() - offset, cached);
}

void PanelStyle::paintNinePiece(const QImage &image, QPainter *painter, const QRect &r,
                                int left, int top, int right, int bottom)
{
    const int W = image.width();
    const int H = image.height();
    const int midW = W - right - left;
    const int midH = H - bottom - top;
    const int targetMidW = r.width() - right - left;
    const int targetMidH = r.height() - bottom - top;
    if (top > 0) {
        painter->drawImage(QRect(r.left() + left, r.top(), targetMidW, top), image, QRect(left, 0, midW, top));
        if (left > 0)
            painter->drawImage(QRect(r.left(), r.top(), left, top), image, QRect(0, 0, left, top));
        if (right > 0)
            painter->drawImage(QRect(r.left() + r.width() - right, r.top(), right, top), image,
                               QRect(W - right, 0, right, top));
    }
    if (left > 0)
        painter->drawImage(QRect(r.left(), r.top() + top, left, targetMidH), image, QRect(0, top, left, midH));
    painter->drawImage(QRect(r.left() + left, r.top() + top, targetMidW, targetMidH), image,
                       QRect(left, top, midW, midH));
    if (right > 0)
        painter->drawImage(QRect(r.left() + r.width() - right, r.top() + top, right, targetMidH), image,
                           QRect(W - right, top, right, midH));
    if (bottom > 0) {
        painter->drawImage(QRect(r.left() + left, r.top() + r.height() - bottom, targetMidW, bottom), image,
                           QRect(left, H - bottom, midW, bottom));
        if (left > 0)
            painter->drawImage(QRect(r.left(), r.top() + r.height() - bottom, left, bottom), image,
                               QRect(0, H - bottom, left, bottom));
        if (right > 0)
            painter->drawImage(QRect(r.left() + r.width() - right, r.top() + r.height() - bottom, right, bottom),
                               image, QRect(W - right, H - bottom, right, bottom));
    }
}

void PanelStyle::recolorImage(QImage *image, const QColor &colour)
{
    const QColor hsl = colour.toHsl();
    for (int y = 0; y < image->height(); ++y) {
        for (int x = 0; x < image->width(); ++x) {
            const QColor pixel = image->pixelColor(x, y);
            if (pixel.alpha() == 0)
                continue;
            QColor result;
            result.setHsl(hsl.hslHue(), hsl.hslSaturation(), pixel.toHsl().lightness(), pixel.alpha());
            image->setPixelColor(x, y, result);
        }
    }
}

static void initKitResources()
{
    // The pictures live in a static library; this keeps them linked in.
    static const bool done = [] {
        Q_INIT_RESOURCE(widgets);
        return true;
    }();
    Q_UNUSED(done);
}

QIcon loadResourceIcon(const QString &name)
{
    initKitResources();
    for (const QString &folder : {QStringLiteral(":/Resources/images/"), QStringLiteral(":/Resources/images/win/")}) {
        if (QFile::exists(folder + name))
            return QIcon(folder + name);
    }
    return QIcon();
}

QIcon blankIcon()
{
    return QIcon(QStringLiteral(":/trolltech/formeditor/images/emptyicon.png"));
}
