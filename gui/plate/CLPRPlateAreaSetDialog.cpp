#include "CLPRPlateAreaSetDialog.h"

#include "CCheckCombox.h"
#include "CGlobalLogic.h"
#include "CLabelPlateArea.h"
#include "FancyMessageBox.h"
#include "PlateProvinceTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QToolButton>
#include <cstring>

namespace {

constexpr int kFieldWidth = 120;
constexpr int kFieldMinHeight = 20;
constexpr int kFieldMaxHeight = 25;
const QSize kPictureSize(640, 360);
// The room a snapshot has at the dialog's largest height, 550: less the
// 50-pixel title band, the 25-pixel button row, the margin under it and the
// spacing between the rows. A 16:9 snapshot is shown 640 x 360, a 4:3 one
// 593 x 445.
const QSize kPictureRoom(640, 445);
// Marks a list item that stands for a record value the list does not hold.
constexpr int kUnlistedRole = Qt::UserRole + 1;

const char *const kPlateTypes[] = {
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Plate Unknown"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Plate Blue"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Plate Black"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Plate Yellow"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Plate Yellow2"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Plate Police"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Plate Army Police"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Plate Individuality"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Plate Army"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Plate Army2")};
const char *const kVehicleBrands[] = {
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Unknown"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Toyota"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Volkswagen"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Honda"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Peugeot"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Hyundai"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Buick"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Audi"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Kia"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Jeep"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Tord"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Benz"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "BMW"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Mazda"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Suzuki"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Citroen"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Nissan"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Mitsubishi"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Lexus"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Chevrolet"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Volvo"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Fiat"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "BYD"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Chery")};
const char *const kVehicleSizes[] = {QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Car"),
                                     QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Minibus")};
const char *const kVehicleColors[] = {
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Bule"), QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Yellow"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "White"), QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Black"),
    QT_TRANSLATE_NOOP("CLPRPlateAreaSetDialog", "Other")};

// Fields are at least 120 wide and take the width the captions leave.
void fixField(QWidget *field)
{
    field->setMinimumWidth(kFieldWidth);
    field->setMinimumHeight(kFieldMinHeight);
    field->setMaximumHeight(kFieldMaxHeight);
}

QString unlistedText(const QString &value)
{
    return QCoreApplication::translate("CLPRPlateAreaSetDialog", "%1 (not in the list)").arg(value);
}

} // namespace

CLPRPlateAreaSetDialog::CLPRPlateAreaSetDialog(QWidget *parent) : CBoxDialog(QString(), parent)
{
    setObjectName(QStringLiteral("CLPRPlateAreaSetDialog"));
    setWindowTitle(tr("Plate Area and Config"));
    resize(940, 500);
    setMinimumSize(750, 500);
    setMaximumSize(940, 550);
    createWidgets();
    createLayout();
    PlateProvinceTable::fillProvinces(comboBoxProvinceName);
    connect(comboBoxProvinceName, &QComboBox::currentIndexChanged, this,
            &CLPRPlateAreaSetDialog::onCurrentProvinecNameChanged);
    connect(comboBoxCityName, &QComboBox::currentIndexChanged, this,
            &CLPRPlateAreaSetDialog::onCurrentCityNameChanged);
    comboBoxProvinceName->setCurrentIndex(0);
    fillCheckLists();
    lineEditMaxWidth->setText(QStringLiteral("160"));
    lineEditMinWidth->setText(QStringLiteral("100"));
    lineEditMaxWidth->setValidator(new QIntValidator(0, kMaxPlateWidth, lineEditMaxWidth));
    lineEditMinWidth->setValidator(new QIntValidator(0, kMaxPlateWidth, lineEditMinWidth));
    for (QWidget *hidden : QList<QWidget *>{checkBoxEnable, labellabelPlateColor, comboBoxPlateColorType,
                                            toolButtonApply})
        hidden->hide();
    connectSignals();
}

