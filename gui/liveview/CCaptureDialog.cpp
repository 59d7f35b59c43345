#include "CCaptureDialog.h"

#include "CGlobalLogic.h"

#include <QDateTime>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel *centredLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QToolButton *commonButton(QWidget *parent, const QString &text)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("CommonToolButton"));
    button->setMinimumSize(75, 30);
    button->setText(text);
    return button;
}

QString afterLastSlash(const QString &path)
{
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    return slash < 0 ? path : path.mid(slash + 1);
}

QString beforeLastSlash(const QString &path)
{
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    return slash < 0 ? path : path.left(slash);
}

} // namespace

CCaptureDialog::CCaptureDialog(QWidget *parent) : CBoxDialog(QStringLiteral("CCaptureDlg"), parent)
{
    setFixedSize(800, 500);
    setWindowTitle(tr("Capture Infomation"));
    buildPictureBox();
    buildInformationGrid();
    buildBottomRow();
}

void CCaptureDialog::buildPictureBox()
{
    m_pictureBox = new QGroupBox(tr("20150112_0101.bmp"), this);
    m_pictureBox->setObjectName(QStringLiteral("groupBoxPic"));
    m_pictureBox->setGeometry(20, 40, 491, 411);
    auto *holder = new QWidget(m_pictureBox);
    holder->setObjectName(QStringLiteral("verticalLayoutWidget"));
    holder->setGeometry(10, 20, 471, 381);
    auto *layout = new QVBoxLayout(holder);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    m_picture = new QLabel(holder);
    m_picture->setObjectName(QStringLiteral("Picture"));
    m_picture->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    layout->addWidget(m_picture);
}

QLabel *CCaptureDialog::addGridRow(int row, const QString &caption, const QString &name, const QString &value)
{
    auto *grid = static_cast<QGridLayout *>(m_gridWidget->layout());
    grid->addWidget(centredLabel(m_gridWidget, QStringLiteral("caption%1").arg(row), caption), row, 0);
    QLabel *label = centredLabel(m_gridWidget, name, value);
    grid->addWidget(label, row, 1);
    return label;
}

void CCaptureDialog::buildInformationGrid()
{
    m_gridWidget = new QWidget(this);
    m_gridWidget->setObjectName(QStringLiteral("gridLayoutWidget"));
    m_gridWidget->setGeometry(520, 50, 260, 437);
    auto *grid = new QGridLayout(m_gridWidget);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(20);
    grid->setContentsMargins(0, 40, 0, 0);
    m_deviceName = addGridRow(0, tr("Device:"), QStringLiteral("labelDeviceName"), QStringLiteral("192.168.1.100"));
    m_channel = addGridRow(1, tr("Channel:"), QStringLiteral("labelChannel"), QStringLiteral("1"));
    m_dateTime = addGridRow(2, tr("Time:"), QStringLiteral("labelDateTime"), QStringLiteral("2015-01-21,23:34:29"));
    m_dateTime->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_format = addGridRow(3, tr("Format:"), QStringLiteral("labelFormat"), QStringLiteral("BMP"));
    m_size = addGridRow(4, tr("Size:"), QStringLiteral("labelSize"), QStringLiteral("1080*720"));
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 0);
}

void CCaptureDialog::buildBottomRow()
{
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("horizontalLayoutWidget"));
    row->setGeometry(20, 460, 701, 32);
    auto *layout = new QHBoxLayout(row);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *caption = new QLabel(tr("Save Path:"), row);
    caption->setObjectName(QStringLiteral("label_10"));
    layout->addWidget(caption);
    m_savePath = new QLineEdit(row);
    m_savePath->setObjectName(QStringLiteral("lineEditSavePath"));
    m_savePath->setEnabled(false);
    m_savePath->setReadOnly(true);
    m_savePath->setContextMenuPolicy(Qt::NoContextMenu);
    m_savePath->setMinimumWidth(300);
    layout->addWidget(m_savePath);
    QToolButton *save = commonButton(row, tr("Save"));
    QToolButton *cancel = commonButton(row, tr("Cancel"));
    layout->addWidget(save);
    layout->addWidget(cancel);
    connect(save, &QToolButton::clicked, this, &CCaptureDialog::onSavePicure);
    connect(cancel, &QToolButton::clicked, this, &CCaptureDialog::onCancel);
}

// The picture's own file suffix names its format; a folder name never does.
QString CCaptureDialog::formatOf(const QString &path)
{
    const QString suffix = afterLastSlash(path).section(QLatin1Char('.'), -1).toLower();
    if (suffix == QLatin1String("bmp"))
        return QStringLiteral("BMP");
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return QStringLiteral("JPG");
    if (suffix == QLatin1String("png"))
        return QStringLiteral("PNG");
    return QString();
}

int CCaptureDialog::setCaptureInfo(long deviceId, int channel, int, const QString &picturePath)
{
    Tavrin_DeviceInfo device;
    QString name;
    if (CGlobalLogic::Instance()->getDeviceInfo(int(deviceId), &device) > 0)
        name = QString::fromLocal8Bit(device.Name, int(qstrnlen(device.Name, sizeof device.Name)));
    m_deviceName->setText(name);
    m_channel->setText(QString::number(channel + 1));
    m_picturePath = picturePath;
    m_image = QImage(picturePath);
    m_loaded = !m_image.isNull();
    if (!m_loaded)
        return -1;
    m_pictureBox->setTitle(afterLastSlash(picturePath));
    m_dateTime->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd,hh:mm:ss")));
    const QString format = formatOf(picturePath);
    if (!format.isEmpty())
        m_format->setText(format);
    m_size->setText(QStringLiteral("%1*%2").arg(m_image.width()).arg(m_image.height()));
    m_savePath->setText(beforeLastSlash(picturePath));
    return 0;
}

void CCaptureDialog::showEvent(QShowEvent *event)
{
    CBoxDialog::showEvent(event);
    if (m_image.isNull() || !m_loaded)
        return;
    const int width = m_picture->width();
    const int height = int(double(m_image.height()) / m_image.width() * width);
    m_picture->setFixedSize(width, height);
    m_picture->setPixmap(QPixmap::fromImage(m_image.scaled(width, height, Qt::IgnoreAspectRatio,
                                                           Qt::FastTransformation)));
}

void CCaptureDialog::onSavePicure() { accept(); }

void CCaptureDialog::onBrowseSavePath()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Open Directory"), m_savePath->text(), QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (!folder.isEmpty())
        m_savePath->setText(folder);
}

void CCaptureDialog::onCancel() { reject(); }
