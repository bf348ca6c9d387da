// Unpacking the factory sessions: the program or archive "Lmtr2Seshns" shipped in the
// home folder is started in the folder "Lumetra Programs" beside it.
#pragma once

#include <QString>

namespace lumetra {

inline constexpr const char* kFactorySessionsFolder = "Lumetra Programs";

struct FactorySessionsResult {
    bool started = false;
    QString problem;  // what to tell the user when nothing was started
};

// Where an installed program keeps its shared data: share/lumetra-editor beside its bin/.
QString InstalledDataFolder();

// Finds the unpacker in `homeFolder`, else the installed one in `installedFolder`, makes
// "Lumetra Programs" in the home folder and starts the unpacker there without waiting for it.
FactorySessionsResult StartFactorySessions(const QString& homeFolder,
                                           const QString& installedFolder = InstalledDataFolder());

}  // namespace lumetra
