// SPDX-License-Identifier: GPL-3.0-or-later
// Names of the files the program keeps in its home folder.
#pragma once

namespace lumetra {

inline constexpr const char* kTemplateFileName = "New.New";     // the default segment
inline constexpr const char* kBackupFileName = "Backup.bak";    // the open session as last saved
inline constexpr const char* kUnnamedSessionName = "New.LM2";   // what "New File" makes

// Files that only live while the program runs; removed when it ends.
inline constexpr const char* kWorkingFileNames[] = {"TempAlbFile.Tem", "Backup.bak",        "New.LM2",
                                                    "Temp.clp",        "IntSeshnBuffr.Tmp", "tempPaste.tmp"};

}  // namespace lumetra
