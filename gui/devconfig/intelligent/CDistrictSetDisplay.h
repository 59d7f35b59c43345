#pragma once

#include "CBoxDialog.h"
#include "SetwrightRecords.h"

#include <QRect>
#include <array>

class CCoverArea;
class QComboBox;
class QLabel;
class QPushButton;

// "Regional Settings": the parking spaces of one channel laid out over a
// picture captured from it. The operator chooses one to three spaces and
// drags and resizes one green rectangle per space; OK converts them into
// 1/8192 of the picture area and keeps them in the dialog's copy of the
// channel's parameter block, which the parking page takes back when it
// saves. The block carries seven spaces; the ones not chosen keep their values.
class CDistrictSetDisplay : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kUnits = 8192;
    // The picture label's place in the laid-out dialog.
    static constexpr QRect kDefaultVideoArea{10, 40, 630, 360};

    explicit CDistrictSetDisplay(QWidget *parent);

    CCoverArea *space(int index) const;
    const Tavrin_PgsDetectParam &param() const { return m_param; }

    QLabel *labelPicture = nullptr;
    QLabel *label = nullptr;
    QComboBox *comboBox = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

public slots:
    // The block at config (unless null), its spaces placed over the picture
    // area, and the picture at strImage (unless empty). Always 1.
    int initPlateInfo(Tavrin_PgsDetectParam *config, const QString &strImage);
    int getPlateInfo(Tavrin_PgsDetectParam *config);
    // A file that cannot be read leaves the picture area as it was.
    void onUpdateCapturePic(const QString &pic);
    void onShowNumChange(int index);
    QRect getVideoArea() const;
    void onOK();

private:
    void createWidgets();
    void createLayout();
    CCoverArea *ensureSpace(int index, const QString &caption);

    Tavrin_PgsDetectParam m_param{};
    QString m_picturePath;
    std::array<CCoverArea *, PARKING_SPACES> m_spaces{};
};
