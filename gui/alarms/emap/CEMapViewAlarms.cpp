// The map view's reaction to device alarms and its live preview pop-up.
#include "CEMapView.h"

#include "CMapFile.h"
#include "CMapLabelItem.h"
#include "CMapPreviewFrame.h"
#include "GuiLogging.h"

#include <QTime>

namespace {
constexpr int AllAlarmsMissed = -1;

// The maker's own protocol family: only these devices pop up a preview.
bool isMakerFamily(int vendor)
{
    return vendor == 0 || vendor == 8 || vendor == 9 || vendor == 10;
}

} // namespace

CMapLabelItem *CEMapView::findLabel(const QString &id, CMapScene **holder) const
{
    if (m_currentScene) {
        if (auto *label = qobject_cast<CMapLabelItem *>(m_currentScene->findItem(id))) {
            *holder = m_currentScene;
            return label;
        }
    }
    // Another map is searched only while no alarm runs on the shown one.
    if (m_currentScene && m_currentScene->alarmCounter() > 0)
        return nullptr;
    for (CMapScene *scene : m_scenes) {
        if (auto *label = qobject_cast<CMapLabelItem *>(scene->findItem(id))) {
            *holder = scene;
            return label;
        }
    }
    return nullptr;
}

int CEMapView::on_emapAlarm(const QString &id, int alarmType, int alarmOn, int vendor, bool showPreview)
{
    if (id.isNull() || m_editMode)
        return 0;
    if (alarmType == AllAlarmsMissed) {
        AllAlarmMiss(id);
        return 0;
    }
    CMapScene *holder = nullptr;
    CMapLabelItem *label = findLabel(id, &holder);
    if (!label)
        return alarmOn == 1 ? -1 : 0;
    if (alarmOn == 1 && holder != m_currentScene)
        switchMapScene(holder, label->pos());
    const QString now = QTime::currentTime().toString(QStringLiteral("mm:ss"));
    if (alarmOn != 1) {
        label->stop();
        qCDebug(lcAlarms) << now << "Alarm miss" << id;
        if (m_currentScene)
            m_currentScene->setAlarmCounter(m_currentScene->alarmCounter() - 1);
        return 0;
    }
    label->start();
    qCDebug(lcAlarms) << now << "Alarm accept" << id;
    if (m_currentScene) {
        m_currentScene->setAlarmCounter(m_currentScene->alarmCounter() + 1);
        centerOnPoint(label->pos().toPoint());
    }
    if (isVisible() && showPreview && isMakerFamily(vendor)) {
        m_menuPoint = mapFromScene(label->pos());
        onItemDeviceAlarmInfoStatus(id, true);
    }
    return 0;
}

bool CEMapView::GetDeviceIDAndChannelByString(const QString &text, long &device, int &channel) const
{
    const QStringList parts = text.split(QLatin1Char('_'), Qt::KeepEmptyParts);
    if (parts.size() != 2)
        return false;
    device = parts.at(0).toLong();
    channel = parts.at(1).toInt();
    return true;
}

CMapPreviewFrame *CEMapView::takePreviewFrame()
{
    CMapPreviewFrame *frame = m_previewFrames.value(0);
    if (!frame) {
        frame = new CMapPreviewFrame(nullptr, 0, 0, QString());
        m_previewFrames.insert(0, frame);
    }
    return frame;
}

void CEMapView::aimPreview(long device, int channel)
{
    CMapPreviewFrame *frame = takePreviewFrame();
    frame->showPreview(device, viewport()->mapToGlobal(m_menuPoint), 0, channel);
    frame->show();
}

void CEMapView::onStartPreview(const QString &id)
{
    long device = 0;
    int channel = 0;
    if (!GetDeviceIDAndChannelByString(id, device, channel))
        return;
    aimPreview(device, channel);
}

void CEMapView::onItemDeviceAlarmInfoStatus(const QString &id, bool)
{
    const QPair<int, int> channel = CMapFile::parseChannelId(id);
    aimPreview(channel.first, channel.second);
}

void CEMapView::onPreviewClose(int key)
{
    CMapPreviewFrame *frame = m_previewFrames.take(key);
    if (!frame)
        return;
    frame->stopAndClose();
    delete frame;
}

void CEMapView::onRightALLClose()
{
    const QList<CMapPreviewFrame *> frames = m_previewFrames.values();
    m_previewFrames.clear();
    for (CMapPreviewFrame *frame : frames) {
        frame->stopAndClose();
        delete frame;
    }
}
