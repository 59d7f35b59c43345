#pragma once

#include <QByteArray>
#include <QFrame>
#include <QString>

// The drawing frame of a video surface. Its native window is where the core
// library's player paints (the player finds it with QWidget::find and filters
// its paint events), so its window handle is the cell's identity. It takes
// channels dropped from the device tree, relays the fisheye signals between
// the surface and the render thread, and paints a picture file while its
// paint flag is on.
class CVideoFrame : public QFrame
{
    Q_OBJECT
public:
    static constexpr const char *ChannelMimeType = "realplayChannel_id";

    // Sources of slot_BufferChanged.
    enum BufferSource { BufferFree = 0, BufferForget = 1, BufferCopy = 2 };

    CVideoFrame(QWidget *parent, int paintFlag);
    ~CVideoFrame() override;

    // Shows the picture at path in place of the previous one, whose file is
    // removed when the program downloaded it for preview. Returns true.
    bool setPicturePath(const QString &path);
    QString picturePath() const { return m_picturePath; }

    void setPaintFlag(int flag) { m_paintFlag = flag; }
    // Opaque while the player's pictures fill the frame.
    void setShowsVideo(bool on);
    int paintFlag() const { return m_paintFlag; }
    bool hasBuffer() const { return m_hasBuffer; }
    QByteArray buffer() const { return m_buffer; }

signals:
    void setWndStatus(int status);
    void sig_openVideoByDrag(long deviceId, int channel);
    // Fisheye relays; the core library connects to them by these signatures.
    void sig_setVRFishType(int kind, int mount, int shape);
    void sig_setVRMountAndShapeType(int mount, int shape);
    void sig_vrMouseEventType(int type, int x, int y, int value);

public slots:
    // Keeps a copy of data under the key pair (the raw address of the original
    // form becomes an owned byte array).
    void slot_BufferChanged(int source, int keyA, int keyB, const QByteArray &data);
    void slot_setImageBack(int show, int, const QString &textA, const QString &path, const QString &textB,
                           char *, char *);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void forgetBuffer();
    void paintPicture();

    quint32 m_keyA = 0;
    quint32 m_keyB = 0;
    int m_length = 0;
    bool m_hasBuffer = false;
    QByteArray m_buffer;
    QString m_textA;
    QString m_picturePath;
    QString m_textB;
    bool m_show = false;
    int m_paintFlag = 0;
};
