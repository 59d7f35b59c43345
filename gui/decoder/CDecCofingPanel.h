#pragma once

#include "CDropWidget.h"

#include <QPointer>

class CDecoderDisplayBox;
class CDigiChannelCfgPanel;
class CDrawerBox;
class CMyFilterTreeView;
class CXmlDecoderPreProgramManager;
class QAction;
class QComboBox;
class QGraphicsView;
class QLabel;
class QToolButton;
class QTreeWidgetItem;
class QTVWallScene;
struct DecoderProgram;

// The page "Decoder": the connected decoders and cameras at the left, the TV
// wall of the current scheme at the right with the scheme selector above it
// and the scheme buttons below. A decoder's outputs open in the decoder
// display; the schemes live in the user's DecoderXml.xml.
class CDecCofingPanel : public CDropWidget
{
    Q_OBJECT
public:
    explicit CDecCofingPanel(QWidget *parent = nullptr);
    ~CDecCofingPanel() override;

    bool schemeNameExists(const QString &name) const;

    QComboBox *schemeCombo() const { return m_comboBox; }
    QToolButton *newButton() const { return m_btnNew; }
    QToolButton *modifyButton() const { return m_btnModify; }
    QToolButton *deleteButton() const { return m_btnDelete; }
    QToolButton *saveButton() const { return m_btnSave; }
    QTVWallScene *scene() const { return m_scene; }
    QGraphicsView *view() const { return m_view; }
    CMyFilterTreeView *decoderTree() const { return m_decoderTree; }
    CMyFilterTreeView *camerasTree() const { return m_camerasTree; }
    CXmlDecoderPreProgramManager *manager() const { return m_manager; }
    CDecoderDisplayBox *displayBox() const;
    CDigiChannelCfgPanel *channelDialog() const { return m_channelDialog; }
    DecoderProgram *currentScheme() const { return m_currentScheme; }
    bool isEditing() const { return m_editMode; }
    static QString schemesFilePath();

public slots:
    void onNewScheme();
    void onModify();
    void onModify(bool on);
    void onRemoveScheme();
    void onSavePreProgram();
    void onSavePreProgram(bool);
    void onComboScheme(int index);
    void onShowDecoderDisplay(long id);
    void onShowDigiChlCfg(long id);
    void onShowDecRightMenu(long id, int fromWall);
    void onShowDecRightMenu(long id);
    void onMenuTriggered(QAction *action);
    void onTreeDecoderShow();
    void onTreeDecoderConfig();
    void onRemoveWnd();
    void onTreeItemPressed(QTreeWidgetItem *) {}
    void onSaveLayout() {}

public:
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createWidgets();
    void createLayout();
    void connectSignals();
    void fillSchemeSelector();
    void loadOnWall(DecoderProgram *program);
    QString proposedSchemeName() const;

    CDrawerBox *m_drawer = nullptr;
    QLabel *m_lbScheme = nullptr;
    QComboBox *m_comboBox = nullptr;
    QGraphicsView *m_view = nullptr;
    QToolButton *m_btnNew = nullptr;
    QToolButton *m_btnModify = nullptr;
    QToolButton *m_btnDelete = nullptr;
    QToolButton *m_btnSave = nullptr;
    CMyFilterTreeView *m_decoderTree = nullptr;
    CMyFilterTreeView *m_camerasTree = nullptr;
    QTVWallScene *m_scene = nullptr;
    QPointer<CDecoderDisplayBox> m_displayBox;
    bool m_channelDialogWasVisible = false;
    CDigiChannelCfgPanel *m_channelDialog = nullptr;
    CXmlDecoderPreProgramManager *m_manager = nullptr;
    long m_menuDeviceId = -1;
    DecoderProgram *m_currentScheme = nullptr;
    bool m_unsaved = false;
    bool m_editMode = false;
    bool m_editOnSelect = false;
    bool m_wallShown = false;
};
