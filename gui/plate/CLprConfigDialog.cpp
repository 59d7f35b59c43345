#include "CLprConfigDialog.h"

#include "CLPRAutoConrolGateWidget.h"
#include "CLPRBlackWhiteListImportOrExportWidget.h"
#include "CLPREntryExitSetWidget.h"
#include "CLPRLedShowConfigWidget.h"
#include "CLprBlackWhiteListConfigWidget.h"

#include <QGridLayout>
#include <QTabWidget>
#include <QToolButton>

namespace {
// The top margin leaves room for the painted title band.
constexpr int kBandMargin = 50;
} // namespace

CLprConfigDialog::CLprConfigDialog(QWidget *parent) : CBoxDialog(QStringLiteral("CLprConfigDialog"), parent)
{
    setWindowTitle(tr("Plate Config"));
    setMaximumSize(750, 520);
    resize(750, 520);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidgetLPRConfig"));
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(10, kBandMargin, 10, 10);
    grid->addWidget(m_tabs, 0, 0);

    m_entryExitTab = new CLPREntryExitSetWidget(this);
    m_autoGateTab = new CLPRAutoConrolGateWidget(this);
    m_ledConfigTab = new CLPRLedShowConfigWidget(this);
    m_blackWhiteListTab = new CLprBlackWhiteListConfigWidget(this);
    m_importExportTab = new CLPRBlackWhiteListImportOrExportWidget(this);
    m_tabs->addTab(m_entryExitTab, tr("Entry Exit Set"));
    m_tabs->addTab(m_autoGateTab, tr("Auto Control Gate"));
    m_tabs->addTab(m_ledConfigTab, tr("Led Config"));
    m_tabs->addTab(m_blackWhiteListTab, tr("Black and White List Mode"));
    m_tabs->addTab(m_importExportTab, tr("Import and Export"));

    addCloseButton()->setToolTip(tr("Close"));
    // This dialog's close button is larger than the shared one and sits on
    // the top edge.
    setCloseButtonGeometry(QRect(725, 0, 25, 25));
}

void CLprConfigDialog::setDevice(long deviceId, int channel)
{
    m_entryExitTab->setDevice(deviceId, channel);
    m_autoGateTab->setDevice(deviceId, channel);
    m_ledConfigTab->setDevice(deviceId, channel);
    m_blackWhiteListTab->setDevice(deviceId, channel);
    m_importExportTab->setDevice(deviceId, channel);
}
