#include "CHomeWidget.h"

#include "CButtonPanel.h"
#include "CFuncWidgetManager.h"
#include "FuncWidgetType.h"
#include "SkinColor.h"

#include <QVBoxLayout>

namespace {
const QSize kDefaultButtonSize(140, 100);
} // namespace

CHomeWidget::CHomeWidget(QWidget *parent) : CDropWidget(parent)
{
    setObjectName(QStringLiteral("HomeWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString titles[3] = {tr("General Functions"), tr("Config Manager"), tr("Extensions")};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new CButtonPanel(this);
        m_panels[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_panels[i]->setTitle(titles[i]);
        layout->addWidget(m_panels[i]);
        connect(m_panels[i], &CButtonPanel::btnClicked, this, &CHomeWidget::onFuctionSelected);
    }
}

CButtonPanel *CHomeWidget::panel(int index) const
{
    return index >= 0 && index < 3 ? m_panels[index] : nullptr;
}

int CHomeWidget::addFunctionButton(int panel, const QString &caption, const QString &tip, const QIcon &icon,
                                   int id, const QString &pictureName)
{
    if (panel < 0 || panel > 2)
        return -1;
    QSize size = kDefaultButtonSize;
    const QIcon picture(getSkinPath() + "/buttons/" + pictureName + "_normal.png");
    const QList<QSize> offered = picture.availableSizes(QIcon::Normal, QIcon::Off);
    if (!offered.isEmpty())
        size = offered.first();
    return m_panels[panel]->addButton(caption, tip, icon, id, size, pictureName);
}

// A free live page's id, its slot taken. Without the live-view right no slot
// is taken: a slot marked open makes the shut-down save (and the next start
// reopen) a live page this user may not see; the window's right check
// refuses the first live page with its own notice.
int CHomeWidget::livePageToOpen()
{
    CFuncWidgetManager *factory = CFuncWidgetManager::Instance();
    if (!factory->hasPower(FuncWidget_Monitor))
        return FuncWidget_Monitor1;
    const int slot = factory->allocMonitorIndex(CFuncWidgetManager::MonitorRequest);
    return slot >= 0 ? slot + FuncWidget_Monitor1 : FuncWidget_Monitor4;
}

void CHomeWidget::onFuctionSelected(int id)
{
    if (id == FuncWidget_Monitor)
        id = livePageToOpen();
    emit selectedFuction(id);
}
