#pragma once

#include <QIcon>
#include <QStandardItem>
#include <QString>

// Small steps shared by the model upkeep of CModelManager.
namespace DeviceModelItems {

// Icon files of the skin, by their path below the skin folder.
inline constexpr const char *GroupIcon = "/icons/Group.png";
inline constexpr const char *DvrDisconnectedIcon = "/icons/DVR_Disconnected.png";
inline constexpr const char *IpcDisconnectedIcon = "/icons/IPC_Disconnected.png";
inline constexpr const char *DvrConnectedIcon = "/icons/DVR_Connected.png";
inline constexpr const char *IpcConnectedIcon = "/icons/IPC_Connected.png";
inline constexpr const char *IpcPlayingIcon = "/icons/IPC_RealPlayed.png";
inline constexpr const char *ChannelIdleIcon = "/icons/Channel_Disconnected.png";
inline constexpr const char *ChannelPlayingIcon = "/icons/Channel_Connected.png";
inline constexpr const char *ChannelNoSourceIcon = "/icons/Channel_NoSource.png";
inline constexpr const char *ViewIcon = "/icons/View.png";

QIcon skinIcon(const char *relative);

// A table cell: centred text, editable or not.
QStandardItem *tableItem(const QString &text, bool editable = false);
// Text and tooltip alike.
void setTextAndTip(QStandardItem *item, const QString &text);
void setCellText(QStandardItem *item, const QString &text);

} // namespace DeviceModelItems
