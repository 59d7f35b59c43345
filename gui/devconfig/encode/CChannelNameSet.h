#pragma once

#include "CBoxDialog.h"

#include <QByteArray>
#include <QList>

class QLineEdit;

// "ChannelName Setting": the names of all channels of a device at once, on
// a copy of the overlay record's table of 64 names of 64 bytes each.
class CChannelNameSet : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kNameBytes = 64;
    static constexpr int kNames = 64;
    static constexpr int kTableBytes = kNameBytes * kNames;

    explicit CChannelNameSet(QWidget *parent);

    // Copies the 4096-byte table and builds a row per channel (at most 64).
    void setChannelInfo(const char *names, int channelCount);
    // Writes each edit's name into its entry, cut at 63 bytes, and copies
    // the whole table to dst; 1.
    int getChannelNames(char *dst);

    QList<QLineEdit *> nameEdits() const { return m_nameEdits; }

public slots:
    void onChannelNameChanged(const QString &text);
    void onBtnOk();
    void onBtnCancel();

private:
    void buildNameEdits();

    QByteArray m_names;
    QList<QLineEdit *> m_nameEdits;
    int m_channelCount = 0;
};
