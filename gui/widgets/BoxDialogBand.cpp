#include "BoxDialogBand.h"

#include "CMainIni.h"
#include "SkinColor.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

BoxDialogBand BoxDialogBand::standard()
{
    return {CMainIni::getBoxDialogTitleHeight(), getSkinColor(SkinColor_BoxDialogTitleBackBegin),
            getSkinColor(SkinColor_BoxDialogTitleBackEnd), getSkinColor(SkinColor_BoxDialogTitlePartBack),
            getSkinColor(SkinColor_BoxDialogTitleText), CMainIni::getBoxDialogTitleTextFontSize()};
}

void BoxDialogBand::paint(QPainter &painter, int width, const QString &title) const
{
    QLinearGradient band(0, 0, 0, 65);
    band.setColorAt(0, begin);
    band.setColorAt(1, end);
    painter.fillRect(QRect(1, 1, width - 2, height), band);
    painter.setOpacity(0.6);
    painter.fillRect(QRect(1, height, width - 2, 3), strip);
    painter.setOpacity(1);
    QFont font;
    font.setBold(true);
    font.setPointSize(std::max(1, pointSize));
    painter.setFont(font);
    painter.setPen(text);
    painter.drawText(QRect(1, 1, width - 2, height), Qt::AlignCenter, title);
}