void CLPRPlateAreaSetDialog::createWidgets()
{
    labelPicture = new CLabelPlateArea(this);
    labelPicture->setObjectName(QStringLiteral("labelPicture"));
    labelPicture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    labelPicture->setMinimumSize(kPictureSize);
    labelPicture->setMaximumSize(kPictureSize);
    labelPicture->setPictureRoom(kPictureRoom);
    createFields();
    const auto newButton = [this](const char *name, const QString &text) {
        auto *made = new QToolButton(this);
        made->setObjectName(QLatin1String(name));
        made->setText(text);
        made->setFixedSize(75, 25);
        return made;
    };
    toolButtonApply = newButton("toolButtonApply", tr("Apply"));
    toolButtonOK = newButton("toolButtonOK", tr("OK"));
    toolButtonCancel = newButton("toolButtonCancel", tr("Cancel"));
}

void CLPRPlateAreaSetDialog::createFields()
{
    // A caption never gets less than its text: the fields take what is left.
    const auto newLabel = [this](const char *name, const QString &text) {
        auto *made = new QLabel(text, this);
        made->setObjectName(QLatin1String(name));
        made->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        made->setMinimumHeight(kFieldMinHeight);
        made->setMaximumHeight(kFieldMaxHeight);
        return made;
    };
    const auto newCheckList = [this](const char *name) {
        auto *made = new CCheckCombox(this);
        made->setObjectName(QLatin1String(name));
        made->setMinimumWidth(kFieldWidth);
        return made;
    };
    checkBoxEnable = new QCheckBox(tr("Enable"), this);
    checkBoxEnable->setObjectName(QStringLiteral("checkBoxEnable"));
    checkBoxEnable->setMinimumWidth(kFieldWidth);
    checkBoxEnable->setMinimumHeight(kFieldMinHeight);
    labelProvince = newLabel("labelProvince", tr("Province Name"));
    comboBoxProvinceName = new QComboBox(this);
    comboBoxProvinceName->setObjectName(QStringLiteral("comboBoxProvinceName"));
    fixField(comboBoxProvinceName);
    label_2 = newLabel("label_2", tr("City Name"));
    comboBoxCityName = new QComboBox(this);
    comboBoxCityName->setObjectName(QStringLiteral("comboBoxCityName"));
    fixField(comboBoxCityName);
    labelLicensePlatePrefix = newLabel("labelLicensePlatePrefix", tr("License plate prefix"));
    labellabelLicensePlatePrefixShow = newLabel("labellabelLicensePlatePrefixShow", QString());
    fixField(labellabelLicensePlatePrefixShow);
    labelPlateType = newLabel("labelPlateType", tr("Plate Type"));
    comboBoxPlateType = newCheckList("comboBoxPlateType");
    labellabelPlateColor = newLabel("labellabelPlateColor", tr("Plate Color"));
    comboBoxPlateColorType = newCheckList("comboBoxPlateColorType");
    labelVehicleBrondType = newLabel("labelVehicleBrondType", tr("Vehicle Brond Type"));
    comboBoxVehicleBrondType = newCheckList("comboBoxVehicleBrondType");
    labelVehicleSizeType = newLabel("labelVehicleSizeType", tr("Vehicle Size Type"));
    comboBoxVehicleSizeType = newCheckList("comboBoxVehicleSizeType");
    labelVehicleColorType = newLabel("labelVehicleColorType", tr("Vehicle Color Type"));
    comboBoxVehicleColorType = newCheckList("comboBoxVehicleColorType");
    label = newLabel("label", tr("Max Width"));
    lineEditMaxWidth = new QLineEdit(this);
    lineEditMaxWidth->setObjectName(QStringLiteral("lineEditMaxWidth"));
    fixField(lineEditMaxWidth);
    label_3 = newLabel("label_3", tr("Min Width"));
    lineEditMinWidth = new QLineEdit(this);
    lineEditMinWidth->setObjectName(QStringLiteral("lineEditMinWidth"));
    fixField(lineEditMinWidth);
}

