#include "CCaptureDialog.h"

#include <QImage>

CCaptureDialog::CCaptureDialog(QWidget *parent) : QDialog(parent) {}

int CCaptureDialog::setCaptureInfo(long, int, int, const QString &picturePath)
{
    m_picturePath = picturePath;
    return QImage(picturePath).isNull() ? -1 : 0;
}
