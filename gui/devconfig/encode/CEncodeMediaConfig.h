#pragma once

#include "CConfigPageBase.h"
#include "SetwrightRecords.h"

#include <QByteArray>

class CMultiChannelConfig;
class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;

// The "Media" tab of the encode settings: compression, resolution, quality,
// frame rate, bit-rate control, bit rate, I-frame interval, video and audio
// of one channel's main and extra stream, its encoder profile and smart
// encoding (command 41, ENCODE_CONFIG_INFO). Every edit goes into the record
// at once and asks the device which bit rates fit (queries 52 and 53); after
// a resolution change the device's encode power decides which extra-stream
// resolutions and frame rates remain on offer.
class CEncodeMediaConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 41;
    static constexpr int kRecordSize = EncodeRecord::kSize;
    static constexpr int kAnswerBytes = 128;   // a bit-rate answer, and a query's request block
    static constexpr int kQueryFlagWord = 7;   // int index of the block's flag word (byte 28)

    explicit CEncodeMediaConfig(QWidget *parent);

    QComboBox *comboBoxCompressionMain = nullptr;
    QComboBox *comboBoxCompressionExtra = nullptr;
    QComboBox *comboBoxResolutionMain = nullptr;
    QComboBox *comboBoxResolutionExtra = nullptr;
    QComboBox *comboBoxQualityMain = nullptr;
    QComboBox *comboBoxQualityExtra = nullptr;
    QComboBox *comboBoxFPSMain = nullptr;
    QComboBox *comboBoxFPSExtra = nullptr;
    QComboBox *comboBoxStreamCtrlMain = nullptr;
    QComboBox *comboBoxStreamCtrlExtra = nullptr;
    QComboBox *comboBoxBitRateMain = nullptr;
    QComboBox *comboBoxBitRateExtra = nullptr;
    QComboBox *comboBoxIFrameInterMain = nullptr;
    QComboBox *comboBoxIFrameInterExtra = nullptr;
    QCheckBox *checkBoxVideoMain = nullptr;
    QCheckBox *checkBoxAudioMain = nullptr;
    QCheckBox *checkBoxVideoExtra = nullptr;
    QCheckBox *checkBoxAudioExtra = nullptr;
    QComboBox *comboBoxStaticEncodeMain = nullptr;
    QComboBox *comboBoxSmartH264V2Main = nullptr;
    QComboBox *comboBoxSmartH264V2Extra = nullptr;
    QCheckBox *checkBoxSmartH264Enable = nullptr;
    QLabel *labelStaticEncode = nullptr;
    QLabel *labelSmartH264Enable = nullptr;
    QLabel *labelRemote = nullptr;
    QToolButton *btnSet = nullptr;

    // Made on the first opening of the remote preview.
    CMultiChannelConfig *previewDialog() const { return m_previewDialog; }

signals:
    void getCodeStearmValue(char *record, int channel, int stream, int *block);
    void getCodeStreamValueByFrameChanged(char *record, int channel, char *reference, int stream, int *block);

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onUpdateQualifiedRate(int stream, const QByteArray &answer);
    void onUpdateEncodeBitRateValue(int stream, const QByteArray &answer, int value);

    void onChangeCurrentIndexCompressionMain(int index);
    void onChangeCurrentIndexCompressionExtra(int index);
    void onChangeCurrentIndexResolutionMain(int index);
    void onChangeCurrentIndexResolutionExtra(int index);
    void onChangeCurrentIndexQualityMain(int index);
    void onChangeCurrentIndexQualityExtra(int index);
    void onChangeCurrentIndexFPSMain(int index);
    void onChangeCurrentIndexFPSExtra(int index);
    void onChangeCurrentIndexStreamCtrlMain(int index);
    void onChangeCurrentIndexStreamCtrlExtra(int index);
    void onChangeCurrentIndexSmartH264Main(int index);
    void onChangeCurrentIndexSmartH264Extra(int index);
    void onExtraVideoCheckStateChanged(int state);
    void onChangedSmartH264Enable(int state);
    void on_btnSet_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum Stream { Main = 0, Extra = 1 };
    struct StreamControls
    {
        QComboBox *compression;
        QComboBox *resolution;
        QComboBox *quality;
        QComboBox *fps;
        QComboBox *streamCtrl;
        QComboBox *bitRate;
        QComboBox *iFrame;
        QComboBox *smart;
        QCheckBox *video;
        QCheckBox *audio;
    };
    struct Fit
    {
        int resolution;
        int frameRate;
        bool fits; // false: the resolution alone needs more than the budget
    };

    void createWidgets();
    void createLayout();
    void connectSignals();
    StreamControls controls(int stream) const;

    // Fill steps.
    bool isDigital() const;
    void fillCompressions();
    void fillResolutions();
    void fillStream(int stream);
    void fillProfiles();
    void fillSmartEncode();
    void buildSmartList(QComboBox *list, int compression, bool perStream);
    static void selectByValue(QComboBox *list, int value);
    static void selectPosition(QComboBox *list, int position);
    static void fillNumbers(QComboBox *list, int count);

    // The record: the channel's current formats, found by the records' rule.
    int formatsOffset() const;
    int streamField(int stream, int field) const;
    void setStreamField(int stream, int field, int value);
    bool streamFlag(int stream, int field) const;
    int pixels(int resolution) const;
    bool ntscOfChannel() const { return m_videoStandardOfChannel != 0; }

    // Edits.
    void query(int stream);
    void mirror(int stream);
    void setQuality(int stream, int index);
    void setFrameRate(int stream, int index);
    void setStreamControl(int stream, int index);
    void applyStreamControl(int stream);
    void rebuildSmartLists(int compression);
    // Enables a control only while the last read succeeded.
    void enable(QWidget *control, bool enabled);
    void enableExtraControls(bool enabled);
    void applySmartVariant(int stream, int position);
    void fillBitRates(int stream, const QByteArray &answer, int target);

    // The encode budget.
    void runEncodeBudget();
    qint64 othersLoad() const;
    qint64 channelBudget() const;
    void capExtraResolution(quint32 mask);
    Fit fit(int resolution, int frameRate, qint64 budget) const;
    void refitFrameRates(int stream, int limit);
    qint64 extraBudget(qint64 channelBudget) const;
    quint32 extraMaskRow(int mainResolution) const;
    void rebuildExtraResolutions(quint32 mask, int mainResolution, int bound);
    void reselectExtra(const QByteArray &previous, int limit);

    void saveProfile();
    void saveStream(int stream);
    void saveSmartEncode();

    char *m_record = nullptr;
    int m_channel = -1;
    int m_digitalBlock = -1;
    int m_digitalEntry = 0;
    QByteArray m_formatsCopy;
    int m_videoStandardOfChannel = -1;
    bool m_h265xAbility = false;
    bool m_profileFromMask = false;
    bool m_profileSupported = false;
    bool m_ready = false;
    bool m_controlsEnabled = false;
    bool m_budgetPending = false;
    bool m_reselectGuard = false;
    int m_queryBlock[kAnswerBytes / 4] = {};
    int m_extraQueryBlock[kAnswerBytes / 4] = {};
    CMultiChannelConfig *m_previewDialog = nullptr; // a child of the page
};
