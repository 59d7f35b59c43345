#pragma once

#include <QByteArray>
#include <QImage>
#include <QMutex>
#include <QWidget>
#include <atomic>

struct Tavrin_AIFaceInfo_CV_Face;
class CMyThread;
class QListWidget;

// Keeps a copy of the latest face-analysis result, hands it to the gateway
// from a worker thread, saves each usable face as a PNG crop in the capture
// folder and lists the newest faces on top with sex and age.
class CAiFaceRightInfoWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxFaces = 30;
    static constexpr int MaxPictureWidth = 4096;
    static constexpr int MaxPictureHeight = 2048;
    static constexpr int PictureBufferBytes = MaxPictureWidth * MaxPictureHeight * 3;
    static constexpr int ItemHeight = 110;

    explicit CAiFaceRightInfoWidget(QWidget *parent);
    ~CAiFaceRightInfoWidget() override;

    // Takes a copy of a result; false (nothing taken) for a count outside
    // 0..30, missing records or a picture larger than the buffer.
    bool setFaceData(int count, const Tavrin_AIFaceInfo_CV_Face *faces, const unsigned char *picture, int width,
                     int height, int handOver);

    // The face cut out of a BGR picture (rows of width × 3 bytes), in RGB;
    // clipped to the picture, width rounded down to a multiple of 4; null
    // when nothing of it lies inside the picture.
    static QImage cropFace(const QByteArray &picture, int width, int height, const Tavrin_AIFaceInfo_CV_Face &face);

    QListWidget *list() const { return m_list; }
    int maxShowCount() const { return m_maxShowCount; }

public slots:
    void onGetMaxShowFaceInfoNum(int height);
    void SetAllAiFaceInfo(int count, QByteArray faces, QByteArray picture, int width, int height);

private:
    static void workerLoop(intptr_t self);
    void handOverPass();
    void placeFace(const Tavrin_AIFaceInfo_CV_Face &face, const QString &cropPath);

    CMyThread *m_worker;
    std::atomic<bool> m_stop{false};
    QMutex m_mutex;
    QByteArray m_faces;
    int m_count = -1;
    QByteArray m_picture;
    int m_width = MaxPictureWidth;
    int m_height = MaxPictureHeight;
    int m_handOver = 0;
    QString m_female;
    QString m_male;
    int m_maxShowCount = 0;
    QListWidget *m_list;
};