// The top margin leaves room for the painted title band.
void CLPRPlateAreaSetDialog::createLayout()
{
    auto *fields = new QGridLayout;
    fields->setObjectName(QStringLiteral("gridLayout_2"));
    fields->setSpacing(10);
    fields->addWidget(checkBoxEnable, 0, 1);
    const QList<std::pair<QWidget *, QWidget *>> rows{
        {labelProvince, comboBoxProvinceName},
        {label_2, comboBoxCityName},
        {labelLicensePlatePrefix, labellabelLicensePlatePrefixShow},
        {labelPlateType, comboBoxPlateType},
        {labellabelPlateColor, comboBoxPlateColorType},
        {labelVehicleBrondType, comboBoxVehicleBrondType},
        {labelVehicleSizeType, comboBoxVehicleSizeType},
        {labelVehicleColorType, comboBoxVehicleColorType},
        {label, lineEditMaxWidth},
        {label_3, lineEditMinWidth}};
    int row = 1;
    for (const auto &[caption, field] : rows) {
        fields->addWidget(caption, row, 0);
        fields->addWidget(field, row++, 1);
    }
    fields->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), row, 0, 1, 2);
    auto *buttons = new QGridLayout;
    buttons->setObjectName(QStringLiteral("gridLayout"));
    buttons->setSpacing(15);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    buttons->addWidget(toolButtonApply, 0, 1);
    buttons->addWidget(toolButtonOK, 0, 2);
    buttons->addWidget(toolButtonCancel, 0, 3);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_3"));
    grid->setSpacing(10);
    grid->setContentsMargins(0, 50, 0, 10);
    grid->addWidget(labelPicture, 0, 0);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    grid->addLayout(fields, 0, 1, 2, 1);
    grid->addLayout(buttons, 2, 0, 1, 2);
}

// Types 8 and 9 have no bit in the record's byte: offered, but not to tick.
void CLPRPlateAreaSetDialog::fillCheckLists()
{
    const auto fill = [](CCheckCombox *list, const auto &texts) {
        list->clear();
        long id = 0;
        for (const char *text : texts)
            list->addCheckItem(tr(text), false, id++, 0);
    };
    fill(comboBoxPlateType, kPlateTypes);
    fill(comboBoxVehicleBrondType, kVehicleBrands);
    fill(comboBoxVehicleSizeType, kVehicleSizes);
    fill(comboBoxVehicleColorType, kVehicleColors);
    auto *plateTypes = qobject_cast<QStandardItemModel *>(comboBoxPlateType->model());
    for (int type = kStoredPlateTypes; plateTypes && type < comboBoxPlateType->count(); ++type)
        plateTypes->item(type)->setEnabled(false);
}

void CLPRPlateAreaSetDialog::connectSignals()
{
    connect(toolButtonOK, &QToolButton::clicked, this, &CLPRPlateAreaSetDialog::onOK);
    connect(toolButtonApply, &QToolButton::clicked, this, &CLPRPlateAreaSetDialog::onApply);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CLPRPlateAreaSetDialog::onCancel);
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CLPRPlateAreaSetDialog::onStateChanged);
    connect(lineEditMaxWidth, &QLineEdit::textChanged, this, &CLPRPlateAreaSetDialog::onMaxPlateCodeWidthChanged);
    connect(lineEditMinWidth, &QLineEdit::textChanged, this, &CLPRPlateAreaSetDialog::onMinPlateCodeWidthChanged);
    connect(this, &CLPRPlateAreaSetDialog::setMaxOrMinPlateSize, labelPicture,
            &CLabelPlateArea::onSetMaxOrMinPlateSize);
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    connect(gateway, &CGlobalLogic::updateGetDeviceConfigByFunction_LPRAreaSetConfig, this,
            &CLPRPlateAreaSetDialog::onUpdateGetLPRAreaSetConfig);
    connect(gateway, &CGlobalLogic::updateSetDeviceConfigByFunction_LPRAreaSetConfig, this,
            &CLPRPlateAreaSetDialog::onUpdateSetLPRAreaSetConfig);
}

void CLPRPlateAreaSetDialog::setDevice(long device, int channel)
{
    m_device.set(device, channel);
}

int CLPRPlateAreaSetDialog::setAreaConfig(const char *record, const QString &picturePath)
{
    if (record)
        std::memcpy(&m_record, record, sizeof m_record);
    m_picturePath = picturePath;
    return 1;
}

