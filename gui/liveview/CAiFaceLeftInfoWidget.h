#pragma once

#include <QByteArray>
#include <QWidget>

struct Tavrin_AIFaceInfo_CV_Face;
class QListWidget;

// Lists the faces of the latest face-analysis result as attribute icons with
// the estimated age.
class CAiFaceLeftInfoWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxFaces = 30;

    explicit CAiFaceLeftInfoWidget(QWidget *parent);

    QListWidget *list() const { return m_list; }
    int shownCount() const { return m_shownCount; }

    // <application folder>/face/<male><glasses><smiling><hat>.png, each digit 1 when above 0.
    static QString attributeIconPath(int male, int glasses, int smiling, int hat);
    // The records of a result when count is 1..29 and the bytes hold them; else empty.
    static QList<Tavrin_AIFaceInfo_CV_Face> faceRecords(int count, const QByteArray &faces);

public slots:
    void SetAllAiFaceInfo(int count, QByteArray faces, QByteArray picture, int width, int height);

private:
    QListWidget *m_list;
    int m_shownCount = 0;
};
