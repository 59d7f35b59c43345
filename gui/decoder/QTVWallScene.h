#pragma once

#include <QGraphicsScene>
#include <QMap>
#include <QStringList>

class CDecoderItem;
struct DecoderProgram;

// The TV wall: one CDecoderItem per decoder output of the shown scheme.
// Decoders dragged from the page's Decoder tree are placed while the wall is
// in edit status; items are tinted by their decoder's connection state.
class QTVWallScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit QTVWallScene(QObject *parent);

    void setEditStatus(bool on);
    bool editStatus() const { return m_editStatus; }
    void loadProgram(DecoderProgram *program);
    bool removeWindow(long id);
    virtual QStringList mimeTypes() const;
    CDecoderItem *itemOf(long id) const { return m_items.value(id); }
    const QMap<long, CDecoderItem *> &decoderItems() const { return m_items; }
    DecoderProgram *currentProgram() const { return m_program; }

signals:
    void doubleClicked(long deviceId);
    void rightClicked(long deviceId);

public slots:
    void clear();
    void onDeviceDisconnect(long id);
    void onDeviceConnect(long id);

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;

private:
    void placeItem(CDecoderItem *item, long id);
    void setItemColor(long id, unsigned color);

    DecoderProgram *m_program = nullptr;
    bool m_decoderDrag = false;
    bool m_editStatus = false;
    QMap<long, CDecoderItem *> m_items;
};