int CLPRPlateAreaSetDialog::getAreaConfig(char *out) const
{
    std::memcpy(out, &m_record, sizeof m_record);
    return 1;
}

void CLPRPlateAreaSetDialog::showEvent(QShowEvent *event)
{
    m_device.read(LprFunction::LPRAreaSetConfig, &m_exchange);
    CBoxDialog::showEvent(event);
}

void CLPRPlateAreaSetDialog::onCurrentProvinecNameChanged(int index)
{
    PlateProvinceTable::fillCities(comboBoxCityName, index < 0 ? -1 : comboBoxProvinceName->itemData(index).toInt());
}

void CLPRPlateAreaSetDialog::onCurrentCityNameChanged(int row)
{
    if (comboBoxProvinceName->currentIndex() < 0 || row < 0)
        return;
    labellabelLicensePlatePrefixShow->setText(
        PlateProvinceTable::prefix(currentItemData(comboBoxProvinceName), comboBoxCityName->itemData(row).toInt()));
}

void CLPRPlateAreaSetDialog::onUpdateCapturePic(const QString &) {}

void CLPRPlateAreaSetDialog::onUpdateGetLPRAreaSetConfig(long device, int channel, int function, int result,
                                                         const QByteArray &record)
{
    if (!m_device.owns(device, channel, function, LprFunction::LPRAreaSetConfig))
        return;
    if (!LprDevice::takeRecord(m_exchange, result, record)) {
        FancyMessageBox::showMessage(tr("Get Area Set Config Failed"));
        return;
    }
    FancyMessageBox::showMessage(tr("Get Area Set Config Success"));
    std::memcpy(&m_record, m_exchange.bytes + PLATE_AREA_CONFIG_OFFSET, sizeof m_record);
    onUpdateConfig();
    // The camera counts plates crossing a horizontal line as wide as the area.
    m_record.lineX1 = m_record.areaLeft;
    m_record.lineX2 = m_record.areaLeft + m_record.areaWidth;
    m_record.lineY1 = m_record.lineY2;
    labelPicture->setAreaConfig(reinterpret_cast<const char *>(&m_record), m_picturePath);
    // A taller snapshot (4:3) needs more of the dialog than its first size.
    resize(size().expandedTo(minimumSizeHint()).boundedTo(maximumSize()));
}

void CLPRPlateAreaSetDialog::onUpdateConfig()
{
    lineEditMinWidth->setText(QString::number(m_record.minPlateWidth));
    lineEditMaxWidth->setText(QString::number(m_record.maxPlateWidth));
    selectItemByData(comboBoxProvinceName, m_record.province, unlistedText(QString::number(m_record.province)));
    const bool letter = m_record.city >= 0 && m_record.city < PlateProvinceTable::kLetterCount;
    selectItemByData(comboBoxCityName, m_record.city,
                     unlistedText(letter ? QString(QLatin1Char(PlateProvinceTable::kPlateLetters[m_record.city]))
                                         : QString::number(m_record.city)));
    // The byte is a mask of types 0-7, never a signed number.
    setCheckedMask(comboBoxPlateType, quint32(m_record.plateTypes));
    setCheckedMask(comboBoxVehicleBrondType, quint32(m_record.vehicleBrands));
    setCheckedMask(comboBoxVehicleSizeType, quint32(m_record.vehicleSizes));
    setCheckedMask(comboBoxVehicleColorType, quint32(m_record.vehicleColors));
}

bool CLPRPlateAreaSetDialog::uiToConfig()
{
    const int max = lineEditMaxWidth->text().toInt();
    const int min = lineEditMinWidth->text().toInt();
    if (max < kMinPlateWidth || max > kMaxPlateWidth || min < kMinPlateWidth || min > kMaxPlateWidth || min >= max) {
        FancyMessageBox::showMessage(tr("MaxWidth or MinWidth error."));
        return false;
    }
    m_record.maxPlateWidth = max;
    m_record.minPlateWidth = min;
    m_record.province = currentItemData(comboBoxProvinceName);
    m_record.city = currentItemData(comboBoxCityName);
    m_record.plateTypes = static_cast<unsigned char>(checkedMask(comboBoxPlateType));
    m_record.vehicleBrands = static_cast<int>(checkedMask(comboBoxVehicleBrondType));
    m_record.vehicleSizes = static_cast<unsigned char>(checkedMask(comboBoxVehicleSizeType));
    m_record.vehicleColors = static_cast<unsigned char>(checkedMask(comboBoxVehicleColorType));
    labelPicture->getAreaConfig(reinterpret_cast<char *>(&m_record));
    return true;
}

