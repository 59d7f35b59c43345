#pragma once

#include "AlarmLinkageBlock.h"
#include "CConfigPageBase.h"

class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QToolButton;

// What the face and plate detection alarm pages share: a master enable, a
// sensitivity that the record does not hold (the box keeps the operator's
// choice on screen only), a "Setting" button that asks the container for a
// picture of the channel and opens the page's area dialog over it, and the
// analysis form of the alarm linkage block. The intelligent-alarm tab page
// hosts them and saves them; their own buttons stay hidden. A page supplies
// its area dialog and how the dialog takes and gives back its block.
class CAreaAlarmPage : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kEnable = 20;

    struct Shape
    {
        int command;
        int recordSize;
        int linkageOffset;
        const char *context;        // the page's class: its translations
        const char *settingLabel;   // object name and text of the area row
        const char *settingText;
        int settingColumn;          // the area row's label; its button follows
        AlarmLinkageBlock::SwitchRows switchRows;
    };

    CAreaAlarmPage(QWidget *parent, const Shape &shape);

    AlarmLinkageBlock *linkage() const { return m_linkage; }

    QCheckBox *checkBoxEnable = nullptr;
    QLabel *label = nullptr;
    QComboBox *comboBoxSensitivity = nullptr;
    QLabel *labelSetting = nullptr;
    QToolButton *toolButtonSetting = nullptr;

signals:
    void catchPicture();

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void onEnableCheckStatusChanged(int state);
    void onBtnLprInfoSetting();
    // A picture captured for this page: only while it is shown and its area
    // dialog is not (the other tab's page asked, or the dialog is open).
    void onUpdateCapturePic(const QString &path);

protected:
    // Called by the subclass's constructor once its dialog exists.
    void finishPage(QDialog *areaDialog);
    // The record's block into the dialog, with the picture (or none).
    virtual void loadAreaDialog(const QString &picturePath) = 0;
    // The dialog's block back into the record.
    virtual void takeAreaDialog() = 0;

private:
    QString text(const char *source) const;
    void createWidgets();
    void createLayout();

    Shape m_shape;
    AlarmLinkageBlock *m_linkage = nullptr;
    QDialog *m_areaDialog = nullptr;
    char *m_record = nullptr;
};
