/* Default skin: a dark console theme. Words starting with '#' are colour
   names of skin.xml, replaced by their values when the program starts;
   @skinpath is this folder. */

QWidget {
    color: #StaticText;
    background-color: #MainBack;
    selection-background-color: #SelectionBack;
    selection-color: #ButtonText;
    font-size: 10pt;
}

QWidget:disabled {
    color: #DisabledText;
}

QLabel {
    background-color: transparent;
}

/* Figures of the process state panel at or above their warning level. */
QLabel[high="true"] {
    color: #RecordIOAlarm;
    font-weight: bold;
}

QToolTip {
    color: #ButtonText;
    background-color: #PanelBack;
    border: 1px solid #FieldBorder;
    padding: 3px;
}

/* Main window, tab bar and pages */
QWidget#MainWindow {
    background-color: #MainBack;
    border: 1px solid #DarkBorder;
}

QWidget#MainTabBar {
    background-color: transparent;
}

QWidget#MainTab {
    background-color: transparent;
}

/* The bar paints its own gradient behind these. */
QWidget#MainTabBarStretch,
QFrame#MainTabBarSpacer,
QFrame#ButtonPannelFiller {
    background-color: transparent;
}

QToolButton#MainTapButton {
    color: #StaticText;
    background-color: transparent;
    border: none;
    border-bottom: 3px solid transparent;
    padding-top: 2px;
}

QToolButton#MainTapButton:hover {
    background-color: #HoverBack;
}

QToolButton#MainTapButton:checked {
    color: #ButtonText;
    background-color: #PanelBack;
    border-bottom: 3px solid #Border;
}

QToolButton#TabCloseButton {
    border: none;
    background-color: transparent;
    image: url(@skinpath/buttons/sys_cls.png);
}

QToolButton#TabCloseButton:hover {
    background-color: #CloseHover;
    border-radius: 3px;
}

QToolButton#BtnHidenTabs,
QToolButton#BtnUpdate,
QToolButton#BtnSkin {
    border: none;
    background-color: transparent;
    border-radius: 3px;
}

QToolButton#BtnHidenTabs:hover,
QToolButton#BtnUpdate:hover,
QToolButton#BtnSkin:hover {
    background-color: #HoverBack;
}

QPushButton#BtnAbout,
QToolButton#BtnAbout {
    color: #StaticText;
    background-color: transparent;
    border: none;
    padding: 0px 6px;
}

QPushButton#BtnAbout:hover,
QToolButton#BtnAbout:hover {
    color: #AccentLight;
}

/* Window buttons of title bars */
QToolButton#SysMin,
QToolButton#SysMax,
QToolButton#SysClose {
    border: none;
    background-color: transparent;
    border-radius: 3px;
}

QToolButton#SysMin:hover,
QToolButton#SysMax:hover {
    background-color: #HoverBack;
}

QToolButton#SysClose:hover {
    background-color: #CloseHover;
}

QFrame#DlgTitleBar {
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #TitleBackBegin, stop:1 #TitleBackEnd);
    border-bottom: 1px solid #DarkBorder;
}

/* Desktop alarm tip: light, so that its black "0" and red count read well. */
QWidget#DesktopInfoTipWidget {
    background-color: #E8ECF0;
    border: 1px solid #FieldBorder;
}

QLabel#DesktopInfoLabel {
    font-family: Arial;
    font-size: 28pt;
    font-weight: bold;
}

/* Home page */
QWidget#HomeWidget {
    background-color: #MainBack;
}

QWidget#ButtonPannel {
    background-color: transparent;
}

QGroupBox {
    color: #TitleTextColor;
    background-color: #PanelBack;
    border: 1px solid #FieldBorder;
    border-radius: 6px;
    margin-top: 22px;
    padding-top: 8px;
    font-weight: bold;
}

QGroupBox::title {
    subcontrol-origin: margin;
    subcontrol-position: top left;
    left: 12px;
    padding: 0px 4px;
    background-color: transparent;
}

/* The live tool panel's button strips have no title. */
QGroupBox#VToolBtnPanelGroup {
    margin-top: 0px;
    padding-top: 0px;
}

/* The record plan's status strip has no title either. */
QGroupBox#ChronotabWidgetGroup {
    margin-top: 0px;
    padding-top: 0px;
}

