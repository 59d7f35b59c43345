#pragma once

#include "CBoxDialog.h"

class QLineEdit;
class QPushButton;

// "Add Map": the operator confirms the map picture and types the map's name
// (at most 16 characters); OK hands both to the opener through addMap.
class CEditMapSources : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int MaxNameLength = 16;

    explicit CEditMapSources(QWidget *parent);

    void setPicturePath(const QString &path);
    QLineEdit *pictureField() const { return m_filePath; }
    QLineEdit *nameField() const { return m_mapName; }

signals:
    void addMap(const QString &picturePath, const QString &mapName);

public slots:
    void on_ok_clicked();
    void on_cancel_clicked();
    void on_browse_clicked();

private:
    QPushButton *addButton(const QString &name, const QString &text, const QSize &minimum);

    QLineEdit *m_filePath = nullptr;
    QLineEdit *m_mapName = nullptr;
    QString m_picturePath;
    QString m_mapNameText;
};
