// SPDX-License-Identifier: GPL-3.0-or-later
#include "painting_application.h"

#include <sys/eventfd.h>
#include <unistd.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumetra {
namespace {

// Qt's event loop, fonts and plugins open files of their own, and end the program (a trap in
// GLib, an abort in Qt) when the process may open no more: a limit that leaves fewer than
// this is reported before Qt starts.
constexpr int kDescriptorsToPaint = 16;

bool DescriptorsFree(int count) {
    std::vector<int> taken;
    for (int fd; static_cast<int>(taken.size()) < count && (fd = ::eventfd(0, EFD_CLOEXEC)) >= 0;)
        taken.push_back(fd);
    for (int fd : taken) ::close(fd);
    return static_cast<int>(taken.size()) == count;
}

}  // namespace

PaintingApplication::PaintingApplication() {
    if (QCoreApplication::instance()) return;
    if (!DescriptorsFree(kDescriptorsToPaint))
        throw std::runtime_error(
            "too few files may be opened to draw: " + std::to_string(kDescriptorsToPaint) +
            " free file descriptors are needed (see ulimit -n)");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_.emplace(argc_, argv_);
}

}  // namespace lumetra