QToolButton#VToolBtn {
    background-color: transparent;
    border: none;
    border-radius: 4px;
}

QToolButton#VToolBtn:hover {
    background-color: #FieldBorder;
}

/* Framed dialogs and message boxes */
QDialog {
    background-color: #BoxDialogBack;
}

/* A form's holder of laid-out controls shows the dialog behind it. */
QDialog QWidget#layoutWidget {
    background-color: transparent;
}

/* The frameless first-run wizard and its countdown, over the main window. */
QDialog#WizardDlg,
QDialog#CWaitingWidget {
    border: 1px solid #Border;
}

QFrame#CMessageBox {
    background-color: #MessageBoxBack;
    border: 1px solid #FieldBorder;
}

QLabel#qt_msgbox_label,
QLabel#msgboxex_icon_label {
    background-color: transparent;
    color: #ButtonText;
    min-height: 40px;
}

QDialogButtonBox#msgbox_buttonbox {
    background-color: transparent;
}

QPushButton#PushButtonMessage {
    min-width: 72px;
}

/* Buttons. The plate, lighting and decoder pages, the device address and
   channel name dialogs and the alarm sounds keep the names their forms give
   their buttons and are framed as the common buttons by these names. */
QPushButton,
QToolButton#CommonToolButton,
QToolButton#EnableToolButton,
QToolButton#NormalControlButton,
QToolButton#toolButtonApply,
QToolButton#toolButtonSeek,
QToolButton#toolButtonAdd,
QToolButton#toolButtonDelete,
QToolButton#toolButtonUpdate,
CLPRBlackWhiteListImportOrExportWidget QToolButton,
QToolButton#BtnSet,
QToolButton#cancelButton,
CDigiChannelCfgPanel QToolButton,
QToolButton#SoundToolButton,
CModifyDeviceIP QToolButton#toolButtonAutoGetAddress,
CModifyDeviceIP QToolButton#toolButtonModify,
CModifyDeviceIP QToolButton#toolButtonCancel,
CModifyIPWidget QToolButton#toolButtonOK,
CChannelNameSet QToolButton#btnOK,
CChannelNameSet QToolButton#btnCancel,
QDialog#CLPRPlateAreaSetDialog QToolButton#toolButtonOK,
QDialog#CLPRPlateAreaSetDialog QToolButton#toolButtonCancel,
QWidget#BoxDialog_CLPRRealPlayConfigWidget QToolButton#toolButtonRecognize,
QWidget#BoxDialog_CLPRRealPlayConfigWidget QToolButton#toolButtonOpenGate,
QWidget#BoxDialog_CLPRRealPlayConfigWidget QToolButton#toolButtonSetArea,
QWidget#BoxDialog_CLPRRealPlayConfigWidget QToolButton#toolButtonLedConfig,
QWidget#BoxDialog_CLPRRealPlayConfigWidget QToolButton#toolButtonSave,
QToolButton#toolButtonPeriodSetting {
    color: #ButtonText;
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #HoverBack, stop:1 #PanelBack);
    border: 1px solid #FieldBorder;
    border-radius: 4px;
    padding: 4px 14px;
    min-height: 18px;
}

QPushButton:hover,
QToolButton#CommonToolButton:hover,
QToolButton#EnableToolButton:hover,
QToolButton#NormalControlButton:hover,
QToolButton#toolButtonApply:hover,
QToolButton#toolButtonSeek:hover,
QToolButton#toolButtonAdd:hover,
QToolButton#toolButtonDelete:hover,
QToolButton#toolButtonUpdate:hover,
CLPRBlackWhiteListImportOrExportWidget QToolButton:hover,
QToolButton#BtnSet:hover,
QToolButton#cancelButton:hover,
CDigiChannelCfgPanel QToolButton:hover,
QToolButton#SoundToolButton:hover,
CModifyDeviceIP QToolButton#toolButtonAutoGetAddress:hover,
CModifyDeviceIP QToolButton#toolButtonModify:hover,
CModifyDeviceIP QToolButton#toolButtonCancel:hover,
CModifyIPWidget QToolButton#toolButtonOK:hover,
CChannelNameSet QToolButton#btnOK:hover,
CChannelNameSet QToolButton#btnCancel:hover,
QDialog#CLPRPlateAreaSetDialog QToolButton#toolButtonOK:hover,
QDialog#CLPRPlateAreaSetDialog QToolButton#toolButtonCancel:hover,
QWidget#BoxDialog_CLPRRealPlayConfigWidget QToolButton#toolButtonRecognize:hover,
QWidget#BoxDialog_CLPRRealPlayConfigWidget QToolButton#toolButtonOpenGate:hover,
QWidget#BoxDialog_CLPRRealPlayConfigWidget QToolButton#toolButtonSetArea:hover,
QWidget#BoxDialog_CLPRRealPlayConfigWidget QToolButton#toolButtonLedConfig:hover,
QWidget#BoxDialog_CLPRRealPlayConfigWidget QToolButton#toolButtonSave:hover,
QToolButton#toolButtonPeriodSetting:hover {
    border-color: #Border;
}

