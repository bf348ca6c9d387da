// The main window: owns the open session, the settings, the log and the
// main timer, and wires the menus to the subsystems.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

#include "app/core/config_file.h"
#include "common/core/log_file.h"
#include "common/qt/home_folder.h"
#include "common/qt/qt_log_clock.h"
#include "common/ui/message_boxes.h"
#include "devicelink/core/run_plan.h"
#include "devicelink/core/tick_duties.h"
#include "devicelink/qt/simulated_port_setting.h"
#include "form_window.h"
#include "session/core/segment_record.h"
#include "session/core/session_document.h"
#include "timeline/qt/timeline_setting.h"

class QAction;
class QDialog;
class QMenu;
class QLabel;
class QTimer;

namespace lumetra {

struct Finding;
class InstanceLock;
class AdcDataFrame;
struct FileChoice;
class BufferLink;
class ChosenSerialPort;
class SimulatedSerialPort;
class DeviceLink;
class DeviceView;
class PortSelectFrame;
class CheckWindow;
class CommandAvailability;
class NewSessionPanel;
class RangeEditor;
class RepeatDelayFrame;
class RunPanel;
class SegmentRun;
class RevisionNotesFrame;
class SegmentBuffer;
class SessionCommands;
class SessionRecovery;
class SessionPrinter;
class PrintSetupFrame;
class RandomSegmentCommands;
class SessionManager;
class SessionTable;
class SpecialSegmentEditors;
class SessionHistory;
class StructureEditor;
class TimelinePanel;
struct RunStatus;
class ToolLabel;
class TransferRateFrame;
class UploadProgressFrame;

class MainWindow : public FormWindow, private Timer1Duties {
    Q_OBJECT
public:
    MainWindow(const HomeFolder& home, MessageBoxes& boxes, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up. False when the program must end at once (another copy runs).
    bool load();
    // After load() and show(): offers what a run that did not end properly left.
    void offerRecovery();
    // SIGTERM or SIGHUP: the program ends as closing the window does, without a question.
    void endBySignal();

    // Opens a session file for editing, as choosing it in the file manager does.
    bool openSession(const QString& path);
    SessionCommands& commands() { return *commands_; }
    // The printer mnuPrintSeshn prints on, made on first use.
    SessionPrinter* sessionPrinter();
    SessionDocument& session() { return session_; }

    const DecimalSeparators& separators() const { return separators_.separators; }
    // The separator numbers are written with: the computer's, or "." when the start-up test
    // could not tell.
    char decimalSep() const { return separators().decimal == ',' ? ',' : '.'; }
    const AppConfig& config() const { return config_; }
    LogFile& log() { return log_; }
    DeviceLink& link() { return *link_; }
    // The time of day the window's runs and colour flash go by: the system's, unless a test
    // steps a clock of its own.
    void setTimeOfDay(const LogClock& clock) { timeOfDay_ = &clock; }
    // The simulated Lumetra the link talks to when "Simulated Lumetra" is the port.
    SimulatedSerialPort& simulatedPort();
    bool simulatedPortChosen() const { return simulatedSetting_.chosen; }
    // Utilities > Device View: the simulated device's view, made on first use.
    DeviceView& showDeviceView();
    // Records a finding of the given procedure in the log.
    void logReport(const QString& context, const QString& message);
    // Says under the table what a piece of long work has done; it stays until the next command.
    void showStatus(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    // A command's action, in `menu` unless that is null.
    QAction* addCommand(QMenu* menu, const char* name, const QString& caption);
    QAction* editAuxSegmentCommand();
    // The row of tool labels, each standing for its command's action.
    void buildToolLabels(std::initializer_list<std::pair<int, QAction*>> tools, QAction* convertOld,
                         QAction* convertSx);
    // mnuSeshnUtes, or mnuSeshnIncFile with `includeFile`.
    void runSessionManager(bool includeFile);
    // mnuConvFormat: old .lmo sessions and .lal albums to the current formats.
    void convertOldSessions();
    void onSessionOpened();
    // Undo and Redo, which the History and Check Session windows offer too.
    QList<QAction*> buildHistoryCommands(QMenu* edit);
    void showHistory(const QList<QAction*>& stepCommands);
    void showRestored(int first, int last);
    void storeBuffer();
    void buildTemplate();
    void readConfig();
    // The settings file cannot be read: the built-in settings are used and leaving keeps it.
    void keepUnreadableConfig(const QString& why);
    void writeConfig();
    void showNoSession();
    void fitWidth();
    void keepTableRows(const std::function<void()>& change);
    // Asked before the window closes; false when the user chose to stay or the open session
    // could not be settled.
    bool queryUnload();
    // What leaving does once the session is settled. With `keepRecovery` the session's backup,
    // an unnamed session and the marker stay for the next start to offer.
    void unload(bool keepRecovery);
    void deleteWorkingFiles(bool keepRecovery);
    void toggleLogFile();
    void loadFactorySessions();
    void showAbout();
    // The port selection chose the simulated Lumetra (true) or a port slot (false).
    void chooseSimulatedPort(bool simulated);
    // The device view, made hidden when first needed.
    DeviceView& deviceView();
    void onTimer1();
    // Timer1's duties, in the order the tick runs them.
    void restoreViews() override;
    void runSegmentsTick() override;
    void advanceColourFlash() override;
    int queueCount() const override;
    bool headingBlinking() const override;
    void toggleHeadingStyle() override;
    bool adcDataVisible() const override;
    void refreshSensorLabels() override;
    void pump() override;
    void showUploadProgress(const UploadProgressView& view) override;
    // The device link's parts of the window.
    void buildLinkViews();
    // The overlays of the Serial Port menu, made when first asked for.
    PortSelectFrame* portSelectFrame();
    TransferRateFrame* transferRateFrame();
    // The panels hidden at start, made the first time they are needed.
    NewSessionPanel* newSessionPanel();
    AdcDataFrame* adcDataFrame();
    RevisionNotesFrame* revisionNotesFrame();
    RepeatDelayFrame* repeatDelayFrame();
    UploadProgressFrame* uploadProgressFrame();
    TimelinePanel* timelinePanel();
    // Puts a panel made after start-up in the column of panels, hidden, just below `above`;
    // Tab reaches it after the first of `tabAfter` that is made.
    void insertPanel(QWidget* panel, QWidget* above, std::initializer_list<QWidget*> tabAfter);
    void toggleRealtimeView();
    bool realtimeViewOn() const { return realtimeViewOn_; }
    // The switch, its menu item and the run buttons as they are with the view off.
    void showRealtimeViewOff();
    // Closing the session ends the real-time view and any run of the closed session.
    void endRealtimeViewOnClose();
    void sendRealtimeSegment();
    // Running segments: the run buttons, cmdCancel and the repeat settings.
    void buildRunViews();
    void showRunButtons();
    void startRun(RunCommand command);
    // Ends a run without closing the port; cancelRun also closes it.
    void stopRun();
    void cancelRun();
    // fraProgBar1 and the timeline's mark of the run as it stands.
    void showRunStatus();
    void lockPortCommands(bool open, bool liveLink);
    void onDeviceLost();
    void setAdcViewVisible(bool visible);
    void setTransferRate(int value);
    void showError(const QString& title, const QString& text);
    // The timeline panel: View > Timeline, its selection and run marks, File > Export Timeline
    // and its printed page.
    void buildTimelineView(QMenu* view);
    void showTimelineIfWanted();
    void refreshTimeline(bool fit);
    void showRunOnTimeline(const RunStatus& status);
    void exportTimeline();
    void buildTimelineAppendix();
    // Utilities > Check Session: the findings window, checked anew after every edit.
    void showCheckSession(const QList<QAction*>& stepCommands);
    void recheckSession();
    void applyCheckFix(const Finding& chosen);
    // mnuPrintSeshn and mnuPrintSetup.
    void printSession();
    // File > Export Session and Import Session, in CSV or JSON.
    void exportSession();
    bool exportTo(const FileChoice& choice, const QString& title);
    void importSession();
    bool importFrom(const FileChoice& choice, const QString& title);
    void showPrintSetup();

    HomeFolder home_;
    MessageBoxes& boxes_;
    std::unique_ptr<InstanceLock> lock_;
    // The settings file could not be read at start, so leaving keeps it instead of writing.
    bool keepConfigFile_ = false;
    SeparatorReport separators_;
    AppConfig config_;
    QtLogClock clock_;
    const LogClock* timeOfDay_ = &clock_;
    LogFile log_;
    SessionDocument session_;
    QTimer* timer1_;
    QLabel* sessionNameLabel_;
    QLabel* statusLabel_;
    RevisionNotesFrame* revDocs_ = nullptr;
    SessionTable* table_;
    SegmentBuffer* buffer_;
    std::unique_ptr<BufferLink> handOver_;
    RangeEditor* rangeEditor_;
    StructureEditor* structureEditor_;
    SessionHistory* history_;
    QDialog* historyWindow_ = nullptr;
    bool historyKept_ = false;  // a Save As keeps the history through the reopening
    NewSessionPanel* newSessionPanel_ = nullptr;
    TransferRateFrame* transferRateFrame_ = nullptr;
    SessionCommands* commands_;
    std::unique_ptr<SessionRecovery> recovery_;
    QAction* openLogFileAction_ = nullptr;
    QAction* viewBufferCodeAction_ = nullptr;
    QAction* viewSensorDataAction_ = nullptr;
    QAction* viewRealTimeAction_ = nullptr;
    ToolLabel* realtimeTool_ = nullptr;  // lblFakeToolBar(11)
    bool realtimeViewOn_ = false;
    SimulatedPortSetting simulatedSetting_;
    ChosenSerialPort* port_;
    DeviceLink* link_;
    DeviceView* deviceView_ = nullptr;
    PortSelectFrame* portSelectFrame_ = nullptr;
    SpecialSegmentEditors* specialEditors_ = nullptr;
    AdcDataFrame* sensorDataFrame_ = nullptr;
    UploadProgressFrame* uploadProgressFrame_ = nullptr;
    SessionManager* sessionManager_ = nullptr;
    RunPanel* runPanel_ = nullptr;
    RepeatDelayFrame* repeatDelayFrame_ = nullptr;
    std::unique_ptr<SegmentRun> run_;
    // The run buttons refresh the editor without sending it live.
    bool suppressRealtime_ = false;
    CommandAvailability* commandAvailability_ = nullptr;
    // Locked while the port is open.
    QList<QAction*> portCommands_;
    RandomSegmentCommands* randomSegments_ = nullptr;
    bool unloaded_ = false;
    bool fittingHeight_ = false;  // the window is being sized for the table rows
    SessionPrinter* sessionPrinter_ = nullptr;
    PrintSetupFrame* printSetupFrame_ = nullptr;
    TimelinePanel* timeline_ = nullptr;
    QAction* viewTimelineAction_ = nullptr;
    TimelineSetting timelineSetting_;
    CheckWindow* checkWindow_ = nullptr;
};

}  // namespace lumetra