// The dialog stays open until the camera answers.
void CLPRPlateAreaSetDialog::onOK()
{
    onApply();
}

void CLPRPlateAreaSetDialog::onApply()
{
    if (!uiToConfig())
        return;
    std::memcpy(m_exchange.bytes + PLATE_AREA_CONFIG_OFFSET, &m_record, sizeof m_record);
    m_device.write(LprFunction::LPRAreaSetConfig, &m_exchange);
}

void CLPRPlateAreaSetDialog::onCancel()
{
    accept();
}

void CLPRPlateAreaSetDialog::onUpdateSetLPRAreaSetConfig(long device, int channel, int function, int result)
{
    if (!m_device.owns(device, channel, function, LprFunction::LPRAreaSetConfig))
        return;
    if (!LprDevice::succeeded(result)) {
        FancyMessageBox::showMessage(tr("Set Area Set Config Failed"));
        return;
    }
    FancyMessageBox::showMessage(tr("Set Area Set Config Success"));
    accept();
}

void CLPRPlateAreaSetDialog::onStateChanged(int state)
{
    for (QWidget *field : QList<QWidget *>{comboBoxCityName, comboBoxPlateType, comboBoxProvinceName, lineEditMaxWidth,
                                           lineEditMinWidth, labelPicture, labellabelLicensePlatePrefixShow})
        field->setEnabled(state > 0);
}

void CLPRPlateAreaSetDialog::onMaxPlateCodeWidthChanged(const QString &text)
{
    emit setMaxOrMinPlateSize(text.toInt(), lineEditMinWidth->text().toInt());
}

void CLPRPlateAreaSetDialog::onMinPlateCodeWidthChanged(const QString &text)
{
    emit setMaxOrMinPlateSize(lineEditMaxWidth->text().toInt(), text.toInt());
}

// A value the list lacks (a prefix the camera holds that the table does not
// know) is shown as a marked item of its own that carries the value, so OK
// writes it back as it was read. A later read drops that item again.
void CLPRPlateAreaSetDialog::selectItemByData(QComboBox *box, int value, const QString &unlisted)
{
    for (int i = box->count() - 1; i >= 0; --i)
        if (box->itemData(i, kUnlistedRole).toBool() && box->itemData(i).toInt() != value)
            box->removeItem(i);
    int index = box->findData(value);
    if (index < 0) {
        box->addItem(unlisted, value);
        index = box->count() - 1;
        box->setItemData(index, true, kUnlistedRole);
    }
    box->setCurrentIndex(index);
}

int CLPRPlateAreaSetDialog::currentItemData(const QComboBox *box)
{
    return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
}

// Each item's data is "<id>:<second id>:<0|1>".
quint32 CLPRPlateAreaSetDialog::checkedMask(const CCheckCombox *list)
{
    quint32 mask = 0;
    for (int i = 0; i < list->count(); ++i) {
        const QStringList fields = list->itemData(i).toString().split(QLatin1Char(':'));
        const int id = fields.value(0).toInt();
        if (fields.value(2) == QLatin1String("1") && id >= 0 && id < 32)
            mask |= 1u << id;
    }
    return mask;
}

void CLPRPlateAreaSetDialog::setCheckedMask(CCheckCombox *list, quint32 mask)
{
    for (int i = 0; i < list->count(); ++i) {
        const int id = list->itemData(i).toString().section(QLatin1Char(':'), 0, 0).toInt();
        list->setItemChecked(i, id >= 0 && id < 32 && (mask & (1u << id)));
    }
}
