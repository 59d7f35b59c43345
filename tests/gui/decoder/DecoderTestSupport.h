#pragma once

#include "CModelManager.h"

#include <QDataStream>
#include <QIODevice>
#include <QMap>
#include <QMimeData>
#include <QVariant>

// Drag data as the device trees make it: per item row, column and role map.
namespace DecoderTest {

using Roles = QMap<int, QVariant>;

inline Roles decoderItem(qlonglong id, const QString &name, int model = Model_DecoderTree)
{
    return {{Role_Name, name}, {Role_Id, id}, {Role_ItemKind, 1}, {Role_DeviceType, int(DEVICE_KIND_DECODER)},
            {Role_ModelId, model}};
}

inline Roles cameraItem(qlonglong id, const QString &name)
{
    return {{Role_Name, name}, {Role_Id, id}, {Role_ItemKind, 1}, {Role_DeviceType, int(DEVICE_KIND_IPC)},
            {Role_ModelId, int(Model_VideoSourceTree)}};
}

inline Roles channelItem(qlonglong owner, int channel)
{
    return {{Role_Name, QStringLiteral("CAM%1").arg(channel + 1)}, {Role_Id, channel}, {Role_ItemKind, 2},
            {Role_Connected, owner}, {Role_DeviceType, int(DEVICE_KIND_DVR)}, {Role_ModelId, int(Model_VideoSourceTree)}};
}

inline QMimeData *modelDrag(const QList<Roles> &items)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    int row = 0;
    for (const Roles &roles : items)
        stream << row++ << 0 << roles;
    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), bytes);
    return mime;
}

} // namespace DecoderTest
