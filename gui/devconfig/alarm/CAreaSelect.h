#pragma once

#include "CBoxDialog.h"

#include <cstdint>

class CMotionDetectArea;
class QLabel;
class QToolButton;

// The motion region dialog: the grid of cells over a captured picture,
// exchanged with the motion record as 32 row masks (bit j of word i is the
// cell in row i, column j). The page hands it the grid size and masks after
// every read and takes the masks back when it saves; each show reloads the
// grid from the masks, so Cancel drops the operator's edits. The masks
// carry 32 columns: cells beyond them are never read or written.
class CAreaSelect : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kMaskWords = 32;
    static constexpr int kMaskBits = 32;

    explicit CAreaSelect(QWidget *parent);

    void setAreaMasks(short rows, short columns, const unsigned int *masks);
    void setPicture(const QString &path);
    void getAreaMasks(void *masks) const;

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    const uint32_t *masks() const { return m_masks; }
    CMotionDetectArea *grid() const { return m_grid; }

    QLabel *labelSelectArea = nullptr;
    QToolButton *toolButtonSelectAll = nullptr;
    QLabel *labelSelectColor = nullptr;
    QLabel *labelSelect = nullptr;
    QToolButton *toolButtonOK = nullptr;
    QToolButton *toolButtonCancel = nullptr;

public slots:
    void onbtnOK();
    void onbtnCancel();
    void onSelectAll();

protected:
    enum class Variant { Free, Rectangle };
    CAreaSelect(QWidget *parent, Variant variant);
    void showEvent(QShowEvent *event) override;

private:
    void createWidgets(Variant variant);
    void fitSelectAll();
    void loadGrid();
    int maskColumns() const;

    CMotionDetectArea *m_grid = nullptr;
    int m_rows = 0;
    int m_columns = 0;
    uint32_t m_masks[kMaskWords] = {};
};
