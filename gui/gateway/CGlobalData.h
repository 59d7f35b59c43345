#pragma once

#include "DeviceItemInfo.h"
#include "TavrinTypes.h"
#include "CWindowBindings.h"

#include <QList>
#include <QObject>
#include <QString>
#include <map>
#include <memory>

// One page of preview.xml: the live-view page and its number of windows.
struct PreviewPage
{
    int pageNo = 0;
    int windowCount = 0; // 0: none saved
};

// One device of the device-list export and the name of its group.
struct DeviceListEntry
{
    Tavrin_DeviceInfo device;
    QString groupName;
};

// Small state shared by the pages: the sound folder, live window bindings
// and windows to reopen (CWindowBindings), live-page state, the talking
// device, the device-tree registry; and the two XML files preview.xml and the
// device-list export. GUI thread only.
class CGlobalData : public QObject, public CWindowBindings
{
    Q_OBJECT
public:
    static constexpr int kPreviewPages = 4;
    static constexpr int kWindowsPerPage = 64;

    static CGlobalData *Instance();
    static void UnInstance();

    // The alarm-sound folder of a language below the application folder,
    // ending in a slash. A language without sounds of its own (the system
    // locale's name that Local/language holds until the operator picks a
    // language) gets the sounds of the default language, English.
    static QString soundFolderFor(const QString &appDir, const QString &language);
    QString getSoundPath() const;
    void setSoundPath(const QString &path);
    void setResumePreview(bool on);
    bool isResumePreview() const;
    void setPreviewPageOpen(int page, bool open);
    bool isPreviewPageOpen(int page) const;
    void setPreviewPageWndCount(int page, int count);
    int getPreviewPageWndCount(int page) const;
    int getCurrentTalkDevice() const;
    void setCurrentTalkDevice(int device);

    // Takes ownership when no record is stored under its device ID yet;
    // returns false (and leaves the record to the caller) otherwise.
    bool addDeviceItem(std::unique_ptr<DeviceItemInfo> item);
    void removeDeviceItem(int device);
    DeviceItemInfo *getDeviceItem(int device) const;
    QList<int> deviceItemIds() const;

    // The device-list export of every registered device the library knows,
    // in ascending device ID order; 1 when the file was written, 0 when not.
    int exportDevices(const QString &path) const;
    // Writes the device-list export; 1 when the file was written, 0 when not.
    static int writeDeviceList(const QString &path, const QList<DeviceListEntry> &devices);

    // preview.xml in the user folder: saves the open live pages and their
    // windows; loading fills the resume list and gives the pages to reopen.
    bool savePreview(const QString &userFolder) const;
    QList<PreviewPage> loadPreview(const QString &userFolder);

private:
    CGlobalData() = default;
    static CGlobalData *s_instance;

    QString m_soundPath;
    bool m_resumePreview = false;
    bool m_pageOpen[kPreviewPages] = {};
    int m_pageWindowCount[kPreviewPages] = {};
    int m_talkDevice = -1;
    std::map<int, std::unique_ptr<DeviceItemInfo>> m_deviceItems;
};
