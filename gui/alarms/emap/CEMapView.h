#pragma once

#include "CMapScene.h"

#include <QGraphicsView>
#include <QMap>
#include <QPointer>

class CMapLabelItem;
class CMapPreviewFrame;
class CThumbnail;
class QAction;
class QSlider;
class QToolButton;
namespace tinyxml2 {
class XMLElement;
}

// The map view of the e-map page: one scene per map of map.xml, one shown
// at a time, with a zoom and move panel, the edit button and the thumbnail.
// In edit mode channels are dropped on the map and labels moved or removed;
// outside it a double click or the menu plays a camera in the preview
// pop-up. Device alarms make the camera's label blink (CEMapViewAlarms.cpp).
class CEMapView : public QGraphicsView
{
    Q_OBJECT
public:
    static constexpr int DefaultZoom = 50;
    static constexpr double ZoomStep = 1.125;
    static constexpr int MoveStep = 50;

    CEMapView(bool editMode, QWidget *parent);
    ~CEMapView() override;

    void setMapFilePath(const QString &path) { m_mapFilePath = path; }
    void setMaps(tinyxml2::XMLElement *maps);
    void showMap(const QString &id);
    void centerOnPoint(double x, double y);
    void centerOnPoint(const QPoint &point);
    void removeMap(const QString &id);
    void removeItemFromMaps(const QString &id);
    void updateItemCaption(const QString &id, const QString &caption);
    bool addMapItem(tinyxml2::XMLElement *element, const QPoint &point);
    void clearMaps(bool removeElements);
    void setEditMode(bool on);
    CMapPreviewFrame *previewFrame(int key) const { return m_previewFrames.value(key); }

    CMapScene *currentScene() const { return m_currentScene; }
    CMapScene *mapScene(const QString &id) const { return m_scenes.value(id); }
    QStringList mapIds() const { return m_scenes.keys(); }
    QString currentMapId() const;
    QPoint centre() const { return m_centre; }
    double zoom() const { return m_zoom; }
    bool editMode() const { return m_editMode; }
    QPoint menuPoint() const { return m_menuPoint; }
    CThumbnail *thumbnail() const { return m_thumbnail; }
    QSlider *zoomSlider() const { return m_slider; }
    QToolButton *editButton() const { return m_editButton; }
    QWidget *controlPanel() const { return m_panel; }
    // The menu's actions for the current map (none on a sub-map).
    QList<QAction *> contextActions(QObject *owner) const;

public slots:
    int setMapScene(tinyxml2::XMLElement *element, bool append = true, bool show = true);
    bool switchMapScene(const QString &id, const QPointF &centre);
    bool switchMapScene(CMapScene *scene, const QPointF &centre);
    bool switchMapScene(tinyxml2::XMLElement *element);
    void on_moveCenterUp();
    void on_moveCenterRight();
    void on_moveCenterDown();
    void on_moveCenterLeft();
    void translateto(const QPoint &point);
    void on_zoomLarger();
    void on_zoomSmaller();
    void on_zoomChanged(int value);
    int on_emapAlarm(const QString &id, int alarmType, int alarmOn, int vendor = 0, bool showPreview = false);
    void onEdit(bool on) { setEditMode(on); }
    void onAddMap();
    void onMapAdded(const QString &path, const QString &name);
    void onMenuTriggered(QAction *action);
    void onStartPreview(const QString &id);
    void onPreviewClose(int key = 0);
    void onRightALLClose();
    void onItemDeviceInfo(const QString &id, const QPoint &point);
    void onMouseDoubleEvent(const QString &id, const QPoint &point);
    void onItemDeviceAlarmInfoStatus(const QString &id, bool flag);
    bool GetDeviceIDAndChannelByString(const QString &text, long &device, int &channel) const;
    QString GetCurSelectDeviceChannel() const { return m_selectedChannel; }
    void AllAlarmMiss(const QString &) {}
    void onSetMapAlarmInfo(bool, int) {}

signals:
    void mapChanged();
    void zoomChanged(int level);
    void itemClicked(QString id);
    void itemDoubleClicked(QString id);
    void itemRClicked(QString id);
    void itemClicked(void *item);
    void itemDoubleClicked(void *item);
    void itemRClicked(void *item);
    void itemRemove(QString id);
    void addMap(QString mapId, QString picturePath, QString name, QPoint point);
    void addItem(QString mapId, QString channelId, QPoint point);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createPanel();
    void createEditButton();
    void connectScene(CMapScene *scene);
    void showScene(CMapScene *scene, const QPoint &centre);
    void handPictureToThumbnail();
    void forgetScene(CMapScene *scene);
    void dropScene(const QString &id, bool removeElement);
    void onSceneItemRemoved(const QString &id);
    void showContextMenu();
    void writeDocument();
    double thumbnailScale() const;
    CMapLabelItem *findLabel(const QString &id, CMapScene **holder) const;
    CMapPreviewFrame *takePreviewFrame();
    void aimPreview(long device, int channel);

    double m_zoom = DefaultZoom;
    QMap<QString, CMapScene *> m_scenes;
    QMap<int, CMapPreviewFrame *> m_previewFrames;
    QPixmap *m_picture = nullptr;
    QWidget *m_panel = nullptr;
    QSlider *m_slider = nullptr;
    CThumbnail *m_thumbnail = nullptr;
    tinyxml2::XMLElement *m_mapsElement = nullptr;
    QPoint m_pressPoint;
    bool m_editMode;
    QToolButton *m_editButton = nullptr;
    QString m_selectedChannel;
    CMapScene *m_currentScene = nullptr;
    QPoint m_centre;
    QPoint m_menuPoint;
    QString m_mapFilePath;
};
