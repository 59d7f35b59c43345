#pragma once

#include "TavrinTypes.h"

#include <QWidget>

class CTourNodeWnd;
class QLabel;
class QToolButton;

// The tile of one tour project: layout drawing, name, edit and delete buttons.
class CTourNodeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CTourNodeWidget(QWidget *parent);

    void setProject(int tourIndex, const Tavrin_ProjectInfo &project);
    int tourIndex() const { return m_tourIndex; }
    QString name() const;
    CTourNodeWnd *preview() const { return m_preview; }
    QToolButton *editButton() const { return m_editButton; }
    QToolButton *deleteButton() const { return m_deleteButton; }

signals:
    void edit(int tourIndex);
    void remove(int tourIndex);

public slots:
    void onClose();
    void onEdit();

private:
    int m_tourIndex = -1;
    QLabel *m_name;
    CTourNodeWnd *m_preview;
    QToolButton *m_editButton;
    QToolButton *m_deleteButton;
};
