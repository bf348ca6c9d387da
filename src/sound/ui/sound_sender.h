// "Send Sound Tables to Lumetra": up to four sound files listed in the file manager's
// "Send Sound Data" mode and loaded into the device from 0xCE00 at the upload speed.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace lumetra {

class DeviceLink;
class FileManager;
class HomeFolder;
class MessageBoxes;
class SoundSendFrame;

class SoundSender : public QObject {
    Q_OBJECT
public:
    SoundSender(MessageBoxes& boxes, const HomeFolder& home, DeviceLink& link, QString& lastFolder,
                QWidget* window);
    ~SoundSender() override;

    // Opens the port, runs the window until the user closes it, closes the port again.
    void run();

private:
    // SendSoundTables; what it sent is reported in `window`'s status line.
    void send(FileManager& window);

    MessageBoxes& boxes_;
    const HomeFolder& home_;
    DeviceLink& link_;
    QString& lastFolder_;
    QWidget* window_;
    SoundSendFrame* frame_;
};

}  // namespace lumetra
