#pragma once

#include "TavrinTypes.h"

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QSlider;
class QToolButton;

// The strip of buttons under a video grid: one split button per window
// layout and, in the full form, Maximize, Save View, Tour with its group
// chooser and the active camera's volume. It only emits what the operator
// asked for; its owner acts on it.
class CVToolBtnPanel : public QWidget
{
    Q_OBJECT
public:
    enum Function { FunctionMaximize = 0, FunctionSaveView = 1, FunctionTour = 2 };

    // reduced: 0 for the full form, else only the split buttons.
    CVToolBtnPanel(const int *layouts, int count, QWidget *parent, int reduced);

    // The chosen tour group's ID; -1 for "ALL", 0 when the chooser is empty.
    int selectedTourGroup() const;
    void setVolumeData(const DeviceVolumeRecord &record);
    const DeviceVolumeRecord &volumeData() const { return m_volume; }

    QButtonGroup *splitButtons() const { return m_splitGroup; }
    QButtonGroup *functionButtons() const { return m_functionGroup; }
    QComboBox *tourChooser() const { return m_tourChooser; }
    QToolButton *tourButton() const { return m_tourButton; }
    QGroupBox *volumeGroup() const { return m_volumeGroup; }
    QSlider *volumeSlider() const { return m_volumeSlider; }
    QLabel *volumeLabel() const { return m_volumeLabel; }

signals:
    void changeWindowMode(int count);
    void triggerFunction(int function);
    void updateTourStatus(bool touring);
    void saveValumeData();
    void updateRecordStatus(bool recording);

public slots:
    void onVolumeValueChange(int value);
    void onVolumeValueSave();
    void onGroupBtnClicked(int count);
    void onUpdateTourStatus(bool touring);
    void onUpdateRecordStatus(bool recording);
    void updateTourTask();

private:
    QToolButton *addToolButton(QWidget *box, const QString &tip, const QString &icon, int width, int height);
    void buildFunctionGroup(QWidget *splitBox);
    void buildVolumeGroup();
    void showVolume();

    QButtonGroup *m_splitGroup;
    QButtonGroup *m_functionGroup = nullptr;
    QComboBox *m_tourChooser;
    QToolButton *m_tourButton = nullptr;
    QGroupBox *m_volumeGroup = nullptr;
    QSlider *m_volumeSlider = nullptr;
    QLabel *m_volumeLabel = nullptr;
    DeviceVolumeRecord m_volume{};
};
