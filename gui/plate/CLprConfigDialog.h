#pragma once

#include "CBoxDialog.h"

class CLPRAutoConrolGateWidget;
class CLPRBlackWhiteListImportOrExportWidget;
class CLPREntryExitSetWidget;
class CLPRLedShowConfigWidget;
class CLprBlackWhiteListConfigWidget;
class QTabWidget;

// "Plate Config": the framed dialog that gathers one plate-recognition
// camera's configuration in five tabs. The dialog sends nothing itself: each
// tab reads its function when it is shown and writes it on its own Apply.
class CLprConfigDialog : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CLprConfigDialog(QWidget *parent);

    // Hands the camera to every tab.
    void setDevice(long deviceId, int channel);

    QTabWidget *tabWidget() const { return m_tabs; }
    CLPREntryExitSetWidget *entryExitTab() const { return m_entryExitTab; }
    CLPRAutoConrolGateWidget *autoGateTab() const { return m_autoGateTab; }
    CLPRLedShowConfigWidget *ledConfigTab() const { return m_ledConfigTab; }
    CLprBlackWhiteListConfigWidget *blackWhiteListTab() const { return m_blackWhiteListTab; }
    CLPRBlackWhiteListImportOrExportWidget *importExportTab() const { return m_importExportTab; }

private:
    QTabWidget *m_tabs;
    CLPREntryExitSetWidget *m_entryExitTab;
    CLPRAutoConrolGateWidget *m_autoGateTab;
    CLPRLedShowConfigWidget *m_ledConfigTab;
    CLprBlackWhiteListConfigWidget *m_blackWhiteListTab;
    CLPRBlackWhiteListImportOrExportWidget *m_importExportTab;
};
