#include "DetectSensitivity.h"

#include <QComboBox>
#include <QCoreApplication>

namespace DetectSensitivity {

namespace {

const char *const kLevels[] = {QT_TRANSLATE_NOOP("CVDMotionDetect", "Lowest"),
                               QT_TRANSLATE_NOOP("CVDMotionDetect", "Lower"),
                               QT_TRANSLATE_NOOP("CVDMotionDetect", "Middle"),
                               QT_TRANSLATE_NOOP("CVDMotionDetect", "Higher"),
                               QT_TRANSLATE_NOOP("CVDMotionDetect", "Very High"),
                               QT_TRANSLATE_NOOP("CVDMotionDetect", "Highest")};

} // namespace

void addItems(QComboBox *box, const char *context)
{
    for (const char *level : kLevels)
        box->addItem(QCoreApplication::translate(context, level));
}

void show(QComboBox *box, int level)
{
    box->setCurrentIndex(level >= 1 && level <= box->count() ? level - 1 : -1);
}

int stored(const QComboBox *box)
{
    return box->currentIndex() + 1;
}

} // namespace DetectSensitivity