QPushButton:pressed,
QPushButton:checked,
QToolButton#CommonToolButton:pressed,
QToolButton#CommonToolButton:checked,
QToolButton#NormalControlButton:pressed,
QToolButton#toolButtonApply:pressed,
QToolButton#toolButtonSeek:pressed,
QToolButton#toolButtonAdd:pressed,
QToolButton#toolButtonDelete:pressed,
QToolButton#toolButtonUpdate:pressed,
CLPRBlackWhiteListImportOrExportWidget QToolButton:pressed,
QToolButton#BtnSet:pressed,
QToolButton#cancelButton:pressed,
CDigiChannelCfgPanel QToolButton:pressed,
QToolButton#SoundToolButton:pressed,
CModifyDeviceIP QToolButton#toolButtonAutoGetAddress:pressed,
CModifyDeviceIP QToolButton#toolButtonModify:pressed,
CModifyDeviceIP QToolButton#toolButtonCancel:pressed,
CModifyIPWidget QToolButton#toolButtonOK:pressed,
CChannelNameSet QToolButton#btnOK:pressed,
CChannelNameSet QToolButton#btnCancel:pressed,
QDialog#CLPRPlateAreaSetDialog QToolButton#toolButtonOK:pressed,
QDialog#CLPRPlateAreaSetDialog QToolButton#toolButtonCancel:pressed,
QWidget#BoxDialog_CLPRRealPlayConfigWidget QToolButton#toolButtonRecognize:pressed,
QWidget#BoxDialog_CLPRRealPlayConfigWidget QToolButton#toolButtonOpenGate:pressed,
QWidget#BoxDialog_CLPRRealPlayConfigWidget QToolButton#toolButtonSetArea:pressed,
QWidget#BoxDialog_CLPRRealPlayConfigWidget QToolButton#toolButtonLedConfig:pressed,
QWidget#BoxDialog_CLPRRealPlayConfigWidget QToolButton#toolButtonSave:pressed,
QToolButton#toolButtonPeriodSetting:pressed {
    background-color: #PressBack;
    border-color: #AccentLight;
}

QPushButton:disabled,
QToolButton#CommonToolButton:disabled,
QToolButton#EnableToolButton:disabled,
QToolButton#NormalControlButton:disabled,
QToolButton#toolButtonApply:disabled,
QToolButton#toolButtonSeek:disabled,
QToolButton#toolButtonAdd:disabled,
QToolButton#toolButtonDelete:disabled,
QToolButton#toolButtonUpdate:disabled,
CLPRBlackWhiteListImportOrExportWidget QToolButton:disabled,
QToolButton#BtnSet:disabled,
QToolButton#cancelButton:disabled,
CDigiChannelCfgPanel QToolButton:disabled,
QToolButton#SoundToolButton:disabled,
CModifyDeviceIP QToolButton#toolButtonAutoGetAddress:disabled,
CModifyDeviceIP QToolButton#toolButtonModify:disabled,
CModifyDeviceIP QToolButton#toolButtonCancel:disabled,
CModifyIPWidget QToolButton#toolButtonOK:disabled,
CChannelNameSet QToolButton#btnOK:disabled,
CChannelNameSet QToolButton#btnCancel:disabled,
QDialog#CLPRPlateAreaSetDialog QToolButton#toolButtonOK:disabled,
QDialog#CLPRPlateAreaSetDialog QToolButton#toolButtonCancel:disabled,
QWidget#BoxDialog_CLPRRealPlayConfigWidget QToolButton#toolButtonRecognize:disabled,
QWidget#BoxDialog_CLPRRealPlayConfigWidget QToolButton#toolButtonOpenGate:disabled,
QWidget#BoxDialog_CLPRRealPlayConfigWidget QToolButton#toolButtonSetArea:disabled,
QWidget#BoxDialog_CLPRRealPlayConfigWidget QToolButton#toolButtonLedConfig:disabled,
QWidget#BoxDialog_CLPRRealPlayConfigWidget QToolButton#toolButtonSave:disabled,
QToolButton#toolButtonPeriodSetting:disabled {
    color: #DisabledText;
    background-color: #PanelBack;
    border-color: #DarkBorder;
}

