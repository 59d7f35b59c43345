#pragma once

#include "CConfigPageBase.h"

#include <QByteArray>
#include <QImage>

// The page of the video overlay of the channels: command 42, OUTPUT_MODE_CONFIG_INFO (1376640 bytes).
// Its form is not built yet; the links the configuration container makes exist.
class COutputModeConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 42;
    static constexpr int kRecordSize = 1376640;

    explicit COutputModeConfig(QWidget *parent);

    bool hasForm() const override { return false; }

    // The channel title as the device draws it: 24 rows of W / 8 bytes, the
    // leftmost pixel of each eight in the most significant bit, 1 for ink.
    static constexpr int kTitleHeight = 24;
    static constexpr int kTitleCanvasWidth = 1540;
    static constexpr int kTitleBitmapArea = 36864; // bytes the record holds
    static QByteArray renderTitleBitmap(const QString &text, int *width);
    // The canvas the title is drawn on (white, black text).
    static QImage renderTitleCanvas(const QString &text);
    // W for a text so many pixels wide: rounded up to a multiple of 8, and
    // never past the canvas.
    static int titleBitmapWidth(int textPixels);

signals:
    void capture();
    void saveBuf(int cmd, char *buffer, int length);

public slots:
    void onUpdateCapturePic(const QString &path);

private:
    char *m_record = nullptr;
};
