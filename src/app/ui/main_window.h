// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: owns the open session, the settings, the log and the
// main timer, and wires the menus to the subsystems.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

#include "app/core/config_file.h"
#include "settings_file.h"
#include "common/core/log_file.h"
#include "common/qt/home_folder.h"
#include "common/qt/qt_log_clock.h"
#include "common/ui/message_boxes.h"
#include "devicelink/core/tick_duties.h"
#include "form_window.h"
#include "session/core/segment_record.h"
#include "session/core/session_document.h"

class QAction;
class QMenu;
class QLabel;
class QTimer;

namespace lumetra {

class InstanceLock;
class BufferLink;
class SimulatedSerialPort;
class DeviceLink;
class DeviceView;
class LinkController;
class CommandAvailability;
class ExchangeController;
class HistoryController;
class NewSessionPanel;
class RangeEditor;
class RunController;
class RunPanel;
class RevisionNotesFrame;
class SegmentBuffer;
class SessionCommands;
class SessionRecovery;
class SessionCheckController;
class SessionPrinter;
class PrintController;
class RandomSegmentCommands;
class SessionManager;
class SessionTable;
class SpecialSegmentEditors;
class StructureEditor;
class TimelineController;

class MainWindow : public FormWindow, private TickDuties {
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
    // The printer File > Print prints on, made on first use.
    SessionPrinter* sessionPrinter();
    SessionDocument& session() { return session_; }

    const DecimalSeparators& separators() const { return separators_.separators; }
    // The separator numbers are written with: the computer's, or "." when the start-up test
    // could not tell.
    char decimalSep() const { return separators().decimal == ',' ? ',' : '.'; }
    const AppConfig& config() const { return settingsFile_.settings(); }
    LogFile& log() { return log_; }
    DeviceLink& link();
    // The time of day the window's runs and colour flash go by: the system's, unless a test
    // steps a clock of its own.
    void setTimeOfDay(const LogClock& clock) { timeOfDay_ = &clock; }
    // The simulated Lumetra the link talks to when "Simulated Lumetra" is the port.
    SimulatedSerialPort& simulatedPort();
    bool simulatedPortChosen() const;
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
    // The Session Manager; with `includeFile` it starts by adding a session file to the album.
    void runSessionManager(bool includeFile);
    // Converts old .lmo sessions and .lal albums to the current formats.
    void convertOldSessions();
    void onSessionOpened();
    void storeBuffer();
    void buildTemplate();
    // The settings file is read at start and written back on leaving, with the window's place.
    void readSettings();
    void writeSettings();
    AppConfig& settings() { return settingsFile_.settings(); }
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
    void onTick();
    // The tick's duties, in the order the tick runs them.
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
    // The link and the runs, with the window's parts they use.
    void buildLinkAndRuns(QWidget* column);
    // The panels hidden at start, made the first time they are needed.
    NewSessionPanel* newSessionPanel();
    RevisionNotesFrame* revisionNotesFrame();
    // Puts a panel made after start-up in the column of panels, hidden, just below `above`;
    // Tab reaches it after the first of `tabAfter` that is made.
    void insertPanel(QWidget* panel, QWidget* above, std::initializer_list<QWidget*> tabAfter);
    void showError(const QString& title, const QString& text);

    HomeFolder home_;
    MessageBoxes& boxes_;
    std::unique_ptr<InstanceLock> lock_;
    SeparatorReport separators_;
    SettingsFile settingsFile_;
    QtLogClock clock_;
    const LogClock* timeOfDay_ = &clock_;
    LogFile log_;
    SessionDocument session_;
    QTimer* tick_;
    QLabel* sessionNameLabel_;
    QLabel* statusLabel_;
    RevisionNotesFrame* revDocs_ = nullptr;
    SessionTable* table_;
    SegmentBuffer* buffer_;
    std::unique_ptr<BufferLink> handOver_;
    RangeEditor* rangeEditor_;
    StructureEditor* structureEditor_;
    HistoryController* history_;
    NewSessionPanel* newSessionPanel_ = nullptr;
    SessionCommands* commands_;
    std::unique_ptr<SessionRecovery> recovery_;
    QAction* openLogFileAction_ = nullptr;
    QAction* viewBufferCodeAction_ = nullptr;
    LinkController* links_ = nullptr;
    RunController* runs_ = nullptr;
    SpecialSegmentEditors* specialEditors_ = nullptr;
    SessionManager* sessionManager_ = nullptr;
    RunPanel* runPanel_ = nullptr;
    CommandAvailability* commandAvailability_ = nullptr;
    RandomSegmentCommands* randomSegments_ = nullptr;
    bool unloaded_ = false;
    bool fittingHeight_ = false;  // the window is being sized for the table rows
    TimelineController* timeline_;
    SessionCheckController* check_;
    ExchangeController* exchange_;
    PrintController* print_;
};

}  // namespace lumetra