/* Narrow rows of framed buttons: the decoder channel panel's five and the
   alarm sounds' Play buttons keep their captions whole. */
CDigiChannelCfgPanel QToolButton,
QToolButton#SoundToolButton {
    padding: 2px 4px;
}

/* The user page: the Add tile, the account pictures, the logged-in mark. */
QToolButton#AddUserButton {
    border: 1px dashed #FieldBorder;
    border-radius: 6px;
    background-color: transparent;
    image: url(@skinpath/buttons/add_user.png);
}

QToolButton#AddUserButton:hover {
    border-color: #Border;
    background-color: #HoverBack;
}

QToolButton#UserButton,
QToolButton#ButtonUserTag,
CUserInfoWidget QToolButton#EditDeviceButton {
    border: none;
    background-color: transparent;
}

QFrame#UserListFiller {
    border: none;
    background-color: transparent;
}

/* The countdown's Cancel: a plain framed button. */
QToolButton#NormalFunctionToolButton {
    color: #ButtonText;
    background-color: #PanelBack;
    border: 1px solid #FieldBorder;
    border-radius: 4px;
    padding: 2px 12px;
}

QToolButton#NormalFunctionToolButton:hover {
    border-color: #Border;
}

/* A disabled one (the region mask's "+" after a failed read) must not look live. */
QToolButton#NormalFunctionToolButton:disabled {
    color: #DisabledText;
    background-color: #PanelBack;
    border-color: #DarkBorder;
}

QPushButton:default {
    border-color: #Border;
}

QToolButton {
    color: #ButtonText;
    background-color: transparent;
}

/* Text fields */
QLineEdit,
QTextEdit,
QPlainTextEdit,
QSpinBox,
QDoubleSpinBox,
QDateEdit,
QTimeEdit,
QDateTimeEdit,
QComboBox {
    color: #ButtonText;
    background-color: #FieldBack;
    border: 1px solid #FieldBorder;
    border-radius: 3px;
    padding: 2px 4px;
    min-height: 18px;
}

QLineEdit:focus,
QTextEdit:focus,
QPlainTextEdit:focus,
QSpinBox:focus,
QDoubleSpinBox:focus,
QComboBox:focus {
    border-color: #Border;
}

QLineEdit:disabled,
QComboBox:disabled,
QSpinBox:disabled {
    color: #DisabledText;
    background-color: #PanelBack;
}

QComboBox::drop-down {
    border: none;
    width: 18px;
}

QComboBox::down-arrow {
    image: url(@skinpath/icons/arrow_down.png);
}

QComboBox QAbstractItemView {
    background-color: #FieldBack;
    border: 1px solid #FieldBorder;
    selection-background-color: #SelectionBack;
}

QSpinBox::up-button,
QDoubleSpinBox::up-button,
QSpinBox::down-button,
QDoubleSpinBox::down-button {
    background-color: transparent;
    border: none;
    width: 14px;
}

QSpinBox::up-arrow,
QDoubleSpinBox::up-arrow {
    image: url(@skinpath/icons/arrow_up.png);
}

QSpinBox::down-arrow,
QDoubleSpinBox::down-arrow {
    image: url(@skinpath/icons/arrow_down.png);
}

/* Filter box */
QWidget#FileterWidget {
    background-color: transparent;
}

QWidget#FileterWidget QLineEdit {
    border-radius: 11px;
    padding-left: 8px;
}

