#include "CLPRConfig.h"

#include "ContainerButton.h"
#include "CAreaPictureLabel.h"
#include "DeviceValueItem.h"
#include "FancyMessageBox.h"
#include "PlateProvinceTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cstring>

namespace {

constexpr int kPictureWidth = 540;
constexpr int kPictureHeight = 360;

} // namespace

CLPRConfig::CLPRConfig(QWidget *parent) : CPictureAreaDialog(QString(), parent)
{
    setObjectName(QStringLiteral("CLPRConfig"));
    setWindowTitle(tr("Plate Area and Config"));
    resize(784, 564);
    createWidgets();
    createLayout();
    PlateProvinceTable::fillProvinces(comboBoxProvinceName);
    connectSignals();
    comboBoxProvinceName->setCurrentIndex(0);
    lineEditMaxWidth->setText(QStringLiteral("160"));
    lineEditMinWidth->setText(QStringLiteral("100"));
}

void CLPRConfig::createWidgets()
{
    const auto newLabel = [this](const char *name, const QString &text) {
        auto *made = new QLabel(text, this);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    const auto newCombo = [this](const char *name) {
        auto *made = new QComboBox(this);
        made->setObjectName(QLatin1String(name));
        made->setMinimumWidth(160);
        return made;
    };
    const auto newEdit = [this](const char *name) {
        auto *made = new QLineEdit(this);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    const auto newButton = [this](const QString &text) { return makeContainerButton(this, text); };
    labelPicture = new CAreaPictureLabel(this);
    labelPicture->setObjectName(QStringLiteral("labelPicture"));
    labelPicture->setFixedSize(kPictureWidth, kPictureHeight);
    setPictureLabel(labelPicture);
    label_3 = newLabel("label_3", tr("Min Width"));
    lineEditMinWidth = newEdit("lineEditMinWidth");
    label = newLabel("label", tr("Max Width"));
    lineEditMaxWidth = newEdit("lineEditMaxWidth");
    labellabelLicensePlateType = newLabel("labellabelLicensePlateType", tr("License plate Type"));
    comboBoxlabelLicensePlateType = newCombo("comboBoxlabelLicensePlateType");
    labelProvince = newLabel("labelProvince", tr("Province Name"));
    comboBoxProvinceName = newCombo("comboBoxProvinceName");
    label_2 = newLabel("label_2", tr("City Name"));
    comboBoxCityName = newCombo("comboBoxCityName");
    labelLicensePlatePrefix = newLabel("labelLicensePlatePrefix", tr("License plate prefix"));
    labellabelLicensePlatePrefixShow = newLabel("labellabelLicensePlatePrefixShow", QString());
    checkBoxEnable = new QCheckBox(tr("Enable"), this);
    checkBoxEnable->setObjectName(QStringLiteral("checkBoxEnable"));
    toolButtonApply = newButton(tr("Apply"));
    toolButtonOK = newButton(tr("OK"));
    toolButtonCancel = newButton(tr("Cancel"));
    // The plate type is not offered, and nothing else enables the dialog.
    for (QWidget *hidden :
         QList<QWidget *>{labellabelLicensePlateType, comboBoxlabelLicensePlateType, checkBoxEnable, toolButtonApply})
        hidden->hide();
}

void CLPRConfig::createLayout()
{
    auto *fields = new QGridLayout;
    fields->setSpacing(10);
    int row = 0;
    const auto pair = [&](QWidget *name, QWidget *field) {
        fields->addWidget(name, row, 0);
        fields->addWidget(field, row++, 1);
    };
    pair(label_3, lineEditMinWidth);
    pair(label, lineEditMaxWidth);
    pair(labellabelLicensePlateType, comboBoxlabelLicensePlateType);
    pair(labelProvince, comboBoxProvinceName);
    pair(label_2, comboBoxCityName);
    pair(labelLicensePlatePrefix, labellabelLicensePlatePrefixShow);
    fields->addWidget(checkBoxEnable, row++, 0, 1, 2);
    fields->setRowStretch(row, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(toolButtonApply);
    buttons->addWidget(toolButtonOK);
    buttons->addWidget(toolButtonCancel);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 40, 10, 10);
    grid->setSpacing(10);
    grid->addWidget(labelPicture, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    grid->addLayout(fields, 0, 1);
    grid->addLayout(buttons, 1, 0, 1, 2);
}

void CLPRConfig::connectSignals()
{
    connect(comboBoxProvinceName, &QComboBox::currentIndexChanged, this, &CLPRConfig::onCurrentProvinecNameChanged);
    connect(comboBoxCityName, &QComboBox::currentIndexChanged, this, &CLPRConfig::onCurrentCityNameChanged);
    connect(toolButtonOK, &QToolButton::clicked, this, &CLPRConfig::onOK);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CLPRConfig::onCancel);
    connect(toolButtonApply, &QToolButton::clicked, this, &CLPRConfig::onApply);
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CLPRConfig::onStateChanged);
}

int CLPRConfig::setAreaConfig(const char *block, const QString &picturePath)
{
    if (block) {
        std::memcpy(&m_block, block, sizeof m_block);
        onUpdateConfig();
    }
    setPicturePath(picturePath);
    if (!picturePath.isEmpty())
        onUpdateCapturePic(picturePath);
    return 1;
}

PlateAreaConfig CLPRConfig::block() const
{
    PlateAreaConfig copy = m_block;
    const AreaRect8192 dragged = area();
    copy.areaLeft = dragged.x;
    copy.areaTop = dragged.y;
    copy.areaWidth = dragged.width;
    copy.areaHeight = dragged.height;
    return copy;
}

int CLPRConfig::getAreaConfig(char *out) const
{
    const PlateAreaConfig copy = block();
    std::memcpy(out, &copy, sizeof copy);
    return 1;
}

void CLPRConfig::onCurrentProvinecNameChanged(int index)
{
    PlateProvinceTable::fillCities(comboBoxCityName, index < 0 ? -1 : comboBoxProvinceName->itemData(index).toInt());
}

void CLPRConfig::onCurrentCityNameChanged(int index)
{
    if (index < 0 || comboBoxProvinceName->currentIndex() < 0)
        return;
    labellabelLicensePlatePrefixShow->setText(PlateProvinceTable::prefix(
        comboBoxProvinceName->currentData().toInt(), comboBoxCityName->itemData(index).toInt()));
}

void CLPRConfig::onUpdateCapturePic(const QString &path)
{
    showPicture(path);
}

void CLPRConfig::onUpdateConfig()
{
    lineEditMinWidth->setText(QString::number(m_block.minPlateWidth));
    lineEditMaxWidth->setText(QString::number(m_block.maxPlateWidth));
    // A prefix the lists lack shows as the device's own items and is kept.
    DeviceValueItem::selectData(comboBoxProvinceName, m_block.province, QString::number(m_block.province));
    const bool letter = m_block.city >= 0 && m_block.city < PlateProvinceTable::kLetterCount;
    DeviceValueItem::selectData(comboBoxCityName, m_block.city,
                                letter ? QString(QLatin1Char(PlateProvinceTable::kPlateLetters[m_block.city]))
                                       : QString::number(m_block.city));
    setArea({m_block.areaLeft, m_block.areaTop, m_block.areaWidth, m_block.areaHeight});
}

void CLPRConfig::onSaveConfig()
{
    const int maximum = lineEditMaxWidth->text().toInt();
    const int minimum = lineEditMinWidth->text().toInt();
    const auto inRange = [](int width) { return width >= kMinWidth && width <= kMaxWidth; };
    if (!inRange(maximum) || !inRange(minimum) || minimum > maximum) {
        FancyMessageBox::showMessage(tr("MaxWidth or MinWidth error."));
        return;
    }
    m_block.maxPlateWidth = maximum;
    m_block.minPlateWidth = minimum;
    if (!DeviceValueItem::keepsStored(comboBoxProvinceName))
        m_block.province = comboBoxProvinceName->currentData().toInt();
    if (!DeviceValueItem::keepsStored(comboBoxCityName))
        m_block.city = comboBoxCityName->currentData().toInt();
}

// The dialog closes after a refused width too; its toast stays on screen.
void CLPRConfig::onOK()
{
    onSaveConfig();
    done(QDialog::Accepted);
}

void CLPRConfig::onApply()
{
    onSaveConfig();
}

// An area dragged before stays in the block.
void CLPRConfig::onCancel()
{
    done(QDialog::Accepted);
}

void CLPRConfig::onStateChanged(int state)
{
    for (QWidget *field : QList<QWidget *>{comboBoxCityName, comboBoxlabelLicensePlateType, comboBoxProvinceName,
                                           lineEditMaxWidth, lineEditMinWidth, labelPicture,
                                           labellabelLicensePlatePrefixShow})
        field->setEnabled(state > 0);
}
