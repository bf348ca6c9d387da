#include "add_on.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace lumetra {
namespace {

// Where the add-ons are: beside the program in a build, and in the library folder the
// installation names (relative to the program's folder) once installed.
QStringList AddOnFolders() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    return {programFolder, QDir::cleanPath(programFolder + QStringLiteral("/" LUMETRA_ADDON_FOLDER))};
}

}  // namespace

void* AddOnSymbol(const char* name, const char* symbol, QString& error) {
    const QString module = QStringLiteral("lumetra_%1_addon").arg(QLatin1StringView(name));
    QStringList failures;
    for (const QString& folder : AddOnFolders()) {
        // Loaded once per run: a library already loaded is found again, never loaded twice.
        QLibrary library(folder + QLatin1Char('/') + module);
        if (!library.load()) {
            failures << library.errorString();
            continue;
        }
        if (void* address = reinterpret_cast<void*>(library.resolve(symbol))) return address;
        error = QObject::tr("The add-on %1 lacks %2: %3").arg(library.fileName(), QLatin1StringView(symbol),
                                                            library.errorString());
        return nullptr;
    }
    error = QObject::tr("The add-on %1 could not be loaded: %2").arg(module, failures.join(QStringLiteral("; ")));
    return nullptr;
}

}  // namespace lumetra
