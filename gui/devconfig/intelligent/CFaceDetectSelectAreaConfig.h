#pragma once

#include "CPictureAreaDialog.h"

class QToolButton;

// The face-detection area of a channel, dragged as one rectangle over a
// picture just captured from it. The face-detection page loads the record's
// area (and the picture's path) before each run and copies the area back
// into its record when it saves; OK and Cancel both keep the area dragged.
class CFaceDetectSelectAreaConfig : public CPictureAreaDialog
{
    Q_OBJECT
public:
    explicit CFaceDetectSelectAreaConfig(QWidget *parent);

    // The 16 bytes of a FaceDetectArea at area (unless null) and the picture
    // to show; an empty path shows none.
    void setDetectArea(const void *area, const QString &path);
    void getDetectArea(void *out) const;

    CAreaPictureLabel *labelArea = nullptr;
    QToolButton *toolButtonOK = nullptr;
    QToolButton *toolButtonCancel = nullptr;

public slots:
    void onOK();
    void onCancel();
};
