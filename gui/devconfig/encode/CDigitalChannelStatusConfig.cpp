#include "CDigitalChannelStatusConfig.h"

#include "GuiLogging.h"
#include "SetwrightRecords.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <cstring>

namespace {

using namespace ChannelStatusRecord;

const int kColumnWidths[] = {100, 150, 150, 150};
const char *const kStatusWords[] = {"Offline",   "ExceedMaxLink", "None",    "NoConfig",      "NoLogin",
                                    "NoConnect", "Connected",     "UnKnown", "ForbitLocalIP", "LoginFailed"};

QString entryText(const QByteArray &data, int offset, int width)
{
    if (offset + width > data.size())
        return QString();
    const char *field = data.constData() + offset;
    return QString::fromLocal8Bit(field, int(qstrnlen(field, uint(width))));
}

QStandardItem *cell(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setEditable(false);
    return item;
}

} // namespace

CDigitalChannelStatusConfig::CDigitalChannelStatusConfig(QWidget *parent) : CConfigPageBase(parent)
{
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    setObjectName(QStringLiteral("DeviceConfigWidget_CDigitalChannelStatusConfig"));
    setWindowTitle(QStringLiteral("CDigitalChannelStatusConfig"));
    m_model = new QStandardItemModel(0, 4, this);
    m_model->setHorizontalHeaderLabels(
        {tr("Channel"), tr("Max Resolution"), tr("Current Resolution"), tr("Connect Status")});
    tableViewDigitalChannelStatus = new QTableView(this);
    tableViewDigitalChannelStatus->setObjectName(QStringLiteral("tableViewDigitalChannelStatus"));
    tableViewDigitalChannelStatus->setModel(m_model);
    tableViewDigitalChannelStatus->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableViewDigitalChannelStatus->verticalHeader()->hide();
    tableViewDigitalChannelStatus->horizontalHeader()->setStretchLastSection(true);
    tableViewDigitalChannelStatus->horizontalHeader()->setSectionsClickable(false);
    tableViewDigitalChannelStatus->horizontalHeader()->setSortIndicatorShown(false);
    tableViewDigitalChannelStatus->setSelectionMode(QAbstractItemView::SingleSelection);
    tableViewDigitalChannelStatus->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int column = 0; column < 4; ++column)
        tableViewDigitalChannelStatus->setColumnWidth(column, kColumnWidths[column]);
    tableViewDigitalChannelStatus->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    tableViewDigitalChannelStatus->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    tableViewDigitalChannelStatus->setFixedWidth(750);
    tableViewDigitalChannelStatus->setMinimumHeight(450);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(10);
    grid->setContentsMargins(30, 40, 20, 20);
    grid->addWidget(tableViewDigitalChannelStatus, 0, 0, Qt::AlignLeft);
    grid->setRowStretch(1, 1);
    grid->addLayout(createButtonRow(QStringLiteral("NormalControlButton")), 2, 0);
    // The status is read only: the device has no write for it.
    toolButtonOK->hide();
    toolButtonApply->hide();
}

QString CDigitalChannelStatusConfig::statusText(const QString &status)
{
    for (const char *word : kStatusWords)
        if (status == QLatin1String(word))
            return tr(word);
    return status;
}

QString CDigitalChannelStatusConfig::maxResolutionText(const QString &resolution)
{
    if (resolution == QLatin1String("Unknown") || resolution == QLatin1String("0x0"))
        return tr("UnKnown");
    return resolution;
}

QString CDigitalChannelStatusConfig::currentResolutionText(const QString &resolution)
{
    if (resolution == QLatin1String("Unknown"))
        return tr("UnKnown");
    return QString(resolution).replace(QLatin1String("0x0"), tr("UnKnown"));
}

void CDigitalChannelStatusConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "update DigitalChannelStatusConfig";
    setChildrenEnabled(ok != 0);
    m_model->removeRows(0, m_model->rowCount());
    for (int i = 0; i < kEntries; ++i) {
        const int at = i * kEntryBytes;
        const QString name = entryText(data, at + kChannelName, kChannelNameBytes);
        if (name.isEmpty())
            break;
        m_model->appendRow({cell(name), cell(maxResolutionText(entryText(data, at + kMaxResolution, kResolutionBytes))),
                            cell(currentResolutionText(entryText(data, at + kCurrentResolution, kResolutionBytes))),
                            cell(statusText(entryText(data, at + kStatus, kStatusBytes)))});
    }
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}
