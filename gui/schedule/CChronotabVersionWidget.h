#pragma once

#include <QWidget>

class QLabel;

// "Version": the installed Chronotab's name and version as version.txt's
// ChronotabInfo entry held them when the version singleton read it, and the
// number of channels a schedule holds.
class CChronotabVersionWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CChronotabVersionWidget(QWidget *parent);

    QString nameText() const;
    QString channelsText() const;
    QString versionText() const;

private:
    QLabel *addRow(int row, const QString &name, const QString &caption);

    QLabel *m_name = nullptr;
    QLabel *m_channels = nullptr;
    QLabel *m_version = nullptr;
};
