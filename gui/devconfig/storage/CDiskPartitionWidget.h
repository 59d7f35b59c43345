#pragma once

#include "CBoxDialog.h"

class QLabel;
class QLineEdit;
class QToolButton;

// Divides one disk of a device into a record partition and a picture
// partition. The two sizes (MB) stay complementary: whatever is typed into
// one field, the other shows the rest of the disk. OK needs both at 1 GB at
// least; exec() answers 1 then, and the caller reads the two sizes.
class CDiskPartitionWidget : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kSmallestPartitionMB = 1024;

    explicit CDiskPartitionWidget(QWidget *parent);

    // Set by the caller before exec(); diskSize is their sum and stays.
    int recordPartitionSize = 0;
    int picturePartitionSize = 0;
    int diskSize = 0;

    QLineEdit *lineEditRecordPartition = nullptr;
    QLineEdit *lineEditPicturePartition = nullptr;
    QToolButton *btnOK = nullptr;
    QToolButton *btnCancel = nullptr;

public slots:
    void onPicPartitionChanged(const QString &text);
    void onRecPartitionChanged(const QString &text);
    void onBtnOK();
    void onBtnCancel();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createWidgets();
    void createLayout();
    // One field typed: its size held within the disk, the other field the rest.
    void sizeTyped(const QString &text, int &typedSize, int &otherSize, QLineEdit *typedField, QLineEdit *otherField,
                   bool &typedArmed, bool &otherArmed);

    QLabel *labelRecordPartition = nullptr;
    QLabel *labelPicturePartition = nullptr;
    // Each handler disarms the other while it writes into the other's field,
    // so that a programmatic change does not bounce back.
    bool m_recordArmed = true;
    bool m_pictureArmed = true;
};
