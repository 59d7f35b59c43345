#pragma once

#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QStyle>

class QPainter;
class QStyleOption;

// Painting helpers for dark tool panels: colours derived from one base
// colour, cached gradient backgrounds, arrows, icons with a drop shadow,
// nine-piece images and recolouring.
class PanelStyle
{
public:
    static QColor blendColors(const QColor &a, const QColor &b, int factor);
    static QColor textColorFor(bool light);
    static QPalette panelTextPalette(const QPalette &palette);
    static QColor panelBaseColor(bool light = false);
    static QColor panelHighlightColor(bool light = false);
    static QColor panelShadowColor(bool light = false);
    static QColor panelBorderColor(bool light = false);
    static int clampComponent(double x);
    static void setPanelBaseColor(const QColor &colour);
    static QColor requestedBaseColor();
    static int toolFontPointSize() { return 10; }
    static int navigationRowHeight() { return 24; }
    static bool cachesPictures() { return true; }

    static void paintVerticalPanel(QPainter *painter, const QRect &span, const QRect &clip, bool light);
    static void paintHorizontalPanel(QPainter *painter, const QRect &span, const QRect &clip, bool light);
    static void paintMenuPanel(QPainter *painter, const QRect &span, const QRect &clip);
    static void paintArrow(QStyle::PrimitiveElement element, QPainter *painter, const QStyleOption *option);
    static void paintIconWithShadow(const QIcon &icon, const QRect &rect, QPainter *painter,
                                    QIcon::Mode iconMode, int radius = 3,
                                    const QColor &colour = QColor(0, 0, 0, 130),
                                    const QPoint &offset = QPoint(1, -2));
    static void paintNinePiece(const QImage &image, QPainter *painter, const QRect &rect,
                               int left, int top, int right, int bottom);
    static void recolorImage(QImage *image, const QColor &colour);

    // Uncached forms, painted into a picture of the clip size.
    static void verticalPanelUncached(QPainter *painter, const QRect &span, const QRect &clip, bool light);
    static void horizontalPanelUncached(QPainter *painter, const QRect &span, const QRect &clip, bool light);
    static void menuPanelUncached(QPainter *painter, const QRect &span, const QRect &clip);
};

// The first existing of ":/Resources/images/" + name and
// ":/Resources/images/win/" + name; an empty icon when neither exists.
QIcon loadResourceIcon(const QString &name);
// The kit's blank icon (empty when the resource is absent).
QIcon blankIcon();
