#pragma once

#include "CBoxDialog.h"
#include "TavrinTypes.h"
#include "VideoCellTypes.h"

class CDeviceTreeWidget;
class CVToolBtnPanel;
class CVideoWnd;
class QLineEdit;
class QPushButton;

// "Tour Config": one tour project of a group: name, stay time, window layout
// and the device channels bound to up to 64 windows.
class CTourProjectConfig : public CBoxDialog
{
    Q_OBJECT
public:
    CTourProjectConfig(QWidget *parent, int groupId);
    ~CTourProjectConfig() override;

    void initProject(int tourIndex, int groupId);

    // Seen by tests and the gallery.
    int editedIndex() const { return m_tourIndex; }
    const Tavrin_ProjectInfo &record() const { return m_record; }
    CVideoWnd *grid() const { return m_grid; }
    CVToolBtnPanel *layoutPanel() const { return m_layoutPanel; }
    CDeviceTreeWidget *devicePanel() const { return m_devicePanel; }
    QLineEdit *nameEdit() const { return m_nameEdit; }
    QLineEdit *stayTimeEdit() const { return m_stayTimeEdit; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *continueButton() const { return m_continueButton; }
    QString cellText(int window) const;

signals:
    void projectEdited(Tavrin_ProjectInfo project);

public slots:
    void onSave();
    void onContinue();
    void onBindChannel(long deviceId, int channel, int stream, int ignored);
    void onUnBindWindow(int window);
    void onBindView(int viewId);
    void onVideoOpration(void *wnd, Btn_Type_EX button);
    void onSetShowWndNum(int count);

private:
    void buildForm();
    bool bindChannel(int window, long deviceId, int channel, int stream);
    void showUnbound(int window);
    void clearWindow(int window);
    // Steps shared by Save and Save And Continue; false after a refusal.
    bool checkAndFill();
    int store();
    bool save();

    int m_tourIndex = -1;
    int m_groupId = 0;
    Tavrin_ProjectInfo m_record;
    QLineEdit *m_nameEdit = nullptr;
    QLineEdit *m_stayTimeEdit = nullptr;
    CVideoWnd *m_grid = nullptr;
    CDeviceTreeWidget *m_devicePanel = nullptr;
    CVToolBtnPanel *m_layoutPanel = nullptr;
    QPushButton *m_continueButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
