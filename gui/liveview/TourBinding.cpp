#include "TourBinding.h"

#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "CVToolBtnPanel.h"
#include "CVideoWnd.h"
#include "FancyMessageBox.h"
#include "TavrinTypes.h"
#include "TextField.h"

#include <QCoreApplication>
#include <QSizePolicy>
#include <cstring>

namespace TourBinding {

CVideoWnd *createBindingGrid(QWidget *parent)
{
    auto *grid = new CVideoWnd(parent);
    grid->Init(CVideoWnd::ModeTour, MaxWindows, 6);
    grid->SetShowWndNum(MaxWindows);
    grid->SetShowWndNum(4);
    grid->SetActiveWnd(0);
    grid->SetVideoProportion(true);
    grid->setStyleSheet(QStringLiteral("#CVideoWnd{background-color:rgb(92,101,118);}"));
    return grid;
}

CVToolBtnPanel *createLayoutPanel(QWidget *parent)
{
    static const int layouts[] = {1, 4, 6, 8, 9, 16, 36, 64};
    auto *panel = new CVToolBtnPanel(layouts, int(std::size(layouts)), parent, 1);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    panel->setMaximumHeight(50);
    panel->setObjectName(QStringLiteral("VToolBtnPanel"));
    return panel;
}

QString channelTitle(const Tavrin_DeviceInfo &device, int channel, int stream)
{
    const QString name = nameText(device.Name);
    QString title = device.DeviceType == DEVICE_KIND_IPC ? name + QStringLiteral(" - ")
                                                         : QStringLiteral("%1 - %2 - ").arg(name).arg(channel + 1);
    title += stream == 0 ? QCoreApplication::translate("CTourProjectConfig", "Main Stream")
                         : QCoreApplication::translate("CTourProjectConfig", "Sub Stream");
    return title;
}

int oneWindowSeconds()
{
    return CMainIni::getOneWndTourTime();
}

bool readBindableView(int viewId, Tavrin_ViewProjectInfo &view)
{
    if (CGlobalLogic::Instance()->getViewProject(viewId, &view) <= 0)
        return false;
    if (view.WindowMode > MaxWindows) {
        FancyMessageBox::showMessage(QStringLiteral("%1 %2")
                                         .arg(QCoreApplication::translate("CTourProjectConfig", "Max Window Num is"))
                                         .arg(MaxWindows));
        return false;
    }
    return true;
}

// Cut at a character boundary, always terminated.
void copyName(char (&field)[64], const QString &name)
{
    TextField::copy(field, sizeof(field), name);
}

QString nameText(const char (&field)[64])
{
    return TextField::read(field, sizeof(field));
}

} // namespace TourBinding
