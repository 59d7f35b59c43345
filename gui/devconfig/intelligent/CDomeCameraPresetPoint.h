#pragma once

#include "CBoxDialog.h"

#include <array>

class CRegionalCoverageWidget;
class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

// The shelter areas of a dome's keep-watch preset: up to six rectangles
// placed over the picture the dome took at that preset, kept in 1/8192 of
// the picture in a 124-byte block. The dialog edits its own copy; after OK
// it emits savePresetPointInfo() and the owner copies presetBlock() back.
class CDomeCameraPresetPoint : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kAreaCount = 6;
    static constexpr int kPictureWidth = 500;
    static constexpr int kPictureHeight = 350;

    explicit CDomeCameraPresetPoint(QWidget *parent);

    // Copies the block; Enable and the areas follow it.
    void setPresetInfo(const char *block);
    const char *presetBlock() const { return m_block.data(); }
    // Enable on: the areas of the block over the picture; off: none shown.
    void setShelterAreasEnabled(bool on);
    // The picture label's place in the dialog: where the areas live.
    QRect pictureRect();
    // Null until the areas are first placed.
    CRegionalCoverageWidget *areaWidget(int index) const;

    QLabel *labelPic = nullptr;
    QCheckBox *checkBoxEnable = nullptr;
    QToolButton *toolButtonAddReginMask = nullptr;
    QPushButton *pushButtonOK = nullptr;
    QPushButton *pushButtonCancel = nullptr;

signals:
    void updateCapturePic(const QString &path);
    void savePresetPointInfo();

public slots:
    void onSaveRegionMask();
    void onAddReginMask();
    void onEnableCheckStatusChanged(int state);
    void getCapturePictureInfo(const QString &path);

private:
    void createWidgets();
    void createLayout();
    int blockInt(int offset) const;
    void setBlockInt(int offset, int value);
    void placeArea(int index, const QRect &picture);
    void storeArea(int index, const QRect &picture);

    std::array<char, 124> m_block{};
    std::array<CRegionalCoverageWidget *, kAreaCount> m_areas{};
};
