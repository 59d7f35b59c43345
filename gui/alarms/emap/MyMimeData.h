#pragma once

#include <QMimeData>
#include <QStringList>

class QListWidgetItem;

// The drag data of a channel dragged onto a map: the channel id
// "<device>_<channel>" under the format "id". It reports its own two formats
// even before data is stored under them.
class MyMimeData : public QMimeData
{
    Q_OBJECT
public:
    MyMimeData();

    bool hasFormat(const QString &mimeType) const override;

    QListWidgetItem *dragItem() const { return m_dragItem; }
    void setDragItem(QListWidgetItem *item) { m_dragItem = item; }

    // "<digits>_<digits>", the only channel id a drop may place.
    static bool isChannelId(const QString &id);

private:
    QStringList m_formats;
    QListWidgetItem *m_dragItem = nullptr;
};
