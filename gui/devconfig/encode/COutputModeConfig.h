#pragma once

#include "CConfigPageBase.h"
#include "SetwrightRecords.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QToolButton;
class COverplayOSDWidget;
class CRegionalCoverageWidget;

// The video overlay of a device (command 42, OUTPUT_MODE_CONFIG_INFO): per
// channel its name, where the title and the date-and-time text sit and up
// to four covers, placed with the mouse on the channel's picture; for the
// whole device the transparency, the resolution and the status marks.
// Positions live in the record on a 0-8192 scale of the picture.
class COutputModeConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 42;
    static constexpr int kRecordSize = OverlayRecord::kSize;
    static constexpr int kNameLimit = 42; // bytes the device keeps of a name typed here
    enum LabelKind { TitleKind = 0, TimeKind = 1 };

    explicit COutputModeConfig(QWidget *parent);

    // The channel title as the device draws it: 24 rows of W / 8 bytes, the
    // leftmost pixel of each eight in the most significant bit, 1 for ink.
    static constexpr int kTitleHeight = 24;
    static constexpr int kTitleCanvasWidth = 1540;
    static constexpr int kTitleBitmapArea = OverlayRecord::kTitleBitmapBytes;
    static QByteArray renderTitleBitmap(const QString &text, int *width);
    // The canvas the title is drawn on (white, black text).
    static QImage renderTitleCanvas(const QString &text);
    // W for a text so many pixels wide: rounded up to a multiple of 8, and
    // never past the canvas.
    static int titleBitmapWidth(int textPixels);

    // The date-and-time text of an embedded general record (its 8812 bytes).
    static QString timeText(const char *general);

    // The preview rectangle in page coordinates.
    QRect previewRect() const;
    COverplayOSDWidget *titleLabel() const { return m_titleLabel; }
    COverplayOSDWidget *timeLabel() const { return m_timeLabel; }
    CRegionalCoverageWidget *cover(int i) const { return m_covers[i]; }
    QString acceptedName() const { return m_acceptedName; }

    QLabel *labelVideo = nullptr;
    QLabel *labelName = nullptr;
    QLineEdit *lineEditChannelName = nullptr;
    QLabel *labelNameSetting = nullptr;
    QToolButton *toolButtonChannelNameSetting = nullptr;
    QCheckBox *checkBoxEnableChannel = nullptr;
    QCheckBox *checkBoxEnableTime = nullptr;
    QLabel *labelTransparency = nullptr;
    QSlider *horizontalSliderTransparency = nullptr;
    QLabel *labelTransparencyValue = nullptr;
    QCheckBox *checkBoxRecordStatus = nullptr;
    QCheckBox *checkBoxAlarmStatus = nullptr;
    QCheckBox *checkBoxAntiShake = nullptr;
    QLabel *labelResolution = nullptr;
    QComboBox *comboBoxResolution = nullptr;
    QCheckBox *checkBoxReginMaskOverLay = nullptr;
    QToolButton *toolButtonAddReginMask = nullptr;

signals:
    void capture();
    void saveBuf(int cmd, char *buffer, int length);

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onCancel();
    void onChannelNameChanged(const QString &text);
    void onChannelStateChanegd(int state);
    void onTimeStateChanged(int state);
    void onReginMaskStateChanged(int state);
    void onAddReginMask();
    void onSliderValueChanged(int value);
    void onDeviceChanged(long device, int channel);
    void onUpdateCapturePic(const QString &path);
    void onChannelNameSetting();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createWidgets();
    QWidget *createForm();
    void createLayout();
    void connectSignals();
    void setChildrenEnabled(bool enabled);

    void applyVisibility();
    void fillChannel();
    void showStoredName();
    void fillDevice();
    void fillResolutions();
    void saveChannel();
    void saveDevice();

    int channelBlock() const;
    bool hasChannelEntry() const;
    int areaOffset(LabelKind kind) const;
    COverplayOSDWidget *overlayLabel(LabelKind kind);
    void placeOverlayLabel(LabelKind kind);
    void sizeToText(COverplayOSDWidget *label, const QString &text);
    void saveOverlayLabelPosition(LabelKind kind);
    void showCovers();
    void saveCovers();
    void hideCovers();
    QRect coverRect(int area) const;

    char *m_record = nullptr;
    CRegionalCoverageWidget *m_covers[OverlayRecord::kShownCovers] = {};
    COverplayOSDWidget *m_titleLabel = nullptr;
    COverplayOSDWidget *m_timeLabel = nullptr;
    QString m_acceptedName;
    bool m_nameEdited = false; // the name edit holds a typed change not yet read back
    long m_device = 0;
    int m_channel = 0;
};
