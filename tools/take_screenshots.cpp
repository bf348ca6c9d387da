// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-screenshots: drives the real editor window over the sample sessions and saves the
// pictures of the user guide.
//   lumetra-screenshots SAMPLES_DIR OUT_DIR
// Run it on a display (scripts/make-screenshots.sh starts a virtual one).
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/ui/main_window.h"
#include "common/qt/home_folder.h"
#include "common/ui/file_manager.h"
#include "common/ui/message_boxes.h"
#include "devicelink/sim/device_simulator.h"

namespace lumetra {
namespace {

// Says "No" to every question, so nothing the tour does is kept, and "Ok" to every notice.
class DecliningBoxes : public MessageBoxes {
public:
    MessageAnswer ask(const MessageRequest& request) override {
        const bool question = request.buttons == MessageButtons::YesNo ||
                              request.buttons == MessageButtons::YesNoCancel;
        return question ? MessageAnswer::No : MessageAnswer::Ok;
    }
};

class Tour {
public:
    Tour(const QString& samples, const QString& out) : out_(out) {
        // The tour works on copies: opening and closing sessions must not touch the samples.
        for (const QString& name : QDir(samples).entryList(QDir::Files))
            QFile::copy(samples + "/" + name, work_.filePath(name));
        // Port slot 2, the first start's choice, is a simulated device.
        QFile map(home_.filePath("Ports.map"));
        if (map.open(QIODevice::WriteOnly))
            map.write(QByteArray("COM2=") + QByteArray::fromStdString(device_.devicePath()) + "\n");
    }

    bool run() {
        MainWindow window(HomeFolder(home_.path()), boxes_);
        if (!window.load()) return false;
        window.show();
        window_ = &window;

        open("Relaxation.LM2");
        save(window, "main-window");
        click("txtSegPram(1)");
        save(*part("fraBuffer"), "segment-buffer");
        edit("txtSegPram(5)", "140");
        edit("txtSegPram(2)", "12");
        trigger("mnuHistory");
        if (auto* history = window.findChild<QWidget*>("frmHistory")) {
            save(*history, "history-panel");
            history->close();
        } else {
            fail("no history panel");
        }
        open("Supplemental.LM2");
        click("lblGrid(1)");  // a cell of the supplemental command segment
        save(window, "supplemental-editor");
        click("cmdSpclValus(2)");  // Cancel: an editor left open would follow into the next session
        open("Biofeedback.LM2");
        click("lblGrid(1)");
        save(window, "biofeedback-editor");
        click("Command1");  // Cancel
        trigger("mnuViewTimeline");  // the pair's steered segment is shaded
        save(window, "timeline");
        trigger("mnuViewTimeline");
        open("Focus.LM2");
        trigger("mnuCheckSession");
        if (auto* check = window.findChild<QWidget*>("frmCheckSession")) {
            auto* findings = check->findChild<QTreeWidget*>("lstFindings");
            findings->setCurrentItem(findings->topLevelItem(0));
            save(*check, "check-session");
            check->close();
        } else {
            fail("no check window");
        }

        trigger("mnuCloseFile");  // the album needs no open session
        workIn<FileManager>("mnuSeshnUtes", [this](FileManager& fm) {
            fm.showFolder(work_.path());
            fm.findChild<QLineEdit*>("txtFM")->setText("Samples.LA2");
            fm.findChild<QPushButton*>("cmdFileOption")->click();  // "Open (New) Album"
            save(fm, "session-manager");
            fm.findChild<QPushButton*>("cmdCancel")->click();
        });
        // The wave table generator, where this build has one.
        if (window.findChild<QAction*>("mnuSndTable")) {
            workIn<QWidget>("mnuSndTable", [this](QWidget& w) {
                save(w, "wave-table-generator");
                w.close();
            }, "frmWaveGen");
        }
        deviceView();
        window.close();
        window_ = nullptr;
        return ok_;
    }

private:
    // The guide's first steps: the simulated Lumetra as the port, whose view opens by itself,
    // and the Relaxation session running on it.
    void deviceView() {
        open("Relaxation.LM2");
        trigger("mnuSetCommPort");
        QTest::qWaitFor([this] { return !window_->findChild<QWidget*>("fraSelctPort")->isHidden(); }, 2000);
        QTest::qWait(300);  // the port probes
        emit window_->findChild<QAbstractButton*>("optSimulatedPort")->pressed();
        click("lblFakeToolBar(11)");  // the real-time view
        click("cmdRT(1)");            // Run Session
        QTest::qWait(2500);
        QWidget* view = window_->findChild<QWidget*>("frmDeviceView");
        if (!view) return fail("no device view");
        save(*view, "device-view");
        click("cmdCancel");
    }
    void settle() {
        std::ostringstream ignored;
        for (int i = 0; i < 10; ++i) {
            device_.poll(0, ignored);
            QTest::qWait(30);
        }
    }
    QWidget* part(const char* name) {
        QWidget* w = window_->findChild<QWidget*>(name);
        if (!w) fail(std::string("no control ") + name);
        return w ? w : window_;
    }
    void open(const QString& name) {
        if (!window_->openSession(work_.filePath(name))) fail("cannot open " + name.toStdString());
        settle();
    }
    // Types `text` into a buffer field and accepts it, as a user does.
    void edit(const char* name, const QString& text) {
        auto* field = qobject_cast<QLineEdit*>(part(name));
        if (!field) return;
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        settle();
    }
    void click(const char* name) {
        QTest::mouseClick(part(name), Qt::LeftButton);
        settle();
    }
    void trigger(const char* name) {
        if (QAction* a = window_->findChild<QAction*>(name)) a->trigger();
        else fail(std::string("no command ") + name);
    }
    void save(QWidget& w, const QString& name) {
        settle();
        const QString file = out_ + "/" + name + ".png";
        if (!w.grab().save(file)) fail("cannot write " + file.toStdString());
        else std::cout << file.toStdString() << "\n";
    }
    // Triggers `command` and works in the window of type T (and object name `name`) that it
    // opens, as a user would, whether the window runs modally or not.
    template <typename T>
    void workIn(const char* command, std::function<void(T&)> steps, const QString& name = {}) {
        auto done = std::make_shared<bool>(false);
        whenShown<T>([steps, done](T& t) {
            steps(t);
            *done = true;
        }, name, 200);
        trigger(command);
        if (!QTest::qWaitFor([done] { return *done; }, 5000))
            fail(std::string("no window showed for ") + command);
    }
    template <typename T>
    void whenShown(std::function<void(T&)> steps, const QString& name, int triesLeft) {
        QTimer::singleShot(20, [=, this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                T* t = qobject_cast<T*>(w);
                if (t && t->isVisible() && (name.isEmpty() || t->objectName() == name) && w != window_) {
                    steps(*t);
                    return;
                }
            }
            if (triesLeft > 0) whenShown<T>(steps, name, triesLeft - 1);
        });
    }
    void fail(const std::string& what) {
        std::cerr << "lumetra-screenshots: " << what << "\n";
        ok_ = false;
    }

    QString out_;
    QTemporaryDir work_;
    QTemporaryDir home_;
    DeviceSimulator device_;
    DecliningBoxes boxes_;
    MainWindow* window_ = nullptr;
    bool ok_ = true;
};

}  // namespace
}  // namespace lumetra

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: lumetra-screenshots SAMPLES_DIR OUT_DIR\n";
        return 2;
    }
    QApplication::setApplicationDisplayName("Lumetra Session Editor");
    QDir().mkpath(argv[2]);
    lumetra::Tour tour(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    return tour.run() ? 0 : 1;
}
