#pragma once

#include <QWidget>

class QDateEdit;

// A day picker for the playback tools: one date editor in a row. No page
// shows it yet.
class CPlaybacktoolDate : public QWidget
{
    Q_OBJECT
public:
    explicit CPlaybacktoolDate(QWidget *parent = nullptr);

    QDateEdit *dateEdit() const { return m_dateEdit; }

private:
    QDateEdit *m_dateEdit;
};
