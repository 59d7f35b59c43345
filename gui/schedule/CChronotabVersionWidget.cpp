#include "CChronotabVersionWidget.h"

#include "CAppVersionInfo.h"
#include "TavrinTypes.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>

CChronotabVersionWidget::CChronotabVersionWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CChronotabVersionWidget"));
    resize(603, 472);
    setWindowTitle(tr("CChronotabVersionWidget"));
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(20);
    grid->setContentsMargins(40, 40, 20, 20);
    m_name = addRow(0, QStringLiteral("labelName"), tr("Name"));
    m_channels = addRow(1, QStringLiteral("labelMaxSupportChannels"), tr("Max Support Channels"));
    m_version = addRow(2, QStringLiteral("labelVersion"), tr("Version"));
    grid->addItem(new QSpacerItem(320, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);
    grid->addItem(new QSpacerItem(20, 302, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 1);

    const AppVersionRecord &chronotab = CAppVersionInfo::Instance()->getChronotabVersionInfo();
    m_name->setText(chronotab.appName);
    m_channels->setText(QString::number(TAVRIN_CHRONOTAB_SLOTS));
    m_version->setText(chronotab.version);
}

QLabel *CChronotabVersionWidget::addRow(int row, const QString &name, const QString &caption)
{
    auto *grid = static_cast<QGridLayout *>(layout());
    auto *label = new QLabel(caption, this);
    label->setObjectName(name);
    auto *value = new QLabel(this);
    value->setObjectName(name + QStringLiteral("2"));
    grid->addWidget(label, row, 0);
    grid->addWidget(value, row, 1);
    return value;
}

QString CChronotabVersionWidget::nameText() const { return m_name->text(); }
QString CChronotabVersionWidget::channelsText() const { return m_channels->text(); }
QString CChronotabVersionWidget::versionText() const { return m_version->text(); }