/* Check boxes and radio buttons */
QCheckBox,
QRadioButton {
    background-color: transparent;
    spacing: 6px;
}

QCheckBox::indicator,
QTreeView::indicator,
QTableView::indicator,
QListView::indicator {
    width: 16px;
    height: 16px;
    image: url(@skinpath/icons/check_off.png);
}

QCheckBox::indicator:checked,
QTreeView::indicator:checked,
QTableView::indicator:checked,
QListView::indicator:checked {
    image: url(@skinpath/icons/check_on.png);
}

QCheckBox::indicator:indeterminate,
QTreeView::indicator:indeterminate,
QTableView::indicator:indeterminate {
    image: url(@skinpath/icons/check_partial.png);
}

QRadioButton::indicator {
    width: 16px;
    height: 16px;
    image: url(@skinpath/icons/radio_off.png);
}

QRadioButton::indicator:checked {
    image: url(@skinpath/icons/radio_on.png);
}

/* Item views */
QTreeView,
QListView,
QTableView {
    color: #StaticText;
    background-color: #FieldBack;
    alternate-background-color: #PanelBack;
    border: 1px solid #FieldBorder;
    gridline-color: #DarkBorder;
    outline: none;
}

QTreeView::item,
QListView::item {
    min-height: 22px;
}

QTreeView::item:hover,
QListView::item:hover,
QTableView::item:hover {
    background-color: #HoverBack;
}

QTreeView::item:selected,
QListView::item:selected,
QTableView::item:selected {
    color: #ButtonText;
    background-color: #SelectionBack;
}

QTreeView::branch:has-children:closed {
    image: url(@skinpath/icons/branch_closed.png);
}

QTreeView::branch:has-children:open {
    image: url(@skinpath/icons/branch_open.png);
}

QTableView#TableFrozen {
    border: none;
    border-right: 1px solid #FieldBorder;
}

QHeaderView {
    background-color: #PanelBack;
}

QHeaderView::section {
    color: #TitleTextColor;
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #HoverBack, stop:1 #PanelBack);
    border: none;
    border-right: 1px solid #DarkBorder;
    border-bottom: 1px solid #DarkBorder;
    padding: 4px 6px;
}

QTableCornerButton::section {
    background-color: #PanelBack;
    border: none;
}

QWidget#ItemOperationWidget {
    background-color: transparent;
}

QWidget#ItemOperationWidget QToolButton {
    border: none;
    border-radius: 3px;
    padding: 2px;
}

QWidget#ItemOperationWidget QToolButton:hover {
    background-color: #HoverBack;
}

/* Scroll bars of every item view */
QScrollBar#VerticalScrollBar:vertical,
QScrollBar:vertical {
    background-color: #FieldBack;
    width: 10px;
    margin: 0px;
    border: none;
}

QScrollBar#HorizontalScrollBar:horizontal,
QScrollBar:horizontal {
    background-color: #FieldBack;
    height: 10px;
    margin: 0px;
    border: none;
}

QScrollBar::handle:vertical {
    background-color: #FieldBorder;
    border-radius: 4px;
    min-height: 24px;
    margin: 1px;
}

QScrollBar::handle:horizontal {
    background-color: #FieldBorder;
    border-radius: 4px;
    min-width: 24px;
    margin: 1px;
}

QScrollBar::handle:hover {
    background-color: #AccentLight;
}

QScrollBar::add-line,
QScrollBar::sub-line {
    width: 0px;
    height: 0px;
    border: none;
}

QScrollBar::add-page,
QScrollBar::sub-page {
    background: none;
}

/* Busy overlays */
QWidget#LoadingOverlay {
    background-color: rgba(17, 20, 24, 170);
}

QLabel#PageDisabledForwordPic {
    background-color: transparent;
}

QProgressBar {
    color: #ButtonText;
    background-color: #FieldBack;
    border: 1px solid #FieldBorder;
    border-radius: 4px;
    text-align: center;
}

QProgressBar::chunk {
    background-color: #Border;
    border-radius: 3px;
}

/* Drawer box and device-tree headers */
QFrame#CDrawerBox {
    background-color: #PanelBack;
}

QToolButton#DeviceTreeTitleButton,
QToolButton#DrawerBoxItem {
    color: #TitleTextColor;
    background-color: #HoverBack;
    border: none;
    border-bottom: 1px solid #DarkBorder;
}

