#pragma once

#include "CBoxDialog.h"
#include "EncodeTables.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QToolButton;

// "Remote Preview": the stream that carries several channels together for
// remote viewing. It edits a 32-byte copy of the encode record's preview
// format, within what the 32-byte ability block offers, and shows the bit
// rate that follows; the stream page copies both blocks in before each
// opening and the format back when the dialog is accepted.
class CMultiChannelConfig : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kBlockBytes = 32;

    explicit CMultiChannelConfig(QWidget *parent);

    char *formatBuffer() { return m_format.data(); }
    char *abilityBuffer() { return m_ability.data(); }
    QByteArray format() const { return m_format; }

    // Before each opening, after both blocks were copied in.
    void setEncodeParam(int videoStandard, bool altTable1, bool altTable2, bool h265xName);
    // Fills the boxes from the format block (on every show).
    void loadFormat();
    // Raises the resolution bound to the largest the power allows and limits
    // the frame rate to what the power leaves at that bound.
    void fitEncodePower(int &resolution, int &frameRate, int power, bool ntsc) const;

    QCheckBox *checkBoxEnable = nullptr;
    QComboBox *comboBoxCompression = nullptr;
    QComboBox *comboBoxResolution = nullptr;
    QComboBox *comboBoxFrameRate = nullptr;
    QComboBox *comboBoxQuality = nullptr;
    QComboBox *comboBoxBitRate = nullptr;
    QToolButton *btnOK = nullptr;
    QToolButton *btnCancel = nullptr;

public slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void onCheckEnabledChanged(int state);
    void onUpdateBitRate();
    void onChangeCurrentIndexCompression(int index);
    void onChangeCurrentIndexFrameRate(int index);
    void onChangeCurrentIndexQuality(int index);
    void onChangeCurrentIndexResolution(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createWidgets();
    void createLayout();
    void connectSignals();
    void fillCompressions();
    void fillResolutions(int bound);
    void fillFrameRates(int limit);
    bool ntsc() const { return m_videoStandard != 0; }
    int formatInt(int offset) const;
    void setFormatInt(int offset, int value);
    int abilityInt(int offset) const;
    EncodeTables::BitRateTable bitRateTable() const;

    QByteArray m_format;
    QByteArray m_ability;
    int m_videoStandard = 1;
    bool m_altTable1 = false;
    bool m_altTable2 = false;
    bool m_h265 = false;
    bool m_filled = false;
    bool m_h265xName = false;
    QList<int> m_shownResolutions; // code of each row of the resolution box
};
