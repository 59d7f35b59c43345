#include "BallastLook.h"

#include <QLabel>
#include <QPainter>
#include <QPalette>

namespace BallastLook {

void setTextColor(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    // Under a style sheet (the skin's, or the page's own rules) Qt may draw
    // with the style's palette instead, so the colour goes into the label's
    // own sheet too, after the font rule it came with.
    QVariant base = label->property("baseStyle");
    if (!base.isValid()) {
        base = label->styleSheet();
        label->setProperty("baseStyle", base);
    }
    const QString colourRule = QStringLiteral("color:%1").arg(colour.name());
    label->setStyleSheet(base.toString().isEmpty() ? colourRule : base.toString() + ';' + colourRule);
}

void restyle(QWidget *widget, const char *styleName)
{
    widget->setProperty("formName", widget->objectName());
    widget->setObjectName(QString::fromLatin1(styleName));
}

QWidget *formWidget(const QWidget *parent, const QString &formName)
{
    for (QWidget *child : parent->findChildren<QWidget *>()) {
        const QVariant named = child->property("formName");
        if (named.isValid() ? named.toString() == formName : child->objectName() == formName)
            return child;
    }
    return nullptr;
}

void paintBackground(QWidget *widget, int radius)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(kPanelFill);
    const QRect area = widget->rect().adjusted(0, 0, -1, -1);
    if (radius > 0)
        painter.drawRoundedRect(area, radius, radius);
    else
        painter.drawRect(area);
}

} // namespace BallastLook