QToolButton#DeviceTreeTitleButton:checked,
QToolButton#DrawerBoxItem:checked {
    color: #ButtonText;
    border-left: 3px solid #Border;
}

QWidget#actionbar {
    background-color: #PanelBack;
}

/* Menus */
QMenu {
    color: #StaticText;
    background-color: #PanelBack;
    border: 1px solid #FieldBorder;
    padding: 4px 0px;
}

QMenu::item {
    padding: 5px 24px 5px 24px;
    background-color: transparent;
}

QMenu::item:selected {
    background-color: #SelectionBack;
    color: #ButtonText;
}

QMenu::item:disabled {
    color: #DisabledText;
}

QMenu::separator {
    height: 1px;
    background-color: #FieldBorder;
    margin: 4px 8px;
}

QMenu::indicator {
    width: 16px;
    height: 16px;
}

/* Tabs inside pages */
QTabWidget::pane {
    border: 1px solid #FieldBorder;
    background-color: #PanelBack;
}

QTabBar::tab {
    color: #StaticText;
    background-color: #MainBack;
    border: 1px solid #FieldBorder;
    border-bottom: none;
    padding: 5px 14px;
    margin-right: 1px;
}

QTabBar::tab:selected {
    color: #ButtonText;
    background-color: #PanelBack;
    border-top: 2px solid #Border;
}

QTabBar::tab:hover {
    background-color: #HoverBack;
}

QSlider::groove:horizontal {
    height: 4px;
    background-color: #FieldBorder;
    border-radius: 2px;
}

QSlider::handle:horizontal {
    width: 12px;
    margin: -5px 0px;
    border-radius: 6px;
    background-color: #AccentLight;
}

QSlider::sub-page:horizontal {
    background-color: #Border;
    border-radius: 2px;
}

/* Video cells: the player paints into the video frame; while nothing plays
   the frame lets the surface's idle picture and messages show through. */
QSubWidget {
    background-color: #000000;
}

CVideoFrame {
    background-color: transparent;
    border: 0px;
}

/* PTZ pad: the picture under eight masked sector buttons. */
QFrame#PtzButtons {
    border-image: url(@skinpath/icons/ptz_pad.png);
    background-color: transparent;
}

CCommandButton#PtzButtons {
    background-color: transparent;
    border: 0px;
}

CCommandButton#PtzButtons:hover {
    background-color: rgba(255, 255, 255, 30);
}

CCommandButton#PtzButtons:pressed {
    background-color: rgba(61, 155, 233, 120);
}

/* The grid tool bar brings its own light gradient; its texts stay dark on it. */
CMonitorToolBar QToolButton {
    color: #1F2328;
}

/* The colour panel's names fit their 64-pixel column. */
CColorControlWidget QLabel {
    font-size: 9pt;
}

/* Playback page: the button strip is a bare box of 48-pixel picture buttons,
   and the panel toggles are thin strips. */
QGroupBox#VToolBtnPanelGroup {
    margin: 0px;
    padding: 0px;
    border: 0px;
    background-color: transparent;
}

QToolButton#VToolBtn {
    border: 0px;
    background-color: transparent;
}

QToolButton#ToggleButton {
    border: 0px;
    padding: 0px;
    background-color: #PanelBack;
}

/* Tour page: the add tile and the tiles' edit and delete buttons. */
QToolButton#AddTourNodeButton {
    background-color: #PanelBack;
    border: 1px dashed #FieldBorder;
    border-radius: 4px;
    image: url(@skinpath/buttons/plus.png);
}

QToolButton#AddTourNodeButton:hover {
    border-color: #AccentLight;
}

QToolButton#TabEditButton,
QToolButton#TabDeleteButton {
    background: transparent;
    border: none;
}

QToolButton#TabEditButton {
    image: url(@skinpath/icons/edit.png);
}

QToolButton#TabDeleteButton {
    image: url(@skinpath/icons/delete.png);
}

QToolButton#TabEditButton:hover,
QToolButton#TabDeleteButton:hover {
    background-color: #HoverBack;
    border-radius: 3px;
}

/* The overlay page's preview: the picture's edge is where overlays stop. */
QLabel#Video {
    border: 1px solid #FieldBorder;
}
