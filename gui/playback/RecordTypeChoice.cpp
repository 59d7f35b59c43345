#include "RecordTypeChoice.h"

#include <QComboBox>
#include <QPixmap>

namespace RecordTypeChoice {

int pictureValue(int videoValue)
{
    return videoValue == VideoAnalyse ? VideoAnalysePicture : videoValue + PictureOffset;
}

void fill(QComboBox *combo, const QList<Choice> &choices)
{
    combo->setIconSize(QSize(20, 20));
    for (const Choice &choice : choices) {
        QPixmap swatch(getSkinPath() + QStringLiteral("/buttons/skin.png"));
        if (swatch.isNull())
            swatch = QPixmap(20, 20);
        swatch.fill(choice.colour < 0 ? QColor(0, 0, 0, 0) : getSkinColor(SkinColor_Type(choice.colour)));
        QIcon icon;
        icon.addPixmap(swatch, QIcon::Normal, QIcon::Off);
        combo->addItem(icon, choice.text, choice.value);
    }
}

}
