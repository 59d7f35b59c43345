#pragma once

#include "TavrinTypes.h"

#include <QMap>
#include <QRecursiveMutex>
#include <QWidget>

class CTourNodeWidget;
class CTourProjectConfig;
class FlowLayout;
class QFrame;
class QGroupBox;
class QToolButton;

// The projects of one tour group as tiles in a flowing grid, followed by an
// add button; follows the gateway's project signals.
class CTourConfigWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxProjects = 30;

    explicit CTourConfigWidget(QWidget *parent);

    int groupId() const { return m_groupId; }
    QGroupBox *groupBox() const { return m_groupBox; }
    QToolButton *addButton() const { return m_addButton; }
    CTourProjectConfig *projectDialog() const { return m_dialog; }
    // The flow layout's tiles in their order (the add button is not one).
    QList<CTourNodeWidget *> tilesInOrder() const;

public slots:
    void initProjectData(int groupId, QString groupName);
    void onAddProject();
    void onEditProject(int tourIndex);
    void onRemoveProject(int tourIndex);
    void onProjectAdded(Tavrin_ProjectInfo project);
    void onProjectRemoved(int tourIndex);
    void onProjectEdited(Tavrin_ProjectInfo project);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildForm();
    void createDialog();
    void rebuildFlow(bool withTiles);

    int m_groupId = 0;
    QMap<int, CTourNodeWidget *> m_tiles;
    mutable QRecursiveMutex m_mutex;
    QFrame *m_frame = nullptr;
    QGroupBox *m_groupBox = nullptr;
    FlowLayout *m_flow = nullptr;
    QToolButton *m_addButton = nullptr;
    CTourProjectConfig *m_dialog = nullptr;
};
