#include "CNetUPNPConfig.h"

#include "FormPlacement.h"
#include "GuiLogging.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QTextBrowser>

namespace {

// NET_UPNP_CONFIG_INFO: the switch (the only byte the page writes), the
// device's mapping status, then the three mapped ports.
constexpr int kEnabled = 0;
constexpr int kMapped = 1;
constexpr int kHttpPort = 4;
constexpr int kTcpPort = 8;
constexpr int kMobilePort = 12;
constexpr int kFieldWidth = 150;
const QRect kInnerGeometry(41, 42, 231, 231);

} // namespace

CNetUPNPConfig::CNetUPNPConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetUPNPConfig"));
    resize(477, 413);
    createWidgets();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    textBrowser->setText(tr("Make sure UPNP is running on rounter,before using this."));
}

// The controls sit in one inner widget at (41, 42), 231 x 231; it grows
// only when the skin's font needs more room for the texts.
void CNetUPNPConfig::createWidgets()
{
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    auto *grid = new QGridLayout(widget);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(0, 0, 0, 0);
    checkBoxEnableUPNP = new QCheckBox(tr("Enable"), widget);
    checkBoxEnableUPNP->setObjectName(QStringLiteral("checkBoxEnableUPNP"));
    grid->addWidget(checkBoxEnableUPNP, 0, 0);
    const auto port = [&](const char *labelName, const QString &caption, const char *name, int row) {
        auto *label = new QLabel(caption, widget);
        label->setObjectName(QLatin1String(labelName));
        auto *field = new QLineEdit(widget);
        field->setObjectName(QLatin1String(name));
        field->setMaximumWidth(kFieldWidth);
        field->setValidator(new QIntValidator(1, 65535, field));
        field->setEnabled(false); // display only, whatever a fill enables
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        return field;
    };
    lineEditHttpPort = port("labelHttpPort", tr("Http Port"), "lineEditHttpPort", 1);
    lineEditTcpPort = port("labelTcpPort", tr("Tcp Port"), "lineEditTcpPort", 2);
    lineEditMobilePort = port("labelMobilePort", tr("Mobile Port"), "lineEditMobilePort", 3);
    auto *tip = new QLabel(tr("UPNP Tip"), widget);
    tip->setObjectName(QStringLiteral("labelUPNPTip"));
    textBrowser = new QTextBrowser(widget);
    textBrowser->setObjectName(QStringLiteral("textBrowser"));
    grid->addWidget(tip, 4, 0);
    grid->addWidget(textBrowser, 4, 1, 2, 1);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 5, 2);
    placeAtLeast(widget, kInnerGeometry);
}

void CNetUPNPConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "updateUPNPConfig";
    setControlsEnabled(ok != 0);
    checkBoxEnableUPNP->setChecked(flagAt(kEnabled));
    // The ports mean something only while the mapping is on and made.
    const bool mapped = flagAt(kEnabled) && flagAt(kMapped);
    lineEditHttpPort->setText(QString::number(mapped ? int32At(kHttpPort) : 0));
    lineEditTcpPort->setText(QString::number(mapped ? int32At(kTcpPort) : 0));
    lineEditMobilePort->setText(QString::number(mapped ? int32At(kMobilePort) : 0));
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

void CNetUPNPConfig::onSaveConfig()
{
    setFlagAt(kEnabled, checkBoxEnableUPNP->isChecked());
    CConfigPageBase::onSaveConfig();
}
